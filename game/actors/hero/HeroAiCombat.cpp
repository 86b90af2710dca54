// The hero's fighting: targets, the tap and tree attacks with their hits, the pushes and effects of the
// attack clips, skill casts and the roll.

#include <algorithm>
#include <span>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/ControlState.h"
#include "game/actors/RoleMove.h"
#include "game/actors/hero/HeroAi.h"
#include "game/actors/hero/HeroAnimatorBase.h"
#include "game/actors/hero/HeroRows.h"
#include "game/battle/BattleServices.h"
#include "game/battle/HeroSkillServices.h"
#include "game/combat/HeroSkill.h"
#include "game/combat/buffs/BuffBase.h"
#include "game/combat/buffs/BuffFactory.h"
#include "game/combat/input/InputServices.h"
#include "game/config/AttackTables.h"
#include "game/config/RoleTables.h"
#include "game/config/SkillTables.h"
#include "game/frame/ListHelper.h"
#include "game/frame/LogHelper.h"
#include "game/frame/RandomHelper.h"
#include "game/frame/TagAndLayerHelper.h"
#include "game/frame/assets/ObjectPoolHelper.h"
#include "game/frame/media/AudioServices.h"
#include "game/frame/media/ParticleService.h"

namespace game {
namespace {

/// The second roll sound is drawn from this range: 30006 or 30007.
constexpr int RollSoundLow = 6;
constexpr int RollSoundHigh = 8;
constexpr int RoleLayer = TagAndLayerHelper::Role;

// True at the first tag that matches; an empty list matches nothing.
bool CarriesTag(const engine::GameObject& object, const std::vector<std::string>& tags) {
    return std::any_of(tags.begin(), tags.end(),
                       [&](const std::string& tag) { return object.CompareTag(tag); });
}

}  // namespace

// Targets
// ----------------------------------------------------------------------------------------------------

std::shared_ptr<RoleAiBase> HeroAi::FindTarget() {
    // Without an installed search there is no target, and null travels through SetTarget like any
    // other result.
    if (!Flow.FindClosestTarget) return nullptr;
    return Flow.FindClosestTarget(Position(), CanAttackTagList);
}

// The keep-target value becomes 50 whatever was passed, null included, so it says nothing about
// the target being alive; readers of it also test IsTargetActive.
void HeroAi::SetTarget(const std::shared_ptr<RoleAiBase>& roleAiBase, bool isMust) {
    RoleAiBase::SetTarget(roleAiBase, isMust);
    _targetValue = ChosenTarget;
}

// Keeps the present target while it is active and the value is not FreeTarget, otherwise searches
// again. The answer is whether an active target stands after that, so a failed search gives false.
bool HeroAi::CheckFindTarget() {
    if (_targetValue != FreeTarget && IsTargetActive()) return true;
    SetTarget(FindTarget(), false);
    return IsTargetActive();
}

// Frees the target when the given strength reaches the current value. With 150 set by PlayAttack,
// a call with 50 changes nothing, while 150 or 200 sets it to 0. The target pointer itself stays
// until the next search replaces it.
void HeroAi::ResetTargetValue(int value) {
    if (value >= _targetValue) _targetValue = FreeTarget;
}

void HeroAi::ReFindTarget() {
    if (!IsTargetActive() || _targetValue == FreeTarget) SetTarget(FindTarget(), false);
}

void HeroAi::Turn2Target() {
    // The search comes first in the condition, so a lost target is replaced even in mid-attack;
    // just the turning is held back until the attack or skill clip is over.
    if (CheckFindTarget() && !IsAttacking()) TurnToTarget();
}

void HeroAi::TurnToTarget() {
    std::shared_ptr<RoleAiBase> target = Target();
    if (!target || !Transform) return;
    const engine::Vec3 toTarget = target->Position() - Position();
    // A role standing exactly on the hero gives a zero vector, which cannot be normalized; the
    // hero then keeps its facing.
    if (glm::dot(toTarget, toTarget) > 0)
        Transform->SetRotation(engine::LookRotation(glm::normalize(toTarget)));
}

bool HeroAi::IsAttacking() const {
    auto animator = Animator();
    return animator && (animator->IsInAttack() || animator->IsInAttackEnd() || animator->IsInSkill());
}

// Attacks
// ----------------------------------------------------------------------------------------------------

void HeroAi::PlayAttack() {
    // Raised before the clip starts, so a ResetTargetValue below 150 no longer frees the target
    // during the swing.
    _targetValue = AttackStarted;
    if (auto animator = Animator()) animator->PlayAttack();
}

// The player's tap. It goes to the animator directly rather than through PlayAttack above, so the
// value AttackStarted is not set here; Turn2Target has already chosen and faced a target where it
// could.
void HeroAi::InputAttackEvent() {
    if ((ControlState && ControlState->InInRoll()) || LosingControl() || _isInPass) return;
    Turn2Target();
    auto animator = Animator();
    if (!animator) return;
    std::shared_ptr<RoleAiBase> target = Target();
    if (target && target->IsActive() && !animator->IsInFastAttack() && _fastAttackConfig != nullptr) {
        const float d = GetDisWithSize(*target);
        // The fast attack is for targets beyond normal reach by more than 1 but inside its own
        // reach, both ends excluded. With reaches of 2 and 6, a target at 4 gets the fast attack,
        // while one at 2.5 or at 6 gets the normal one.
        if (d > Config().AttackDis + 1 && d < _fastAttackConfig->AttackDis) {
            animator->PlayFastAttack();
            return;
        }
    }
    animator->PlayAttack();
}

// The hit frame of a normal attack clip: index picks the attack row, that row names the damage and
// the hit area, and the roles found are split into the current target and the others before damage
// is dealt.
void HeroAi::AttackEvent(int index) {
    if (!IsActive()) return;  // a clip's last frame may land after the hero fell or was recycled
    const HeroDataConfig& row = Config();
    if (index < 0 || static_cast<size_t>(index) >= row.NormalAttacks.size()) {
        LogHelper::LogError("the hero's clip asked for normal attack " + std::to_string(index));
        return;
    }
    const AttackConfig& attack = HeroRow<AttackConfig>(row.NormalAttacks[static_cast<size_t>(index)]);
    const HurtConfig& hurt = HeroRow<HurtConfig>(attack.HurtConfigId);
    const ColliderFindConfig& area = HeroRow<ColliderFindConfig>(attack.ColliderFind);
    if (!Flow.FindColliders || !Transform) return;
    const std::vector<engine::Collider*> colliders =
        Flow.FindColliders(area, *Transform, TagAndLayerHelper::GetOpenRoleLayer());

    _attackedAiBases.clear();
    std::shared_ptr<RoleAiBase> main;
    std::shared_ptr<RoleAiBase> target = IsTargetActive() ? Target() : nullptr;
    // Hits left for others once the target has taken one: HitNum 3 gives 2, and 1 or less gives 0.
    // The test comes before the cast because a negative number would turn into a huge size_t.
    const size_t sideCount = hurt.HitNum > 1 ? static_cast<size_t>(hurt.HitNum - 1) : 0;
    for (engine::Collider* collider : colliders) {
        if (collider == nullptr || !CarriesTag(collider->Owner(), CanAttackTagList)) continue;
        auto* mono = collider->Owner().GetComponent<AiMonoBase>();
        std::shared_ptr<RoleAiBase> role = mono != nullptr ? mono->GetParent() : nullptr;
        if (!role || !role->IsActive()) continue;
        // Roles are matched by Identify, not by pointer. The target is kept apart because it takes
        // the full hit wherever it comes in the collider list.
        if (target && role->Identify == target->Identify)
            main = role;
        else
            _attackedAiBases.push_back(role);
        // The scan may stop early only once the target is found. With HitNum 3 and the target
        // fifth, four others are collected first, and the loops below cut them down to two.
        if (main && _attackedAiBases.size() >= sideCount) break;
    }
    // The target was not in the area: the first role found takes the full hit and the rest the
    // side scale, at most HitNum in all and at least one allowed. HitNum 3 gives scales 1, 0.2 and
    // 0.2. The keep-target value is left alone.
    if (!main) {
        const size_t most = hurt.HitNum < 1 ? 1 : static_cast<size_t>(hurt.HitNum);
        for (size_t i = 0; i < _attackedAiBases.size() && i < most; ++i)
            HurtTarget(_attackedAiBases[i], attack, i == 0 ? MainHitScale : SideHitScale);
        return;
    }
    HurtTarget(main, attack, MainHitScale);
    // Reaching the target gives the strongest hold: from here a ResetTargetValue below 200 does
    // not free it.
    _targetValue = TargetHit;
    for (size_t i = 0; i < _attackedAiBases.size() && i < sideCount; ++i)
        HurtTarget(_attackedAiBases[i], attack, SideHitScale);
}

void HeroAi::HurtTarget(const std::shared_ptr<RoleAiBase>& roleAiBase, const AttackConfig& attackConfig,
                        float hurtScale) {
    // BeAttack decides whether the hit counts; when it returns false there is no mana, no effect
    // and no sound. It is given a shared pointer to the hero, so the hero must be owned by a
    // shared_ptr.
    if (!roleAiBase || !IsActive() ||
        !roleAiBase->BeAttack(shared_from_this(), attackConfig, Position(), hurtScale))
        return;
    RecoverMp(roleAiBase->GetAttackMpRecover());
    engine::Vec3 toRole = roleAiBase->Position() - Position();
    // Height is dropped so that the effect turns about the vertical axis alone, without tilting
    // towards higher or lower roles.
    toRole.y = 0;
    const engine::Vec3 euler = glm::dot(toRole, toRole) > 0
                                   ? engine::ToEuler(engine::LookRotation(glm::normalize(toRole)))
                                   : engine::Vec3(0);
    ParticleService::Instance().ShowParticle(HitEffect, HeroBundle, roleAiBase->GetBeHitEffectPoint(), euler,
                                             AiSacle, true);
    AudioServices::Instance().PlaySound(ListHelper::ArrRandom<int>(std::span<const int>(_hitSounds)),
                                        Position());
}

void HeroAi::ForwardForceEvent(int index) {
    if (_isInPass || !Rigidbody || !Transform) return;
    // The dash needs an active target to measure the gap.
    if (index == DashPush && IsTargetActive()) {
        const float d = GetDisWithSize(*Target());
        Rigidbody->SetDrag(0);
        // Speed is chosen so that the gap is covered in DashTime: 4.6 units in 0.23 seconds is 20
        // units a second. Drag is set to 0 first, as it would slow the body and leave it short.
        Rigidbody->SetVelocity(Forward() * (d / DashTime));
        std::weak_ptr<HeroAi> weak = Weak();
        // The end action restores the drag and stops the loop effect with the dash's index. It
        // holds the hero weakly, so a buff that outlives the hero does nothing.
        AddKind(RoleAiBase::Buffs().Time, "TimeBuff", DashTime, BuffBase::Act{}, BuffBase::Act{},
                BuffBase::Act([weak] {
                    auto hero = weak.lock();
                    if (!hero) return;
                    if (hero->Rigidbody) hero->Rigidbody->SetDrag(RigidDrag);
                    hero->StopLoopEffect(DashPush);
                }));
        return;
    }
    // Other indices are read as normal attacks and push at that attack's own speed. Index 3
    // without an active target comes here too.
    const HeroDataConfig& row = Config();
    if (index < 0 || static_cast<size_t>(index) >= row.NormalAttacks.size()) return;
    const AttackConfig& attack = HeroRow<AttackConfig>(row.NormalAttacks[static_cast<size_t>(index)]);
    Rigidbody->SetVelocity(Forward() * attack.Speed);
}

// Effects of the clips ------------------------------------------------------------------------------------

void HeroAi::PlayEffect(int index) {
    if (ModelConfig == nullptr || index < 0 || static_cast<size_t>(index) >= ModelConfig->Effect.size())
        return;
    ParticleService::Instance().ShowParticle(
        ModelConfig->Effect[static_cast<size_t>(index)], HeroBundle, Position(),
        Transform ? Transform->EulerAngles() : engine::Vec3(0), AiSacle, true);
}

// One index picks both the slot and the model's effect name, so LoopEffects and
// ModelConfig->Effect must run in the same order.
void HeroAi::PlayLoopEffect(int index) {
    if (index < 0 || static_cast<size_t>(index) >= LoopEffects.size() || ModelConfig == nullptr) return;
    auto& slot = LoopEffects[static_cast<size_t>(index)];
    // An effect still in the slot is handed back before the slot is overwritten, since
    // StopLoopEffect finds effects through these handles.
    if (slot) ObjectPoolHelper::Instance().Push(slot);
    slot =
        ParticleService::Instance().ShowLoopParticle(ModelConfig->Effect[static_cast<size_t>(index)],
                                                     HeroBundle, Position(), engine::Vec3(0), AiSacle, true);
    if (engine::GameObject* effect = slot.Get(); effect != nullptr && Transform) {
        engine::Transform& at = effect->GetTransform();
        // Parented so that the effect follows the hero. The local values are set afterwards
        // because they are relative to the new parent.
        at.SetParent(Transform.Get(), false);
        at.SetLocalPosition(engine::Vec3(0));
        at.SetLocalRotation(engine::Quat(1, 0, 0, 0));
        at.SetLocalScale(engine::Vec3(1));
    }
}

void HeroAi::StopLoopEffect(int index) {
    // -1 stops all loop effects. Slots are emptied, not erased, so the list keeps its length and
    // the indices stay valid.
    if (index == -1) {
        for (auto& slot : LoopEffects) {
            if (slot) ParticleService::Instance().RecycleLoop(slot);
            slot.Reset();
        }
        return;
    }
    if (index < 0 || static_cast<size_t>(index) >= LoopEffects.size()) return;
    auto& slot = LoopEffects[static_cast<size_t>(index)];
    if (!slot) return;
    ParticleService::Instance().RecycleLoop(slot);
    slot.Reset();
}

// Sounds of the clips -------------------------------------------------------------------------------------

void HeroAi::PlayAudio(int id) {
    AudioServices::Instance().PlaySound(id, Position());
}

void HeroAi::PlayerRoll() {
    PlayAudio(RollSoundBase + RandomHelper::RandomNumber(RollSoundLow, RollSoundHigh));
}

void HeroAi::PlayerMove() {
    // The three steps take turns, so a run sounds like feet rather than one sample repeated.
    PlayAudio(StepSoundBase + pace);
    // pace runs 0, 1, 2 and back to 0, giving sounds 30011, 30012 and 30013.
    ++pace;
    if (pace >= StepCount) pace = 0;
}

// Skills
// -----------------------------------------------------------------------------------------------------

void HeroAi::UseSkill() {
    // Begins a cast; SkillEvent finishes it when the clip reaches its event. The super armor buff
    // is added ahead of the checks below, so it runs its second even when the cast is then turned
    // down.
    std::weak_ptr<HeroAi> weak = Weak();
    AddKind(RoleAiBase::Buffs().Time, "TimeBuff", SuperArmorTime, BuffBase::Act([weak] {
                if (auto hero = weak.lock(); hero && hero->ControlState)
                    hero->ControlState->AddState(ControlStateEnum::SuperArmor);
            }),
            BuffBase::Act{}, BuffBase::Act([weak] {
                if (auto hero = weak.lock(); hero && hero->ControlState)
                    hero->ControlState->RemoveState(ControlStateEnum::SuperArmor);
            }));
    if (LosingControl() || !Flow.CurrentSkill) return;
    std::shared_ptr<HeroSkill> current = Flow.CurrentSkill();
    if (!current || !IsCanUse(*current)) return;
    if (RoleMove) RoleMove->ClearPath();
    // The skill and its aim are stored now because the release comes later, at the clip's event,
    // when the player's input may already have changed.
    _chooseSkill = current;
    const InputServices& input = InputServices::Instance();
    _skillDis = input.SkillDistance;
    _skillDir = input.SkillDirection;
    if (Transform && glm::dot(_skillDir, _skillDir) > 0)
        Transform->SetRotation(engine::LookRotation(glm::normalize(_skillDir)));
    const HeroSkillConfig* config = current->HeroSkillConfig();
    if (auto animator = Animator()) animator->StartSkill(config != nullptr ? config->SkillAniType : 0);
}

void HeroAi::SkillEvent(int /*index*/) {
    // A cast clip fires its event once per cast; without a chosen skill (a clip played outside a cast, or
    // the event of a cast already released) there is nothing to release.
    std::shared_ptr<HeroSkill> skill = std::move(_chooseSkill);
    // Emptied before the release, so a second event of the same clip finds no skill and mana is
    // not paid twice.
    _chooseSkill.reset();
    if (!skill || !Flow.StartSkill) return;
    // Mana pays for a cast, not for the clip: a skill that could not be released (a lock-on skill whose
    // target is gone) costs nothing.
    if (Flow.StartSkill(*skill, *this, Position() + Forward() * SkillCastAhead, _skillDis, _skillDir))
        UseMp(skill->MpUse);
}

bool HeroAi::CheckSkillDis(const HeroSkill& heroSkill, const RoleAiBase& targetAi) {
    const HeroSkillConfig* config = heroSkill.HeroSkillConfig();
    if (config == nullptr) return false;
    _tempConfig = &HeroRow<AttackConfig>(config->AttackConfig);
    // Measures between the edges of the two bodies: centres 6 apart with sizes 0.5 and 1 leave
    // 4.5, which is within a reach of 5. A gap equal to the reach is too far.
    return glm::length(targetAi.Position() - Position()) - (targetAi.Size + Size) < _tempConfig->AttackDis;
}

void HeroAi::CheckCanUseSkill() {
    CanUseHeroSkills.clear();
    std::shared_ptr<RoleAiBase> target = Target();
    for (size_t i = 0; i < EquipedSkills.size(); ++i) {
        std::shared_ptr<HeroSkill> skill = EquipedSkills[i];
        // Mana and cooldown are asked first, the distance after. Without a target no skill passes,
        // so the list ends up empty.
        if (!skill || !Flow.CanUseSkill || !Flow.CanUseSkill(*skill, MP.CurrentVal)) continue;
        if (target && CheckSkillDis(*skill, *target)) CanUseHeroSkills.push_back(skill);
    }
}

void HeroAi::ResetSkillInterval() {
    CurrentIntervalTimer = HeroSkillServices::Instance().MaxSkillInterval;
    CheckedAutoUseSkill = true;
}

// The roll
// ---------------------------------------------------------------------------------------------------

void HeroAi::InputRollEvent(engine::Vec3 dir) {
    // _isWaitToRoll covers the roll and the pause after it, so a new roll is refused until both
    // are over.
    auto animator = Animator();
    if (_isWaitToRoll || (ControlState && ControlState->InInRoll()) || LosingControl() || _isInPass ||
        (animator && animator->IsInHit()) || !BattleServices::Instance().IsInFight)
        return;
    // Tested before anything is changed: the buff's end action is what switches collisions and
    // movement back on, so a roll without the buff would never finish.
    if (!RoleAiBase::Buffs().IntervalTime) {
        LogHelper::LogWarning("the hero cannot roll before its timed buffs are installed");
        return;
    }
    _isWaitToRoll = true;
    if (animator) animator->PlayRoll();
    if (Transform && glm::dot(dir, dir) > 0)
        Transform->SetRotation(engine::LookRotation(glm::normalize(dir)));
    if (RoleMove) RoleMove->StopMove();
    CanShowMoveParticle(true);
    // This switches off collisions for the whole role layer, not just for the hero. The flag
    // records that it must be undone, by EndRoll or by CutRollShort.
    engine::PhysicsWorld::Get().IgnoreLayerCollision(RoleLayer, RoleLayer, true);
    _rollCollisionsOff = true;
    _targetValue = FreeTarget;
    std::weak_ptr<HeroAi> weak = Weak();
    // The three actions set the Roll state, move the hero and finish the roll. The buff is kept in
    // _rollBuff so that CutRollShort can remove it early.
    _rollBuff = RoleAiBase::Buffs().IntervalTime(
        0, RollTime,
        [weak] {
            if (auto hero = weak.lock(); hero && hero->ControlState)
                hero->ControlState->AddState(ControlStateEnum::Roll);
        },
        [weak] {
            auto hero = weak.lock();
            if (!hero || !hero->RoleMove) return;
            // Distance is speed times frame time: at speed 10 a frame of 0.02 seconds moves 0.2
            // units, about 4 over the whole roll. Forward is read anew at each step, so a turn
            // during the roll bends its path.
            hero->RoleMove->MovePos(hero->Forward() * engine::Time::DeltaTime() * hero->GetRollSpeed());
            if (engine::GameObject* smoke = hero->MoveParticleObj.Get())
                smoke->GetTransform().SetPosition(hero->Position());
        },
        [weak] {
            if (auto hero = weak.lock()) hero->EndRoll();
        });
    AddBuff(_rollBuff, "IntervalTimeBuff");
}

void HeroAi::RestoreRollCollisions() {
    // Does nothing unless a roll switched collisions off, so repeated calls are harmless.
    if (!_rollCollisionsOff) return;
    engine::PhysicsWorld::Get().IgnoreLayerCollision(RoleLayer, RoleLayer, false);
    _rollCollisionsOff = false;
}

void HeroAi::CutRollShort() {
    // Passing false skips the end action, so EndRoll does not run: no pause is started and the
    // wait flag is cleared right here.
    if (_rollBuff && BuffFactory) BuffFactory->RemoveBuff(*_rollBuff, false);
    _rollBuff.reset();
    RestoreRollCollisions();
    if (ControlState && ControlState->InInRoll()) ControlState->RemoveState(ControlStateEnum::Roll);
    _isWaitToRoll = false;
}

void HeroAi::EndRoll() {
    _rollBuff.reset();
    if (RoleMove) RoleMove->StartMove();
    RestoreRollCollisions();
    if (ControlState) ControlState->RemoveState(ControlStateEnum::Roll);
    CanShowMoveParticle(false);
    std::weak_ptr<HeroAi> weak = Weak();
    if (!RoleAiBase::Buffs().IntervalTime) return;
    // The pause counts from the end of the roll: with a RollInterval of 1, rolls can start 1.4
    // seconds apart at the soonest. The wait flag falls when this second buff ends.
    AddBuff(RoleAiBase::Buffs().IntervalTime(0, Config().RollInterval, {}, {},
                                             [weak] {
                                                 if (auto hero = weak.lock()) hero->_isWaitToRoll = false;
                                             }),
            "IntervalTimeBuff");
}

// Takes the pointer by value, so the roll's own _rollBuff stays set after the call.
void HeroAi::AddBuff(std::shared_ptr<BuffBase> buff, const char* kind) {
    AddMadeBuff(std::move(buff), kind);
}

}  // namespace game
