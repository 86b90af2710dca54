/*
 * Plans and walks a role's path. `SetTargetPos` hands the destination to the planning agent and
 * marks the request open; a later `Update` copies the finished corners into the fixed buffer,
 * closes the request and pushes the body's transform from corner to corner. `InitNavMeshAgent` has
 * to succeed before a path can be planned. Code that finds a handle it needs empty does nothing or
 * answers a fallback value.
 */
#include "game/actors/RoleMove.h"

#include <algorithm>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/RoleAiBase.h"
#include "game/frame/CoroutineHelper.h"
#include "game/frame/LogHelper.h"
#include "game/frame/MathHelper.h"
#include "game/frame/assets/AssetsBundles.h"
#include "game/frame/assets/ObjectPoolHelper.h"
#include "game/frame/assets/ResourcesService.h"

namespace game {
namespace {

/// The pooled object that carries a role's planning agent, in the hero's common bundle.
constexpr const char* AgentAsset = "NavMeshAgent";

// Saves the root, so what it is compared with must be squared too: `StopDis` is squared at its
// use, `Accuracy` is already kept in squared units.
float SqrLength(const engine::Vec3& v) {
    return glm::dot(v, v);
}

}  // namespace

void RoleMoveData::Fields(engine::FieldVisitor& visit) {
    visit.Visit("MoveSpeed", MoveSpeed);
    visit.Visit("MoveASpeed", MoveASpeed);
    visit.Visit("AngularSpeed", AngularSpeed);
    visit.Visit("StopDis", StopDis);
    visit.Visit("Size", Size);
    visit.Visit("Accuracy", Accuracy);
}

RoleMove::RoleMove(const std::shared_ptr<RoleAiBase>& roleAiBase, engine::Rigidbody& rigidbody)
    : _owner(roleAiBase), _body(rigidbody) {
    RoleMoveData* data = rigidbody.Owner().GetComponent<RoleMoveData>();
    _data = data != nullptr ? data : &rigidbody.Owner().AddComponent<RoleMoveData>();
}

// The getters answer 0 and the setters drop the value once the data handle is empty, as it is
// after `Recycle`.
float RoleMove::MoveSpeed() const {
    return _data ? _data->MoveSpeed : 0;
}
void RoleMove::SetMoveSpeed(float value) {
    if (_data) _data->MoveSpeed = value;
}
float RoleMove::MoveASpeed() const {
    return _data ? _data->MoveASpeed : 0;
}
void RoleMove::SetMoveASpeed(float value) {
    if (_data) _data->MoveASpeed = value;
}
float RoleMove::AngularSpeed() const {
    return _data ? _data->AngularSpeed : 0;
}
void RoleMove::SetAngularSpeed(float value) {
    if (_data) _data->AngularSpeed = value;
}
float RoleMove::Size() const {
    return _data ? _data->Size : 0;
}
void RoleMove::SetSize(float value) {
    if (_data) _data->Size = value;
}
float RoleMove::StopDis() const {
    return _data ? _data->StopDis : 0;
}
void RoleMove::SetStopDis(float value) {
    if (_data) _data->StopDis = value;
}

void RoleMove::InitNavMeshAgent(const engine::Vec3& pos) {
    if (_agent) return;
    ResourcesService* resources = ResourcesService::Instance();
    if (resources == nullptr) {
        LogHelper::LogError("no ResourcesService to give a role its navigation agent");
        return;
    }
    _agentObject =
        resources->GetObjFromBundlePool(AgentAsset, std::string(BundleName(AssetsBundles::HeroCommom)));
    if (!_agentObject) return;
    engine::NavMeshAgent* agent = _agentObject->GetComponent<engine::NavMeshAgent>();
    if (agent == nullptr) {
        LogHelper::LogError(std::string(AgentAsset) + " has no NavMeshAgent");
        return;
    }
    _agent = agent;
    // The radius is read from the tuning just here, so a `SetSize` after this point no longer
    // reaches the agent.
    agent->Radius = Size();
    agent->Warp(pos);
}

engine::Vec3 RoleMove::Warp(const engine::Vec3& pos, std::function<void(engine::Vec3)> warpCom) {
    // Without an agent the model stays where it is, `warpCom` is not called and the caller gets
    // its own position back.
    if (!_agent) return pos;
    _agent->Warp(pos);
    if (!_agent->IsOnNavMesh()) {
        // The search keeps the wanted x and z but uses the agent's height: a target of (3, 50, 4)
        // with the agent at height 0.2 is looked for around (3, 0.2, 4).
        const engine::Vec3 probe{pos.x, _agent->Position().y, pos.z};
        if (auto found = engine::NavMesh::Get().NearestPoint(probe, WarpSampleRadius)) _agent->Warp(*found);
    }
    _agent->SetEnabled(false);
    _agent->SetEnabled(true);
    const engine::Vec3 placed = _agent->Position();

    // The model follows in the next frame. A role recycled meanwhile gets neither the move nor the
    // completion: its model may already stand in the pool, or serve another role.
    std::weak_ptr<int> alive = _alive;
    engine::Handle<engine::NavMeshAgent> agent = _agent;
    std::weak_ptr<RoleAiBase> owner = _owner;
    CoroutineHelper::DelayToDo(CoroutineMonoHelper::Instance(), DELAY::WaitForNextFrame,
                               [alive, agent, owner, warpCom = std::move(warpCom)] {
                                   if (alive.expired() || !agent) return;
                                   std::shared_ptr<RoleAiBase> role = owner.lock();
                                   if (!role || !role->Transform) return;
                                   role->Transform->SetPosition(agent->Position());
                                   if (warpCom) warpCom(role->Transform->Position());
                               });
    return placed;
}

void RoleMove::SetTargetPos(const engine::Vec3& targetPos) {
    if (!NeedNewPath(targetPos)) return;
    _hasTarget = true;
    if (!_agent) return;
    // The agent does not walk along with the role, so without this the path would start from an
    // old place.
    _agent->Warp(BodyPosition());
    _agent->SetDestination(targetPos);
    // Corners still held are walked on until `Update` collects the new ones.
    _pathState = 0;
}

bool RoleMove::NeedNewPath(const engine::Vec3& target) {
    if (!_hasTarget || _cornerCount == 0) {
        _lastTarget = target;
        return true;
    }
    const float accuracy = _data ? _data->Accuracy : 0;
    for (size_t i = _cornerIndex; i + 1 < _cornerCount; ++i) {
        // A point lies inside the circle over a segment when its squared distances to both ends
        // sum to less than the squared length. With a segment 4 long and an accuracy of 2, a
        // target 1 beside the middle gives 5 + 5 = 10, below 18, and fits; one 3 beside it gives
        // 26 and does not.
        const float segment = SqrLength(_corners[i] - _corners[i + 1]);
        const float toStart = SqrLength(target - _corners[i]);
        const float toEnd = SqrLength(target - _corners[i + 1]);
        // Inside the circle over the segment (widened by the tolerance): end the path at the target.
        if (segment + accuracy > toStart + toEnd) {
            _cornerCount = i + 2;
            _corners[i + 1] = target;
            return false;
        }
    }
    return SqrLength(target - _lastTarget) > accuracy;
}

void RoleMove::Update() {
    if (_pathState == 0 && _agent && !_agent->PathPending()) {
        const auto& corners = _agent->Corners();
        // A longer path is cut to its first 100 corners, and the role counts as arrived at the
        // last one kept.
        _cornerCount = std::min(corners.size(), MaxCorners);
        std::copy_n(corners.begin(), _cornerCount, _corners.begin());
        _cornerIndex = 0;
        _pathState = 1;
        _agent->ResetPath();
    }
    if (!_canMove || _cornerCount == 0 || !_body || !_data) return;

    const engine::Vec3 position = BodyPosition();
    // Height is left out, so a corner above or below the role can still be reached.
    if (SqrLength(MathHelper::ToNoY(_corners[_cornerIndex] - position)) < _data->StopDis * _data->StopDis) {
        ++_cornerIndex;
        if (_cornerIndex >= _cornerCount) {
            ClearPath();
            return;
        }
    }
    const float dt = engine::Time::DeltaTime();
    // From standing, the default tuning needs 5 seconds to reach its top speed of 5; a lowered
    // `MoveSpeed` takes hold at once.
    _currentSpeed = std::min(_currentSpeed + _data->MoveASpeed * dt, _data->MoveSpeed);
    engine::Vec3 direction = MathHelper::ToNoY(_corners[_cornerIndex] - position);
    const float length = glm::length(direction);
    // Exactly on the corner there is no direction, and dividing by the zero length would put NaN
    // into the position.
    direction = length > 0 ? direction / length : engine::Vec3(0);
    MovePos(direction * dt * _currentSpeed);

    std::shared_ptr<RoleAiBase> owner = _owner.lock();
    if (!owner || !owner->Transform || length <= 0) return;
    const float blend = std::clamp(_data->AngularSpeed * engine::Time::FixedDeltaTime, 0.0f, 1.0f);
    const engine::Quat from = _body->GetTransform().Rotation();
    owner->Transform->SetRotation(glm::slerp(from, engine::LookRotation(direction), blend));
}

void RoleMove::MovePos(const engine::Vec3& pos) {
    if (!_body) return;
    engine::Transform& transform = _body->GetTransform();
    transform.SetPosition(transform.Position() + pos);
}

// The request state is left alone, so a path asked for before this call is still collected.
// Without a target the next `SetTargetPos` plans anew.
void RoleMove::ClearPath() {
    _hasTarget = false;
    _currentSpeed = 0;
    _cornerCount = 0;
    _cornerIndex = 0;
}

void RoleMove::Recycle() {
    _alive = std::make_shared<int>(0);  // pending warp steps are dropped
    if (_agentObject) ObjectPoolHelper::Instance().Push(_agentObject);
    _agentObject.Reset();
    _agent.Reset();
    _body.Reset();
    _data.Reset();
    _owner.reset();
}

void RoleMove::DrawPath() const {
    // Compared as `i + 1` because the count is unsigned: with no corners, `_cornerCount - 1` would
    // wrap to a huge number.
    for (size_t i = 0; i + 1 < _cornerCount; ++i) {
        const engine::Vec3& a = _corners[i];
        const engine::Vec3& b = _corners[i + 1];
        LogHelper::LogEditor(fmt::format("path ({}, {}, {}) -> ({}, {}, {})", a.x, a.y, a.z, b.x, b.y, b.z));
    }
}

engine::Vec3 RoleMove::BodyPosition() const {
    return _body ? _body->GetTransform().Position() : engine::Vec3(0);
}

}  // namespace game
