/*
 * Snaps an agent onto the mesh and plans from the spot its last warp stored, so moving the object
 * by other means does not change where paths start.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace engine {

void NavMeshAgent::Fields(FieldVisitor& visit) {
    visit.Visit("Radius", Radius);
    visit.Visit("WarpReach", WarpReach);
}

bool NavMeshAgent::Warp(const Vec3& position) {
    std::optional<Vec3> snapped = NavMesh::Get().NearestPoint(position, WarpReach);
    _onMesh = snapped.has_value();
    _position = snapped.value_or(position);
    ResetPath();
    GetTransform().SetPosition(_position);
    return _onMesh;
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
    // Cleared first, so a refused request leaves no old path behind.
    _path = {};
    if (!_onMesh) return false;
    _path = NavMesh::Get().FindPath(_position, target);
    return _path.Found();
}

}  // namespace engine
