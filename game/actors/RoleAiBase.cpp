/*
 * Carries a role through its life: Active makes its buff factory and control state, BindTree hangs
 * a behaviour tree on its model, Die stops it, DieAct sinks the body, and Recycle tears everything
 * down. In between it handles the target, turning, distances and time scale, passing each speed
 * change on to the animator and the mover. Most steps test their part for null first, so a role
 * lacking an animator, mover or tree skips that step.
 */
#include "game/actors/RoleAiBase.h"

#include <limits>
#include <set>

#include "engine/behavior/BehaviorTree.h"
#include "engine/behavior/BehaviorTreeHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/ControlState.h"
#include "game/actors/RoleAiAnimatorBase.h"
#include "game/actors/RoleMove.h"
#include "game/actors/tree/BehaviorTreeService.h"
#include "game/combat/buffs/BuffFactory.h"
#include "game/frame/EventServices.h"
#include "game/frame/LogHelper.h"

namespace game {

RoleAiBase::RoleAiBase() = default;
RoleAiBase::~RoleAiBase() = default;

// One table shared by every role, built on the first call, so a kind can be installed even during
// static initialisation.
RoleAiBase::BuffKinds& RoleAiBase::Buffs() {
    static BuffKinds kinds;
    return kinds;
}

void RoleAiBase::AddMadeBuff(std::shared_ptr<BuffBase> buff, const char* kind) {
    if (!buff) {
        // Remembers the kinds already reported, so a missing one warns once per run and not on
        // each attempt.
        static std::set<std::string> warned;
        if (warned.insert(kind).second)
            LogHelper::LogWarning(std::string("no buff kind ") + kind + " installed");
        return;
    }
    if (BuffFactory) BuffFactory->AddBuff(std::move(buff));
}

void RoleAiBase::Active(int /*id*/) {
    // shared_from_this needs the role to be owned by a shared_ptr already, so this cannot run from
    // a constructor. Both objects are new on each activation, so no protective state or control
    // effect carries over from an earlier life.
    BuffFactory = std::make_shared<game::BuffFactory>(shared_from_this());
    ControlState = std::make_shared<game::ControlState>();
}

void RoleAiBase::Recycle() {
    // Buffs end first, quietly, while the model is still this role's: a burn's effect or a tint must not
    // travel into the pool with it.
    if (BuffFactory) BuffFactory->Clear();
    AiBase::Recycle();
    IsDieAct = false;
    if (Tree) {
        engine::BehaviorTreeHost& host = *Tree;
        // The handle is emptied before the tree is released, so a further Recycle finds no tree
        // and skips this block. The reference above keeps the host reachable until it is
        // destroyed.
        Tree.Reset();
        // Paused now; stopped and pooled once its tick has returned when the tree is ticking (its own
        // death task may be what recycles the role).
        if (std::shared_ptr<engine::BehaviorTree> tree = host.ReleaseTree())
            BehaviorTreeService::Instance().Push(std::move(tree));
        engine::GameObject::Destroy(host);
    }
}

void RoleAiBase::ResetAiScale() {
    AiBase::ResetAiScale();
    if (AiAnimator) AiAnimator->ChangeSpeed(1);
    if (RoleMove) RoleMove->SetMoveSpeed(GetMoveSpeed());
}

void RoleAiBase::ChangeAiScale(float scale) {
    AiBase::ChangeAiScale(scale);
    if (AiAnimator) AiAnimator->ChangeSpeed(scale);
    // Asked only after the base class has taken the new scale, so a move speed that depends on it
    // comes out current.
    if (RoleMove) RoleMove->SetMoveSpeed(GetMoveSpeed());
}

void RoleAiBase::InitPos() {
    if (!RoleMove) return;
    RoleMove->InitNavMeshAgent(_startPos + engine::Vec3(0, RoleMove::AgentLift, 0));
    RoleMove->Warp(_startPos);
}

bool RoleAiBase::IsTargetActive() const {
    std::shared_ptr<RoleAiBase> target = Target();
    return target && target->IsActive();
}

// Keeps a living target and searches only when there is none. A search that finds nothing clears
// the old target, hence the second test.
bool RoleAiBase::CheckFindTarget() {
    if (IsTargetActive()) return true;
    SetTarget(FindTarget(), false);
    return IsTargetActive();
}

void RoleAiBase::SetTarget(const std::shared_ptr<RoleAiBase>& roleAiBase, bool /*isMust*/) {
    _target = roleAiBase;
}

void RoleAiBase::CameraShack(int type, int times) {
    EventServices::Broadcast<int, int>(CustomEventType::CameraShack, type, times);
}

void RoleAiBase::AniSubHealthy(float /*value*/) {
    SubHp(HP.MaxVal);
}

void RoleAiBase::Die() {
    ActiveState = 0;
    if (Rigidbody) Rigidbody->SetVelocity(engine::Vec3(0));
    StopLoopEffect(-1);
    // Back to normal speed before the death animation starts, so a slowed role does not fall in
    // slow motion.
    ChangeAiScale(1);
    if (AiAnimator) AiAnimator->PlayDie();
}

// Meant to run every frame; it does nothing until IsDieAct is set. At a frame of 0.02 s and scale
// 0.5 the body sinks by 0.01 of DieSinkSpeed.
void RoleAiBase::DieAct() {
    if (!IsDieAct || !Transform) return;
    const float step = DieSinkSpeed * engine::Time::DeltaTime() * GetAiScale();
    Transform->SetPosition(Transform->Position() - engine::Vec3(0, step, 0));
    // DieSinkDepth is compared with the world height, not with the distance sunk. Recycle comes
    // last because it ends this life and clears IsDieAct.
    if (Transform->Position().y < DieSinkDepth) Recycle();
}

void RoleAiBase::Pause() {
    if (AiAnimator) AiAnimator->Pause();
    if (RoleMove) RoleMove->SetMoveSpeed(0);
    if (Tree) Tree->SetEnabled(false);
}

void RoleAiBase::Resume() {
    if (AiAnimator) AiAnimator->Resume();
    // The move speed is worked out afresh, not restored, so a change made during the pause takes
    // effect here.
    if (RoleMove) RoleMove->SetMoveSpeed(GetMoveSpeed());
    if (Tree) Tree->SetEnabled(true);
}

// Answers the squared distance, 25 for an offset of (3, 0, 4), so compare it with squared ranges,
// unlike GetDis. Without an active target the huge value fails any "near enough" test.
float RoleAiBase::GetSelf2TargetDistance() const {
    if (!IsTargetActive()) return std::numeric_limits<float>::max();
    const engine::Vec3 offset = Target()->Position() - Position();
    return glm::dot(offset, offset);
}

bool RoleAiBase::IsTargetInAttackRadius() {
    return IsTargetActive() && CheckDis(*Target(), GetAttackDis());
}

void RoleAiBase::TurnToTargetNow() {
    if (!IsTargetActive() || !Transform) return;
    const engine::Vec3 toTarget = Target()->Position() - Position();
    // Normalising a zero vector would give an invalid rotation, so a role standing exactly on its
    // target keeps its facing.
    if (glm::dot(toTarget, toTarget) > 0)
        Transform->SetRotation(engine::LookRotation(glm::normalize(toTarget)));
}

void RoleAiBase::TurnToTargetBySpeed() {
    if (!IsTargetActive() || !Transform) return;
    const engine::Vec3 toTarget = Target()->Position() - Position();
    const float blend = GetTurnSpeed() * engine::Time::DeltaTime() * GetAiScale();
    // The offset is not normalised, so a far target turns the role faster. From (0, 0, 1) with
    // blend 0.1, an offset of (10, 0, 0) gives (1, 0, 0.9), about 48 degrees; (1, 0, 0) gives only
    // about 6.
    const engine::Vec3 forward = engine::Lerp(Forward(), toTarget, blend);
    if (glm::dot(forward, forward) > 0) Transform->SetRotation(engine::LookRotation(glm::normalize(forward)));
}

bool RoleAiBase::CheckDis(const RoleAiBase& roleAiBase, float dis) const {
    return GetDisWithSize(roleAiBase) < dis;
}

// The gap between the two edges: centres 5 apart with sizes 1 and 0.5 give 3.5. Overlapping roles
// get a negative gap, which is within any range of 0 or more.
float RoleAiBase::GetDisWithSize(const RoleAiBase& roleAiBase) const {
    return GetDis(roleAiBase) - (roleAiBase.Size + Size);
}

float RoleAiBase::GetDis(const RoleAiBase& roleAiBase) const {
    return glm::length(roleAiBase.Position() - Position());
}

engine::Vec3 RoleAiBase::GetBeHitEffectPoint() const {
    return Position() + engine::Vec3(0, BeHitEffectHeight, 0);
}

engine::Vec3 RoleAiBase::GetBeHitEffectDir() const {
    return Forward();
}

void RoleAiBase::SetShaderEffect(ShaderEffectEnum shaderEffectEnum) {
    AddKind(Buffs().ShaderEffect, "ShaderEffectBuff", *this, shaderEffectEnum, ShaderEffectTime);
}

void RoleAiBase::BindTree(const std::string& treeName) {
    if (!GO) throw std::logic_error("role " + std::to_string(Identify) + " has no model for its tree");
    std::shared_ptr<engine::BehaviorTree> tree = BehaviorTreeService::Instance().Get(treeName);
    if (!tree) return;
    // The tree must know its role before the host receives it, since its tasks may look up "AI"
    // from the first tick.
    BehaviorHelper::SetVariable<RoleAiBase>(*tree, "AI", shared_from_this());
    engine::BehaviorTreeHost& host = GO->AddComponent<engine::BehaviorTreeHost>();
    host.SetTree(std::move(tree));
    Tree = host;
}

engine::Vec3 RoleAiBase::Position() const {
    return Transform ? Transform->Position() : engine::Vec3(0);
}

engine::Vec3 RoleAiBase::Forward() const {
    return Transform ? Transform->Forward() : engine::Forward;
}

}  // namespace game
