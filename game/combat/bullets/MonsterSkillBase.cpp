/*
 * Runs the life of a monster shot: Init binds it to its shooter, table rows and pooled model, and
 * Update then takes it through delay, movement, hit search and end test. A collider that passes
 * the search goes through CheckHitTarget to HitTarget, which deals the attack and, if it lands,
 * the follow-up hurts. Subclasses change single steps by overriding them, while IntervalTimeSkill
 * wraps the whole step in two timers. HitOnceIndentify links the parts: it stops repeat strikes,
 * counts towards HitNum and is emptied to allow a new round.
 */
#include "game/combat/bullets/MonsterSkillBase.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/actors/RoleAiBase.h"
#include "game/combat/ColliderFindServices.h"
#include "game/config/AttackTables.h"
#include "game/config/ConfigService.h"
#include "game/frame/MathHelper.h"
#include "game/frame/TagAndLayerHelper.h"
#include "game/frame/assets/ResourcesService.h"
#include "game/frame/media/ParticleService.h"

namespace game {

void MonsterSkillBase::Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel,
                            int /*elementType*/, const game::AttackConfig& attackConfig,
                            const std::string& modelName, const std::string& modelAb,
                            const SkillStartValue& skillStartValue) {
    const ConfigService& configs = ConfigService::sharedInstance();
    Parent = parent;
    SkillId = skillId;
    SkillLevel = skillLevel;
    AttackConfig = &attackConfig;
    HurtConfig = configs.TryGet<game::HurtConfig>(attackConfig.HurtConfigId);
    // Without the service or the model, Transform stays null: Position gives the origin and
    // CheckHit does nothing, but the timers and the end test still run.
    if (ResourcesService* resources = ResourcesService::Instance()) {
        GO = resources->GetObjFromBundlePool(modelName, modelAb, GetStartPos(skillStartValue));
        if (GO) Transform = GO->GetTransform();
    }
    // An id of -1 means the shot has no hit area, and IsCheckHit then refuses every search.
    ColliderFindConfig = attackConfig.ColliderFind == -1
                             ? nullptr
                             : configs.TryGet<game::ColliderFindConfig>(attackConfig.ColliderFind);
    ForceTime = attackConfig.ForceTime;
    CanAttackTagList = parent->CanAttackTagList;
    HitOnceIndentify.clear();
    // Only the first entry is a follow-up hurt; PoisonPoolBulletSkill reads the second one as an
    // attack id. It is appended, so a second Init on the same object would apply the hurt twice.
    if (!attackConfig.EndHurtConfigId.empty()) EndHurtIds.push_back(attackConfig.EndHurtConfigId.front());
    ActiveState = 1;
}

void MonsterSkillBase::InitHurt() {
    HurtTypes.clear();
    Hurts.clear();
    if (HurtConfig == nullptr) return;
    HurtTypes = HurtConfig->ElementType;
    Hurts = HurtConfig->Atk;
}

void MonsterSkillBase::Update() {
    if (!IsActive()) return;
    ForceTime -= engine::Time::DeltaTime() * GetAiTimeScale();
    // Fires once, in the frame the delay runs out, or in the first update when the row has none.
    // Hits are allowed from that same frame.
    if (!_isForceEnd && ForceTime <= 0) {
        OnForceEnd();
        _isForceEnd = true;
    }
    // The order matters: clearing before the search lets a new interval strike at once, moving
    // first searches at the new place, and the end test comes last so that it sees a strike made
    // in this frame.
    ClearHitOnce();
    Move();
    CheckHit();
    CheckEnd();
}

bool MonsterSkillBase::IsCheckHit() {
    // Without a hurt row the limit is 0, so the shot never strikes.
    const int hitNum = HurtConfig != nullptr ? HurtConfig->HitNum : 0;
    return ForceTime <= 0 && static_cast<int>(HitOnceIndentify.size()) < hitNum &&
           ColliderFindConfig != nullptr;
}

bool MonsterSkillBase::IsTargetHitted(int identify) const {
    return std::find(HitOnceIndentify.begin(), HitOnceIndentify.end(), identify) != HitOnceIndentify.end();
}

void MonsterSkillBase::ClearHitOnce() {
    if (IsClearHitOnce()) HitOnceIndentify.clear();
}

void MonsterSkillBase::CheckHit() {
    if (!IsCheckHit() || !Transform) return;
    const int mask = ColliderFindServices::RoleLayers() |
                     static_cast<int>(TagAndLayerHelper::OpenLayer(TagAndLayerHelper::HeroSkill));
    for (const auto& collider :
         ColliderFindServices::Instance().FindCollidersByConfig(ColliderFindConfig, *Transform, mask, 1)) {
        // Asked again for each collider because every strike fills the list: with a HitNum of 1
        // and two roles in the area, the second is left alone.
        if (!IsCheckHit()) break;
        if (collider) CheckHitTarget(*collider);
    }
}

void MonsterSkillBase::CheckHitTarget(engine::Collider& collider) {
    for (const std::string& tag : CanAttackTagList) {
        if (!collider.Owner().CompareTag(tag)) continue;
        auto* link = collider.Owner().GetComponentInParent<AiMonoBase>();
        std::shared_ptr<RoleAiBase> role = link != nullptr ? link->GetParent() : nullptr;
        if (role && !IsTargetHitted(role->Identify) && role->IsActive()) {
            HitTarget(role);
            // Set whatever HitTarget returns, so a bullet that cannot pass through ends even on an
            // attack that did not land.
            IsHit = true;
        }
        // The first matching tag settles the collider, whether or not a role was struck.
        return;
    }
}

bool MonsterSkillBase::HitTarget(const std::shared_ptr<RoleAiBase>& ai) {
    // Noted before the attack is dealt, so one that does not land still uses up this role's turn
    // and counts towards HitNum.
    HitOnceIndentify.push_back(ai->Identify);
    const engine::Vec3 direction = MathHelper::ToNoY(Position() - ai->Position());
    const ControlData control = AttackConfigCategory::GetControlData(*AttackConfig, direction);
    const bool isHit =
        ai->BeAttack(Parent, control, HurtTypes, Hurts, AttackConfig->HitEffect, AttackConfig->ABName, 1);
    EndHurtBuff(ai, isHit);
    return isHit;
}

void MonsterSkillBase::EndHurtBuff(const std::shared_ptr<RoleAiBase>& ai, bool isHit) {
    if (EndHurtIds.empty() || !isHit) return;
    for (int id : EndHurtIds) {
        if (id == -1) continue;
        const auto* row = ConfigService::sharedInstance().TryGet<game::HurtConfig>(id);
        if (row == nullptr) continue;
        // Read from the shooter at the moment of the strike, so changes to its attack since the
        // shot began count.
        const ElementValue hurt = Parent->Attack.GetUseAttack(row->ElementType);
        // Type 1 is handed over as a repeating hurt with a looping effect, which stays
        // default-made when the row names none; other types are dealt as a single hurt.
        if (row->HurtType == 1) {
            ParticleService::Effect effect;
            if (!row->Effect.empty())
                effect = ParticleService::Instance().ShowLoopParticle(
                    row->Effect, row->ABName, engine::Vec3(0), engine::Vec3(0), 1, true);
            ai->HitIntervalHurt(*row, effect, hurt, row->ElementType, row->Atk);
        } else {
            ai->HitHurt(*row, hurt, row->ElementType, row->Atk);
        }
    }
}

void MonsterSkillBase::CheckEnd() {
    // Only marks the shot; MonsterShotServices::Update recycles it right after this step.
    if (IsEnd()) IsRecycle = true;
}

engine::Vec3 MonsterSkillBase::Position() const {
    return Transform ? Transform->Position() : engine::Vec3(0);
}

// Interval skills ------------------------------------------------------------------------------------------

void IntervalTimeSkill::Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel,
                             int elementType, const game::AttackConfig& attackConfig,
                             const std::string& modelName, const std::string& modelAb,
                             const SkillStartValue& skillStartValue) {
    MonsterSkillBase::Init(parent, skillId, skillLevel, elementType, attackConfig, modelName, modelAb,
                           skillStartValue);
    Durtion = attackConfig.Durtion;
    // Interval is still 0 in a new shot, so this changes nothing yet; the first update takes it
    // below 0 and then loads the row's interval.
    ResetInterval();
}

// The timer must drop before the base step and be refilled after it, since IsClearHitOnce looks
// for a value below 0 in between. With an interval of 0.5 and ticks of 0.2 it goes 0.3, 0.1, -0.1:
// the third update clears the list, strikes again and refills to 0.5, dropping the overshoot.
void IntervalTimeSkill::Update() {
    UpdateTime();
    MonsterSkillBase::Update();
    ResetInterval();
}

void IntervalTimeSkill::UpdateTime() {
    const float tick = engine::Time::DeltaTime() * GetAiTimeScale();
    Interval -= tick;
    // Runs during the start delay as well: a Durtion of 5 with a ForceTime of 1 leaves about 4
    // seconds of strikes.
    Durtion -= tick;
}

void IntervalTimeSkill::ResetInterval() {
    // A row interval of 0 falls below 0 again on the next tick, so roles can then be struck in
    // every update.
    if (Interval < 0) Interval = AttackConfig->Interval;
}

}  // namespace game
