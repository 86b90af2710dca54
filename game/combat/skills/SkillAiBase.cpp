/*
 * Carries a skill object from its attack row to its end flag. Init or InitWithoutModel loads the
 * rows, InitHurt fills the damage lists, and each Update then counts down the start delay, moves,
 * searches the hit area and tests for the end. Skill objects found there lead to mutual reactions
 * that may combine the two; roles with an attackable tag go through HitTarget and StrikeRole to
 * the follow-up hurts and the thunder chain. HitOnceIndentify both bars repeat strikes and counts
 * against HitNum. InitHurt has to run before the first strike, which reads the damage lists and
 * SkillHurtTag.
 */
#include "game/combat/skills/SkillAiBase.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/actors/ControlState.h"
#include "game/actors/RoleAiBase.h"
#include "game/actors/hero/HeroServices.h"
#include "game/actors/monster/MonsterServices.h"
#include "game/battle/HeroSkillServices.h"
#include "game/combat/ColliderFindServices.h"
#include "game/combat/skills/SkillEffectSwitch.h"
#include "game/combat/skills/SkillMonoBase.h"
#include "game/config/AttackTables.h"
#include "game/config/ConfigService.h"
#include "game/frame/MathHelper.h"
#include "game/frame/TagAndLayerHelper.h"
#include "game/frame/assets/ResourcesService.h"
#include "game/frame/media/ParticleService.h"
#include "game/frame/save/ElementType.h"

namespace game {

namespace {
/// The role behind a collider: the owner its model links back to, or null once that role is gone.
std::shared_ptr<RoleAiBase> RoleOf(const engine::Collider& collider) {
    auto* link = collider.Owner().GetComponentInParent<AiMonoBase>();
    return link != nullptr ? link->GetParent() : nullptr;
}
}  // namespace

// Start
// -----------------------------------------------------------------------------------------------------------

void SkillAiBase::Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel,
                       int elementType, const game::AttackConfig& attackConfig, const std::string& modelName,
                       const std::string& modelAb, const SkillStartValue& skillStartValue, int /*index*/) {
    const ConfigService& configs = ConfigService::sharedInstance();
    Parent = parent;
    SkillId = skillId;
    SkillLevel = skillLevel;
    AttackConfig = &attackConfig;
    HurtConfig = configs.TryGet<game::HurtConfig>(attackConfig.HurtConfigId);
    if (ResourcesService* resources = ResourcesService::Instance()) {
        // GetStartPos is virtual and runs here before Transform is assigned and the hit area is
        // looked up, so an override can rely on Parent and the rows but not yet on the model.
        GO = resources->GetObjFromBundlePool(modelName, modelAb, GetStartPos(skillStartValue));
        if (GO) Transform = GO->GetTransform();
    }
    // With -1 the pointer is null, which makes GetColliders return nothing and IsCheckHit answer
    // false: the object then strikes no role through its area.
    ColliderFindConfig = attackConfig.ColliderFind == -1
                             ? nullptr
                             : configs.TryGet<game::ColliderFindConfig>(attackConfig.ColliderFind);
    ForceTime = attackConfig.ForceTime;
    CanAttackTagList = parent ? parent->CanAttackTagList : std::vector<std::string>{};
    HitOnceIndentify.clear();
    if (GO) {
        auto* link = GO->GetComponent<SkillMonoBase>();
        // A pooled model can still carry the link from an earlier use, so that one is looked for
        // first and pointed at this object. shared_from_this needs an owning shared_ptr, so Init
        // cannot be called from a constructor.
        if (link == nullptr) link = &GO->AddComponent<SkillMonoBase>();
        link->Init(shared_from_this());
    }
    if (GO) {
        if (auto* looks = GO->GetComponent<SkillEffectSwitch>())
            looks->InitData(static_cast<game::ElementType>(elementType));
    }
    // Every attack row lists at least one follow-up hurt (-1 for none): an empty list is a broken row.
    EndHurtIds.push_back(attackConfig.EndHurtConfigId.at(0));
    // Set last: at(0) throws on an empty list, and the object is then not marked active by this
    // call.
    ActiveState = 1;
}

// ForceTime is not taken from the row here. On a new object it is 0, so the first Update already
// treats the delay as over and calls OnForceEnd. Unless a kind sets Transform itself, the base
// search finds no colliders and Position gives the origin.
void SkillAiBase::InitWithoutModel(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel,
                                   const game::AttackConfig& attackConfig) {
    const ConfigService& configs = ConfigService::sharedInstance();
    AttackConfig = &attackConfig;
    Parent = parent;
    HurtConfig = configs.TryGet<game::HurtConfig>(attackConfig.HurtConfigId);
    SkillId = skillId;
    SkillLevel = skillLevel;
    ColliderFindConfig = attackConfig.ColliderFind == -1
                             ? nullptr
                             : configs.TryGet<game::ColliderFindConfig>(attackConfig.ColliderFind);
    CanAttackTagList = parent ? parent->CanAttackTagList : std::vector<std::string>{};
    EndHurtIds.push_back(attackConfig.EndHurtConfigId.at(0));
    ActiveState = 1;
}

// Both lists are emptied first, so a second call replaces the factors instead of adding to them,
// and also drops whatever CombineSuccess merged in. Without a hurt row they stay empty.
void SkillAiBase::InitHurt(int hurtTag) {
    SkillHurtTag = hurtTag;
    HurtTypes.clear();
    Hurts.clear();
    if (HurtConfig == nullptr) return;
    if (hurtTag == 1) {
        HurtTypes = HurtConfig->ElementType;
        Hurts = HurtConfig->Atk;
    } else {
        HeroSkillServices::GetHeroHurt(*HurtConfig, SkillId, SkillLevel, HurtTypes, Hurts);
    }
}

// Step
// ------------------------------------------------------------------------------------------------------------

void SkillAiBase::Update() {
    if (!IsActive()) return;
    // The delay runs on the object's own time scale. With 0.05 s of delay and steps of 0.02 s the
    // value goes 0.03, 0.01, -0.01, so OnForceEnd comes in the third step, and that same step may
    // already strike.
    ForceTime -= engine::Time::DeltaTime() * GetAiTimeScale();
    // The flag keeps OnForceEnd to one call even when a kind loads ForceTime again as a timer.
    // Such a reload still closes both hit checks until the value is back at 0 or below.
    if (!_isForceEnd && ForceTime <= 0) {
        OnForceEnd();
        _isForceEnd = true;
    }
    // The order matters: clearing first lets roles struck earlier be hit again in this very step,
    // and moving before the check makes the search use the new position.
    ClearHitOnce();
    Move();
    CheckHit();
    CheckEnd();
}

bool SkillAiBase::IsCheckHit() {
    const int hitNum = HurtConfig != nullptr ? HurtConfig->HitNum : 0;
    // The size of the struck list is the budget. With HitNum 3 a fourth role is refused until
    // ClearHitOnce empties the list; without a hurt row the limit is 0 and nothing is struck.
    return ForceTime <= 0 && static_cast<int>(HitOnceIndentify.size()) < hitNum &&
           ColliderFindConfig != nullptr;
}

bool SkillAiBase::IsTargetHitted(int identify) const {
    return std::find(HitOnceIndentify.begin(), HitOnceIndentify.end(), identify) != HitOnceIndentify.end();
}

void SkillAiBase::ClearHitOnce() {
    if (IsClearHitOnce()) HitOnceIndentify.clear();
}

void SkillAiBase::CheckEnd() {
    // Only raises the flag; the object is not recycled here, so the rest of the step can still use
    // it.
    if (IsEnd()) IsRecycle = true;
}

// Once IsCombineOther is set, this object neither looks for other skills nor is accepted by
// theirs, since CheckHitOtherSkill asks the same question of both sides.
bool SkillAiBase::IsCheckOtherSkill() {
    return ForceTime <= 0 && !IsCombineOther;
}

engine::Vec3 SkillAiBase::Position() const {
    return Transform ? Transform->Position() : engine::Vec3(0);
}

bool SkillAiBase::IsCasterPresent() const {
    return Parent && Parent->GO && Parent->Transform;
}

// Hits
// ------------------------------------------------------------------------------------------------------------

SkillAiBase::Colliders SkillAiBase::GetColliders() {
    if (ColliderFindConfig == nullptr || !Transform) return {};
    const int mask = ColliderFindServices::RoleLayers() |
                     static_cast<int>(TagAndLayerHelper::OpenLayer(TagAndLayerHelper::HeroSkill));
    return ColliderFindServices::Instance().FindCollidersByConfig(ColliderFindConfig, *Transform, mask, 1);
}

void SkillAiBase::CheckHit() {
    // Skips the area search when neither check could use its result.
    if (!IsCheckOtherSkill() && !IsCheckHit()) return;
    for (const auto& handle : GetColliders()) {
        // A strike may destroy what a later collider belongs to; a dead handle is passed over.
        if (IsCheckOtherSkill()) {
            if (engine::Collider* collider = handle.Get()) CheckHitOtherSkill(*collider);
        }
        // Both conditions are asked again for each collider, because a strike can use up HitNum
        // and a reaction can set IsCombineOther in the middle of the loop. The handle is resolved
        // anew since the reaction above may have destroyed its collider.
        if (IsCheckHit()) {
            if (engine::Collider* collider = handle.Get()) CheckHitTarget(*collider);
        }
    }
}

void SkillAiBase::CheckHitOtherSkill(engine::Collider& collider) {
    if (!collider.Owner().CompareTag(TagAndLayerHelper::HeroSkillTag)) return;
    auto* link = collider.Owner().GetComponentInParent<SkillMonoBase>();
    std::shared_ptr<SkillAiBase> other = link != nullptr ? link->Parent() : nullptr;
    // The Identify test keeps the object from reacting to its own collider, which lies on the
    // searched skill layer too.
    if (!other || !other->IsActive() || other->Identify == Identify || !other->IsCheckOtherSkill()) return;
    // Both sides react in one go, the other one first. The second call is made without asking
    // IsCheckOtherSkill again, so this object still gets its reaction after the other has closed
    // itself to combinations.
    other->HitOtherSkill(*this);
    HitOtherSkill(*other);
}

void SkillAiBase::CheckHitTarget(engine::Collider& collider) {
    for (const std::string& tag : CanAttackTagList) {
        if (!collider.Owner().CompareTag(tag)) continue;
        std::shared_ptr<RoleAiBase> role = RoleOf(collider);
        if (role && !IsTargetHitted(role->Identify) && role->IsActive()) {
            HitTarget(role, collider);
            // Set for an attempted strike, whatever HitTarget answers; the landed result only
            // steers the follow-up hurts.
            IsHit = true;
        }
        // The first matching tag settles the collider, so a role carrying one tag is not tried
        // again under another.
        return;
    }
}

bool SkillAiBase::HitTarget(const std::shared_ptr<RoleAiBase>& ai, engine::Collider& /*collider*/) {
    return StrikeRole(ai);
}

bool SkillAiBase::StrikeRole(const std::shared_ptr<RoleAiBase>& ai) {
    // Recorded before the attack and regardless of its outcome, so a strike that does not land
    // still uses one of the HitNum places and is not retried until the list is cleared.
    HitOnceIndentify.push_back(ai->Identify);
    // Points from the role towards the skill object, not along the flight.
    const engine::Vec3 direction = MathHelper::ToNoY(Position() - ai->Position());
    const ControlData control = AttackConfigCategory::GetControlData(*AttackConfig, direction);
    const bool isHit =
        ai->BeAttack(Parent, control, HurtTypes, Hurts, AttackConfig->HitEffect, AttackConfig->ABName, 1);
    EndHurtBuff(ai, isHit);
    return isHit;
}

void SkillAiBase::EndHurtBuff(const std::shared_ptr<RoleAiBase>& ai, bool isHit) {
    if (EndHurtIds.empty() || !isHit || !IsCasterPresent()) return;
    // Going by index with a copied id keeps the loop valid if EndHurtIds grows meanwhile, as
    // TakeThunder makes it do.
    for (size_t i = 0; i < EndHurtIds.size(); ++i) {
        const int id = EndHurtIds[i];
        if (id == -1) continue;
        const auto* row = ConfigService::sharedInstance().TryGet<game::HurtConfig>(id);
        if (row == nullptr) continue;
        std::vector<int> types;
        std::vector<float> factors;
        if (SkillHurtTag != 0) {
            types = row->ElementType;
            factors = row->Atk;
        } else {
            HeroSkillServices::GetHeroHurt(*row, SkillId, SkillLevel, types, factors);
        }
        // The mark must be on the role before this hurt lands: a role marked by this very hurt starts no
        // chain.
        if (id == ThunderMarkHurt && ai->ControlState && ai->ControlState->IsThunder()) Thunder(ai, true);
        const ElementValue damage = Parent->Attack.GetUseAttack(types);
        if (row->HurtType == 1) {
            // The burn that takes the flames parents them to the role and returns them when it ends; they are
            // made at the origin only for the moment until it does, and not at all when no burn can take
            // them.
            ParticleService::Effect effect;
            const bool burnTakesEffect = RoleAiBase::Buffs().Burning && ai->BuffFactory;
            if (!row->Effect.empty() && burnTakesEffect)
                effect = ParticleService::Instance().ShowLoopParticle(
                    row->Effect, row->ABName, engine::Vec3(0), engine::Vec3(0), 1, true);
            ai->HitIntervalHurt(*row, effect, damage, types, factors);
        } else {
            // An instant hurt has no buff to carry a looping effect, so none is made for it.
            ai->HitHurt(*row, damage, types, factors);
        }
    }
}

// Thunder, explosions, looks
// ------------------------------------------------------------------------------------------------------------

void SkillAiBase::Thunder(const std::shared_ptr<RoleAiBase>& ai, bool isFirst) {
    // Looked up on first use and kept for later chains of this object.
    if (_thunderHurtConfig == nullptr)
        _thunderHurtConfig = ConfigService::sharedInstance().TryGet<game::HurtConfig>(ThunderChainHurt);
    if (_thunderHurtConfig == nullptr || !ai || !IsCasterPresent()) return;
    // The starting role is listed at once so that the chain cannot jump back to it. Recursive
    // calls pass false and go on with the same list, which both searches receive.
    if (isFirst) ThunderIdentify = {ai->Identify};
    std::vector<std::shared_ptr<RoleAiBase>> candidates;
    const engine::Vec3 pos = MathHelper::ToNoY(ai->Position());
    // The reach is given squared: 200 means a jump of about 14.1 units. Monsters and heroes are
    // gathered into one candidate list.
    MonsterServices::Instance().FindThunderMonsters(pos, ThunderChainDisSqr, candidates, ThunderIdentify);
    HeroServices::Instance().FindThunderHeros(pos, ThunderChainDisSqr, candidates, ThunderIdentify);
    const engine::Vec3 lift(0, ThunderRayHeight, 0);
    for (size_t i = 0; i < candidates.size(); ++i) {
        std::shared_ptr<RoleAiBase> candidate = candidates[i];
        const ElementValue damage = Parent->Attack.GetUseAttack(*_thunderHurtConfig);
        // Chain damage goes straight to BeAttack, past StrikeRole, so it uses no HitNum place and
        // brings no follow-up hurts.
        candidate->BeAttack(damage, _thunderHurtConfig->ElementType, _thunderHurtConfig->Atk, 1);
        if (ai->Transform && candidate->Transform)
            HeroSkillServices::Instance().ShowRay({}, ai->Transform, lift, candidate->Transform, lift,
                                                  ThunderRayTime);
        // Follows this candidate's own neighbours to the end before the next candidate is handled;
        // each level has its own candidate list.
        Thunder(candidate, false);
    }
}

void SkillAiBase::BoomHurt() {
    if (ColliderFindConfig == nullptr || HurtConfig == nullptr || !Transform || !IsCasterPresent()) return;
    const auto colliders = ColliderFindServices::Instance().FindCollidersByConfig(
        ColliderFindConfig, *Transform, ColliderFindServices::RoleLayers(), 1);
    // The explosion has its own count up to HitNum and neither reads nor fills HitOnceIndentify,
    // so earlier strikes do not reduce it.
    int count = 0;
    for (const auto& handle : colliders) {
        engine::Collider* collider = handle.Get();
        if (collider == nullptr) continue;
        for (const std::string& tag : CanAttackTagList) {
            if (!collider->Owner().CompareTag(tag)) continue;
            std::shared_ptr<RoleAiBase> role = RoleOf(*collider);
            if (role && role->IsActive() && count < HurtConfig->HitNum) {
                ++count;
                // One factor per entry of HurtTypes: two elements give {0.5, 0.5}. Hurts is left
                // out, so merged or level-scaled factors do not change the explosion.
                const std::vector<float> factors(HurtTypes.size(), BoomFactor);
                role->BeAttack(Parent->Attack.GetUseAttack(HurtTypes), HurtTypes, factors, 1);
                break;
            }
        }
    }
}

void SkillAiBase::SkillSwitch(int elementType) {
    if (!GO) return;
    if (auto* looks = GO->GetComponent<SkillEffectSwitch>())
        looks->StartTweenData(static_cast<game::ElementType>(elementType));
}

void SkillAiBase::Recycle() {
    if (GO) {
        // Blends must stop while GO still leads to the model; the base call afterwards gives the
        // model back.
        if (auto* looks = GO->GetComponent<SkillEffectSwitch>()) looks->StopTweens();
    }
    AiBase::Recycle();
}

void SkillAiBase::TakeThunder() {
    // Appended behind the row's own hurt, so EndHurtBuff deals both on later landed strikes.
    EndHurtIds.push_back(ThunderMarkHurt);
    SkillSwitch(static_cast<int>(ElementType::Lei));
    IsCombineOther = true;
}

void SkillAiBase::TakeFire(SkillAiBase& fire) {
    IsCombineOther = true;
    SkillSwitch(static_cast<int>(ElementType::Huo));
    CombineSuccess(fire);
}

// The other skill's row, id and level choose what is merged, while the lists changed are this
// object's. Strikes already dealt keep their damage; later ones use the merged lists.
void SkillAiBase::CombineSuccess(SkillAiBase& otherSkill) {
    if (otherSkill.HurtConfig == nullptr) return;
    HeroSkillServices::GetHeroCombineHurt(*otherSkill.HurtConfig, otherSkill.SkillId, otherSkill.SkillLevel,
                                          HurtTypes, Hurts);
}

}  // namespace game
