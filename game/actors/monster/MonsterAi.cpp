/*
 * Builds a monster from its table rows and runs its battle step and its choice of target. Active
 * loads the rows, takes a model from the pool and wires up the animator, tree, body, stats,
 * movement, events and attacks; InitPos then places it and marks it active once the warp reports
 * back. Update moves the body and runs down the waits, buffs and attacks on the monster's own
 * scaled time. The row's AttackType decides whether a target is sought, merely kept or refused.
 * Models may lack an animator or a rigid body, so AiAnimator and RoleMove are tested before use.
 */
#include "game/actors/monster/MonsterAi.h"

#include <exception>

#include "engine/animation/Animator.h"
#include "engine/behavior/BehaviorTreeHost.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/ControlState.h"
#include "game/actors/RoleBaseAttr.h"
#include "game/actors/RoleMove.h"
#include "game/actors/monster/MonsterAnimatorBase.h"
#include "game/actors/monster/MonsterAnimatorEvent.h"
#include "game/actors/monster/MonsterHooks.h"
#include "game/actors/monster/MonsterMonoBase.h"
#include "game/actors/monster/MonsterServices.h"
#include "game/actors/tree/BehaviorTreeService.h"
#include "game/battle/BattleServices.h"
#include "game/combat/TargetFindServices.h"
#include "game/combat/buffs/BuffFactory.h"
#include "game/config/AttackTables.h"
#include "game/config/ConfigService.h"
#include "game/config/RoleTables.h"
#include "game/frame/LogHelper.h"
#include "game/frame/StringHelper.h"
#include "game/frame/assets/ObjectPoolHelper.h"
#include "game/frame/assets/ResourcesService.h"
#include "game/frame/media/AudioServices.h"
#include "game/frame/media/ParticleService.h"

namespace game {

namespace {
MonsterHooks& Hooks() {
    return MonsterHooks::Instance();
}
}  // namespace

MonsterAi::MonsterAi() = default;
MonsterAi::~MonsterAi() = default;

// Prefers the row held by the model's component and falls back to the one found by Active. Null
// until Active has found a row, which is why the getters below have defaults.
const MonsterDataConfig* MonsterAi::Config() const {
    return MonsterMonoBase != nullptr && MonsterMonoBase->GetConfig() != nullptr
               ? MonsterMonoBase->GetConfig()
               : _row;
}

std::shared_ptr<MonsterAnimatorBase> MonsterAi::Animator() const {
    return GetAnimator<MonsterAnimatorBase>();
}

// Activation --------------------------------------------------------------------------------------------

void MonsterAi::Active(int id) {
    RoleAiBase::Active(id);
    const ConfigService& configs = ConfigService::sharedInstance();
    _row = configs.TryGet<MonsterDataConfig>(id);
    // A missing row throws before a model is taken from the pool, so these two checks leave
    // nothing to give back.
    if (_row == nullptr) throw std::invalid_argument("no monster row " + std::to_string(id));
    MonsterModelConfig = configs.TryGet<game::MonsterModelConfig>(_row->ModelId);
    if (MonsterModelConfig == nullptr)
        throw std::invalid_argument("no monster model row " + std::to_string(_row->ModelId));

    ResourcesService* resources = ResourcesService::Instance();
    if (resources == nullptr) throw std::logic_error("monsters need the resource service");
    GO = resources->GetObjFromBundlePool(MonsterModelConfig->ModelName, MonsterModelConfig->ModelAB,
                                         StartPos());
    if (!GO) throw std::invalid_argument("no monster model " + MonsterModelConfig->ModelName);
    // One empty slot per effect entry, so a clip's effect index can be used directly as the slot
    // index.
    LoopEffects.assign(MonsterModelConfig->Effect.size(), {});
    Transform = GO->GetTransform();
    Transform->SetLocalScale(engine::Vec3(1) * _row->ModelSacle);

    MonsterMonoBase = GO->GetComponent<game::MonsterMonoBase>();
    // A pooled model may still carry the component from an earlier monster, so one is added only
    // when none is found. Init then points it at this monster either way.
    if (MonsterMonoBase == nullptr) MonsterMonoBase = &GO->AddComponent<game::MonsterMonoBase>();
    MonsterMonoBase->Init(shared_from_this(), *_row, Identify);
    // The monster starts with a wait of one second, which Update runs down.
    MonsterMonoBase->AttackWaitTime = StartAttackWait;

    // A model without an animator leaves both the relay and AiAnimator empty; InitAniEvent then
    // binds no relay actions.
    if (auto* animator = GO->GetComponentInChildren<engine::Animator>()) {
        auto wrapper = std::make_shared<MonsterAnimatorBase>();
        MonsterAnimatorEvent = wrapper->Init<game::MonsterAnimatorEvent>(*animator);
        AiAnimator = wrapper;
    }

    BindTree(BehaviorTreeService::MonsterTree);

    if (auto* body = GO->GetComponent<engine::Rigidbody>()) {
        Rigidbody = *body;
        body->SetUseGravity(true);
        body->SetDrag(GroundDrag);
    }
    if (auto* collider = GO->GetComponent<engine::Collider>()) collider->SetEnabled(true);

    // The order matters: InitRoleMoveData needs the body found above and the move speed set by
    // InitData, and InitAniEvent needs the relay made with the animator.
    InitData();
    InitRoleMoveData();
    InitAniEvent();
    InitAttackConfig();

    // The idle battle shows no health bars, and neither does a game without the hook; Update skips
    // the bar when it is empty.
    if (!BattleServices::Instance().IsInIdle() && Hooks().AddMonsterBar)
        _monsterBarCom = Hooks().AddMonsterBar(*this, true);
    ControlState->AddBornState(_row->BornControlState);
    MonsterType = _row->MonsterType;
    if (Hooks().ShaderEffectInitParam) Hooks().ShaderEffectInitParam(*GO);
}

void MonsterAi::InitData() {
    Size = MonsterModelConfig->Size * _row->ModelSacle;
    // The fighting stats depend on both the row and MonsterLevel, so the level must be set before
    // Active. Move speed comes from the row alone and is the same at every level.
    std::shared_ptr<const RoleBaseAttr> stats =
        MonsterLevelDataCategory::GetMonsterData(_row->Id, MonsterLevel);
    HP = game::Attribute(stats->Hp);
    MP = game::Attribute(1);
    Attack = ElementValue(stats->Attacks);
    Defense = ElementValue(stats->Defenses);
    Crit = game::Attribute(stats->Crit);
    Tenacity = game::Attribute(stats->Tenacity);
    CritValue = game::Attribute(stats->CritValue);
    Hit = game::Attribute(stats->Hit);
    Dodge = game::Attribute(stats->Dodge);
    MoveSpeed = game::Attribute(_row->MoveSpeed);
}

void MonsterAi::InitRoleMoveData() {
    // Without a rigid body there is no RoleMove, and InitPos then returns without placing or
    // activating the monster.
    if (!Rigidbody) return;
    RoleMove = std::make_shared<game::RoleMove>(shared_from_this(), *Rigidbody);
    RoleMove->SetMoveSpeed(GetMoveSpeed());
    RoleMove->SetAngularSpeed(AngularSpeed);
    RoleMove->SetMoveASpeed(Acceleration);
    RoleMove->SetSize(MonsterModelConfig->Size);
}

void MonsterAi::InitAniEvent() {
    RoleAiBase::InitAniEvent();
    if (!MonsterAnimatorEvent) return;
    game::MonsterAnimatorEvent& relay = *MonsterAnimatorEvent;
    // The relay outlives the monster in the pool until Recycle destroys it; every action holds it weakly.
    std::weak_ptr<MonsterAi> weak = Self();
    // Wraps a member function as a relay action with the same arguments. The weak reference is
    // locked at each call, so an event that fires after the monster is gone does nothing, and the
    // relay does not keep the monster alive.
    auto bind = [weak](auto member) {
        return [weak, member](auto... args) {
            if (auto self = weak.lock()) ((*self).*member)(args...);
        };
    };
    relay.OnAttackEndAction = bind(&MonsterAi::OnAttackEnd);
    relay.InitJumpToTargetDataAction = bind(&MonsterAi::InitJumpToTargetData);
    relay.JumpToTargetAction = bind(&MonsterAi::JumpToTarget);
    relay.JumpTpTargetBySkillSpeedAction = bind(&MonsterAi::JumpTpTargetBySkillSpeed);
    relay.JumpToTargetEndAction = bind(&MonsterAi::JumpToTargetEnd);
    relay.ChangeAttackMoveAction = bind(&MonsterAi::ChangeAttackMove);
    relay.ChangeFlyStateAction = bind(&MonsterAi::ChangeFlyState);
    relay.AddVelocityAction = [weak](const std::string& text) {
        auto self = weak.lock();
        if (!self) return;
        // The clip passes the direction and the speed in tenths as one text: "1:25" calls
        // AddVelocity with direction 1 and speed 2.5. Text with fewer than two numbers is logged
        // and ignored.
        const std::vector<int> parts = StringHelper::ToIntArr(text, ':');
        if (parts.size() < 2) {
            LogHelper::LogError("AddVelocity needs \"dir:tenths\", got \"" + text + "\"");
            return;
        }
        self->AddVelocity(parts[0], parts[1] * 0.1f);
    };
    relay.ShootEventAction = bind(&MonsterAi::ShootEvent);
    relay.PlayAudioAction = bind(&MonsterAi::PlayAudio);
    relay.ShowWarningIndicatorAction = bind(&MonsterAi::ShowWarningIndicator);
    relay.HideWarningIndicatorAction = bind(&MonsterAi::HideWarningIndicator);
    relay.ChangeLookTargetAction = bind(&MonsterAi::ChangeLookTarget);
    relay.ChangHandBulletAction = bind(&MonsterAi::ChangHandBullet);
    relay.AttackEventAction = bind(&MonsterAi::AttackEvent);
    relay.LockDirectionEventAction = bind(&MonsterAi::LockDirectionEvent);
    relay.ForwardForceEventAction = [weak](int index) {
        if (auto self = weak.lock()) self->ForwardForceEvent(index);
    };
    relay.PlayEffectAction = bind(&MonsterAi::PlayEffect);
    relay.PlayLoopEffectAction = bind(&MonsterAi::PlayLoopEffect);
    relay.StopLoopEffectAction = bind(&MonsterAi::StopLoopEffect);
    relay.DieEventAction = bind(&MonsterAi::DieEvent);
    relay.CameraShackAction = [weak](int type, int times) {
        if (auto self = weak.lock()) self->CameraShack(type, times);
    };
    relay.AniSubHealthyAction = [weak](float value) {
        if (auto self = weak.lock()) self->AniSubHealthy(value);
    };
}

void MonsterAi::InitAttackConfig() {
    CanAttackTagList.push_back(TargetTag);
    AllAttacks.clear();
    MovingAttacks.clear();
    // Each entry is a pair of numbers split by a colon. An entry with fewer than two numbers, or
    // one for which no attack is made, is skipped, but `i` still counts it, so an attack keeps its
    // position in the row rather than in the lists.
    for (size_t i = 0; i < _row->AttackIds.size(); ++i) {
        const std::vector<int> pair = StringHelper::ToIntArr(_row->AttackIds[i], ':');
        if (pair.size() < 2) continue;
        std::shared_ptr<AttackBase> attack =
            AttackBase::Create(pair[0], Self(), pair[1], static_cast<int>(i));
        // Each attack goes into exactly one list: those used on the move into MovingAttacks, the
        // rest into AllAttacks.
        if (!attack) continue;
        (attack->IsMovingSkill() ? MovingAttacks : AllAttacks).push_back(std::move(attack));
    }
}

void MonsterAi::InitPos() {
    if (!RoleMove) return;
    // The agent is set up slightly above the start, and the warp then brings it to the start
    // itself.
    RoleMove->InitNavMeshAgent(StartPos() + engine::Vec3(0, RoleMove::AgentLift, 0));
    std::weak_ptr<MonsterAi> weak = Self();
    RoleMove->Warp(StartPos(), [weak](engine::Vec3 pos) {
        auto self = weak.lock();
        // The warp may report after the monster has been freed or has lost its model; it must not
        // become active then.
        if (!self || !self->GO) return;
        // The birth place is the position the warp reports, which need not equal the requested
        // start.
        if (self->MonsterMonoBase != nullptr) self->MonsterMonoBase->BornPos = pos;
        self->PlayBornEffect(pos);
        self->ActiveState = 1;
    });
}

// The battle step ------------------------------------------------------------------------------------------

void MonsterAi::Update() {
    // Waits, buffs and attacks run on this scaled time, so slowing the monster slows them as well.
    // At a scale of 0.5, a wait of 1 takes two seconds to run down.
    const float tick = engine::Time::DeltaTime() * GetAiTimeScale();
    if (RoleMove) RoleMove->Update();
    _checkAttackWait -= tick;
    if (_monsterBarCom) {
        // The bar gets the filled share: 50 of 200 health gives 0.25. A maximum of zero gives 0
        // instead of a division by zero.
        const float ratio = HP.MaxVal > 0 ? HP.CurrentVal / HP.MaxVal : 0;
        _monsterBarCom->Update(Position(), HP.CurrentVal, ratio, false);
    }
    if (BuffFactory) BuffFactory->Update(tick);
    // The wait between attacks stands still while an attack clip plays, so an attack's own length
    // does not use it up.
    if (MonsterMonoBase != nullptr && !(AiAnimator && AiAnimator->IsInAttack()))
        MonsterMonoBase->AttackWaitTime -= tick;
    // Indexed: an attack's end may reach back into these lists.
    for (size_t i = 0; i < AllAttacks.size(); ++i) {
        // The copy keeps the attack alive through its own update, even if that update takes it out
        // of the list.
        std::shared_ptr<AttackBase> attack = AllAttacks[i];
        attack->Update(tick);
    }
    for (size_t i = 0; i < MovingAttacks.size(); ++i) {
        std::shared_ptr<AttackBase> attack = MovingAttacks[i];
        attack->Update(tick);
    }
}

// The target rule ---------------------------------------------------------------------------------------

float MonsterAi::GetMoveSpeed() {
    return MoveSpeed.CurrentVal * GetAiScale();
}
float MonsterAi::GetTurnSpeed() {
    return Config() != nullptr ? Config()->TurnSpeed : DefaultTurnSpeed;
}
// The chosen attack's reach comes first; the row's general distance serves only while no attack is
// chosen.
float MonsterAi::GetAttackDis() {
    if (_curAttack) return _curAttack->AttackConfig.AttackDis;
    return Config() != nullptr ? Config()->AttackDis : 0;
}
float MonsterAi::GetFindDisSqr() const {
    return Config() != nullptr ? Config()->FindDisSqr : 0;
}
float MonsterAi::GetAttackMpRecover() {
    return Config() != nullptr ? Config()->MpRecover : 0;
}
// AttackType 2 is the peaceful temper: SetTarget ignores every request, even a forced one, and
// IsTargetActive answers false.
bool MonsterAi::IsDoNotAttack() const {
    return Config() != nullptr && Config()->AttackType == 2;
}
// AttackType 1 both seeks targets by itself and keeps them at any distance. Types other than 1 and
// 2 do not seek; they take a target given through SetTarget and count it only while it is in
// range.
bool MonsterAi::IsFollowOut() const {
    return Config() != nullptr && Config()->AttackType == 1;
}
bool MonsterAi::IsFindInitiative() const {
    return IsFollowOut();
}
bool MonsterAi::IsInAttackTemp() const {
    return MonsterMonoBase != nullptr && MonsterMonoBase->AttackWaitTime > 0;
}

// A new target is refused while the present one still counts, unless `isMust` is set.
void MonsterAi::SetTarget(const std::shared_ptr<RoleAiBase>& roleAiBase, bool isMust) {
    if (IsDoNotAttack()) return;
    if (IsTargetActive() && !isMust) return;
    RoleAiBase::SetTarget(roleAiBase, isMust);
}

bool MonsterAi::IsTargetActive() const {
    if (IsDoNotAttack()) return false;
    std::shared_ptr<RoleAiBase> target = Target();
    if (!target || !target->IsActive()) return false;
    if (IsFollowOut()) return true;
    const engine::Vec3 offset = target->Position() - Position();
    // Both sides are squared and the limit is exclusive: with FindDisSqr at 100, a target exactly
    // 10 away is already lost.
    return glm::dot(offset, offset) < GetFindDisSqr();
}

// Keeps a target that still counts and searches only when there is none, so a nearer hero does not
// draw the monster away.
bool MonsterAi::CheckFindTarget() {
    if (IsDoNotAttack()) return false;
    if (IsTargetActive()) return true;
    if (!IsFindInitiative()) return false;
    SetTarget(FindTarget(), false);
    // Asked again because the search may find nobody, or SetTarget may have refused.
    return IsTargetActive();
}

std::shared_ptr<RoleAiBase> MonsterAi::FindTarget() {
    return TargetFindServices::Instance().FindClosestTargetByDisSqr(Position(), GetFindDisSqr(),
                                                                    CanAttackTagList);
}

bool MonsterAi::IsAttackDirectionLocked() const {
    // Only the value -1 locks the direction, and with no attack chosen it is free.
    return _curAttack && _curAttack->AttackConfig.IsLockDirection == -1;
}

// Lets CheckMovingAttack run first, then starts MovingAttack only if it is neither used nor in
// use. On false nothing has been started and the move clip has not been stopped here; on true the
// clip was stopped just before the attack began.
bool MonsterAi::StartMovingAttack() {
    CheckMovingAttack();
    if (!MovingAttack || MovingAttack->IsUsed || MovingAttack->IsInUse) return false;
    if (AiAnimator) AiAnimator->StopMove();
    MovingAttack->StartAttack();
    return true;
}

}  // namespace game
