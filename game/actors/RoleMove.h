#pragma once

#include <array>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class GameObject;
class NavMeshAgent;
class Rigidbody;
}  // namespace engine

namespace game {

class RoleAiBase;

/// Movement tuning of one role, on the object that carries its rigid body; the hero and the monster
/// overwrite speed, acceleration, turning and size when they set up movement.
class RoleMoveData final : public engine::Component {
public:
    float MoveSpeed = 5;     ///< top speed, units per second
    float MoveASpeed = 1;    ///< acceleration, units per second per second
    float AngularSpeed = 1;  ///< turning: blend factor per fixed step
    float StopDis = 0.5f;    ///< a corner counts as reached below this ground-plane distance
    float Size = 1;          ///< radius given to the navigation agent
    float Accuracy = 2;      ///< squared units a chased target may move and the path still serve

    void Fields(engine::FieldVisitor& visit) override;
};

/// Walks a role along paths planned on the navigation mesh. A separate agent only plans: its corners are
/// copied into a fixed buffer and its own path dropped, and the role walks the corners itself,
/// accelerating to a top speed and turning its model toward the way it goes. A held path is reused, or
/// its end moved, while the chased target stays near it.
///
/// One per role, made with the role's body on activation; `Recycle` gives the agent back to its pool.
/// Body, data and agent are held by handle; the owner weakly. A warp's last step waits a frame and is
/// dropped if the movement was recycled (or its model destroyed) meanwhile.
class RoleMove {
public:
    static constexpr size_t MaxCorners = 100;
    /// Half a height unit up, so that the agent starts above the ground it is snapped onto.
    static constexpr float AgentLift = 0.5f;
    /// How far from a warp target the mesh is searched when the target is off it.
    static constexpr float WarpSampleRadius = 10;

    RoleMove(const std::shared_ptr<RoleAiBase>& roleAiBase, engine::Rigidbody& rigidbody);

    float MoveSpeed() const;
    void SetMoveSpeed(float value);
    float MoveASpeed() const;
    void SetMoveASpeed(float value);
    float AngularSpeed() const;
    void SetAngularSpeed(float value);
    float Size() const;
    void SetSize(float value);
    float StopDis() const;
    void SetStopDis(float value);

    /// A requested path has not been collected yet.
    bool IsInCountPath() const { return _pathState == 0; }
    /// No corners held and the last request collected.
    bool IsArrived() const { return _cornerCount == 0 && _pathState == 1; }

    /// Takes a planning agent from the pool (once) and puts it at `pos`.
    void InitNavMeshAgent(const engine::Vec3& pos);
    /// Puts the agent at `pos` (or the nearest mesh point within 10 units), and in the next frame the
    /// model at the agent, then calls `warpCom` with the model's position. Answers where the agent stands.
    engine::Vec3 Warp(const engine::Vec3& pos, std::function<void(engine::Vec3)> warpCom = {});
    /// Asks for a path to `targetPos` unless the held one can serve.
    void SetTargetPos(const engine::Vec3& targetPos);
    /// One movement step; the owner calls it every frame.
    void Update();
    /// Moves the body's transform by `pos`.
    void MovePos(const engine::Vec3& pos);
    void StopMove() { _canMove = false; }
    void StartMove() { _canMove = true; }
    void ClearPath();
    void Recycle();
    /// Draws the held corners as debug lines.
    void DrawPath() const;

    float CurrentSpeed() const { return _currentSpeed; }
    bool HasTarget() const { return _hasTarget; }
    size_t CornerCount() const { return _cornerCount; }
    size_t CornerIndex() const { return _cornerIndex; }
    const engine::Vec3& Corner(size_t index) const { return _corners[index]; }
    engine::Handle<engine::NavMeshAgent> Agent() const { return _agent; }

private:
    bool NeedNewPath(const engine::Vec3& target);
    engine::Vec3 BodyPosition() const;

    float _currentSpeed = 0;
    std::weak_ptr<RoleAiBase> _owner;
    engine::Handle<engine::NavMeshAgent> _agent;
    engine::Handle<engine::GameObject> _agentObject;
    engine::Handle<engine::Rigidbody> _body;
    engine::Handle<RoleMoveData> _data;
    bool _canMove = true;
    engine::Vec3 _lastTarget{0};
    bool _hasTarget = false;
    int _pathState = 0;
    std::array<engine::Vec3, MaxCorners> _corners{};
    size_t _cornerCount = 0;
    size_t _cornerIndex = 0;
    /// Alive while the movement serves its role; a pending warp step holds it weakly.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace game
