#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

/// A path planner standing on the navigation mesh; it plans, it never moves anything by itself.
///
/// Roles that walk their own way ask it for a path, copy the corners and reset it. It keeps its own position
/// (set by Warp) and plans from there on the process's NavMesh. Its path lives until the next request,
/// ResetPath, or until the component is disabled.
class NavMeshAgent final : public Component {
public:
    float Radius =
        0.5f;  ///< The role's size, for callers that space roles; the mesh is carved for the bake's.
    float WarpReach = 2;  ///< How far from the mesh (units) a warp may land and still snap onto it.

    void Fields(FieldVisitor& visit) override;

    /// Moves the agent (and its object) to `position`, snapped onto the mesh when the mesh is within
    /// WarpReach. False, and off the mesh, when it is not.
    bool Warp(const Vec3& position);
    bool IsOnNavMesh() const { return _onMesh; }
    Vec3 Position() const { return _position; }

    /// Plans a path from the agent's position to `target`. False when no path can be had (off the mesh).
    bool SetDestination(const Vec3& target);
    bool PathPending() const { return !_path.PlanningFinished(); }
    bool HasPath() const { return _path.Found() && !_path.Corners.empty(); }
    engine::PathStatus PathStatus() const { return _path.Status; }
    const std::vector<Vec3>& Corners() const { return _path.Corners; }
    void ResetPath() { _path = {}; }

private:
    void OnDisable() override { ResetPath(); }

    Vec3 _position{0};
    bool _onMesh = false;
    NavPath _path;
};

}  // namespace engine
