/*
 * Fills the function slots through which heroes, monsters, skills and indicators reach services
 * they do not call themselves. Each slot gets a small lambda that captures nothing and looks its
 * service up when it runs, so installing does not touch the services' battle state, and installing
 * again merely replaces the slots. Monster steps go through MonsterHooks, hero steps through
 * HeroAi::Flow, and indicator steps through IndicatorServices::Flow. Bars, damage numbers and head
 * tips all end in UiBloodServices.
 */
#include "game/start/BattleHooks.h"

#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/actors/hero/HeroAi.h"
#include "game/actors/hero/HeroServices.h"
#include "game/actors/monster/MonsterAi.h"
#include "game/actors/monster/MonsterHooks.h"
#include "game/battle/HeroSkillServices.h"
#include "game/combat/ColliderFindServices.h"
#include "game/combat/HeroSkill.h"
#include "game/combat/TargetFindServices.h"
#include "game/combat/attacks/AttackBase.h"
#include "game/combat/buffs/MotionBuffs.h"
#include "game/combat/buffs/ShaderEffectBuff.h"
#include "game/combat/indicators/IndicatorServices.h"
#include "game/config/AttackTables.h"
#include "game/config/RoleTables.h"
#include "game/ui/HpBarCom.h"
#include "game/ui/UiBloodServices.h"

namespace game {
namespace {

/// A monster's bar as the monster steps it: the overlay's bar, held by handle because the UI owns it and
/// may take it back first.
class MonsterOverlayBar final : public MonsterHpBar {
public:
    explicit MonsterOverlayBar(MonsterBarCom& bar) : _bar(&bar) {}

    void Update(engine::Vec3 position, float hp, float ratio, bool isForce) override {
        // The handle gives null once the UI has taken the bar back, and the step then does
        // nothing.
        if (MonsterBarCom* bar = _bar.Get()) {
            bar->Update(position, hp, ratio, false);
            // This adapter only ever shows the bar. A ratio of 0.6 shows it, while a full ratio of
            // 1 without `isForce` leaves its visibility alone, which is how a bar can wait for the
            // first hurt.
            if (isForce || ratio < 1) bar->SetVisible(true);
        }
    }
    engine::Vec3 Centre() const override {
        const MonsterBarCom* bar = _bar.Get();
        // A bar that is gone reports the origin, so callers cannot tell it from a bar that really
        // stands there.
        if (bar == nullptr) return engine::Vec3(0);
        const engine::Vec2 at = bar->GetCenterPos();
        // The centre is a flat UI position; z is filled with 0 only to fit the Vec3 that the
        // interface returns.
        return {at.x, at.y, 0};
    }

private:
    engine::Handle<MonsterBarCom> _bar;
};

/// UI units a bar stands over the feet of a role whose model has no row: over a body of the hero's size.
constexpr float UnknownBarHigh = 200;

// Carries the role's Identify, by which HeroBar and the hide calls later name the role, along with
// the transform and the height for the bar.
BloodBarOwner OwnerOf(const RoleAiBase& role, float barHeight) {
    return BloodBarOwner{role.Identify, role.Transform, barHeight};
}

void InstallTargets() {
    // Monsters look for the heroes through the hero service.
    auto& heroes = TargetFindServices::Heroes();
    heroes.Closest = [](engine::Vec3 pos) -> std::shared_ptr<RoleAiBase> {
        return HeroServices::Instance().FindClosestHero(pos);
    };
    heroes.ClosestByDisSqr = [](engine::Vec3 pos, float disSqr) -> std::shared_ptr<RoleAiBase> {
        return HeroServices::Instance().FindClosestHeroByDisSqr(pos, disSqr);
    };
    // The hero looks for monsters, and finds what its blows reach, through the shared finders.
    HeroAi::Flow.FindClosestTarget = [](engine::Vec3 pos, const std::vector<std::string>& tags) {
        return TargetFindServices::Instance().FindClosestTarget(pos, tags);
    };
    // The finder returns handles, and colliders that have died are dropped here. The caller gets
    // raw pointers, which it should use at once and not keep over frames, since nothing in the
    // list keeps a collider alive.
    HeroAi::Flow.FindColliders = [](const ColliderFindConfig& area, engine::Transform& origin,
                                    uint32_t layers) {
        std::vector<engine::Collider*> found;
        for (const auto& collider : ColliderFindServices::Instance().FindCollidersByConfig(
                 &area, origin, static_cast<int>(layers), 1))
            if (engine::Collider* alive = collider.Get()) found.push_back(alive);
        return found;
    };
    IndicatorServices::Flow.MyHero = []() -> std::shared_ptr<RoleAiBase> {
        return HeroServices::Instance().GetMyHero();
    };
}

void InstallMonsterHooks() {
    MonsterHooks& hooks = MonsterHooks::Instance();
    hooks.RecoverMpByKill = [](int identify, float mp) {
        HeroServices::Instance().RecoverMpByKill(identify, mp);
    };
    // The record carries the address of the attack's config and not a copy, so that config has to
    // outlive every use of the record.
    hooks.ShowWarningIndicator = [](AttackBase& attack, bool isSkill) {
        IndicatorServices::Instance().ShowWarningIndicator(
            WarningAttack{&attack.AttackConfig, attack.Identify, attack.Parent()}, isSkill);
    };
    hooks.HideWarningIndicator = [](int identify) {
        IndicatorServices::Instance().HideWarningIndicator(identify);
    };
    hooks.BulletChangeIdentify = [](int identify, const std::shared_ptr<AiBase>& bullet) {
        // The service takes the bullet by reference, so a null one has to be stopped before the
        // dereference.
        if (bullet) IndicatorServices::Instance().BulletChangeIdentify(identify, *bullet);
    };
    // Of the three callbacks the buff accepts, only the last is used: the first two are passed
    // empty. `endAct` arrives by value and is moved on, since this lambda has no further use for
    // it.
    hooks.CheckOnGround = [](RoleAiBase& role, float interval, MonsterHooks::Act endAct) {
        return std::make_shared<CheckOnGroundBuff>(role, interval, MonsterHooks::Act{}, MonsterHooks::Act{},
                                                   std::move(endAct));
    };
    hooks.ShaderEffectInitParam = [](engine::GameObject& model) { ShaderEffectBuff::InitParam(model); };

    // The monster receives an adapter of its own, while the bar inside stays the UI's. The null
    // result for a bar that was not made tells the monster that it has none to step.
    hooks.AddMonsterBar = [](MonsterAi& monster, bool hideUntilHurt) -> std::shared_ptr<MonsterHpBar> {
        const float high =
            monster.MonsterModelConfig ? monster.MonsterModelConfig->BloodBarHigh : UnknownBarHigh;
        MonsterBarCom* bar = UiBloodServices::Instance().AddMonsterBar(
            OwnerOf(monster, high), monster.HP.CurrentVal, monster.HP.Pro(), hideUntilHurt);
        if (bar == nullptr) return nullptr;
        return std::make_shared<MonsterOverlayBar>(*bar);
    };
    hooks.HideMonsterBar = [](int identify) { UiBloodServices::Instance().HideMonsterBar(identify); };
    // Only x and y are passed on, so the caller has to give a position in the overlay's flat
    // space, such as the one Centre returns.
    hooks.ShowHpNum = [](float hurt, int type, engine::Vec3 at) {
        UiBloodServices::Instance().ShowHpNum(hurt, type, at.x, at.y);
    };
    hooks.ShowHeadTip = [](int type, engine::Vec3 at) {
        UiBloodServices::Instance().ShowHeadTip(type, at.x, at.y);
    };
}

void InstallHeroBar() {
    HeroAi::Flow.AddHeroBar = [](HeroAi& hero) {
        const float high = hero.ModelConfig ? hero.ModelConfig->BloodBarHigh : UnknownBarHigh;
        UiBloodServices::Instance().AddHeroHpBar(OwnerOf(hero, high), hero.HP.CurrentVal, hero.HP.Pro(),
                                                 hero.MP.Pro());
    };
    // Unlike a monster, the hero holds no bar object: the bar is looked up by Identify on each
    // update. A missing bar or a missing transform skips the update.
    HeroAi::Flow.UpdateHeroBar = [](HeroAi& hero) {
        HeroBarCom* bar = UiBloodServices::Instance().HeroBar(hero.Identify);
        if (bar == nullptr || !hero.Transform) return;
        bar->Update(hero.Transform->Position(), hero.HP.CurrentVal, hero.HP.Pro(), hero.MP.Pro(), false);
    };
    HeroAi::Flow.HideHeroBar = [](int identify) { UiBloodServices::Instance().HideHeroBarCom(identify); };
    // The hero's numbers rise from the centre of its bar, so a hero without a bar shows none.
    HeroAi::Flow.ShowHpNum = [](HeroAi& hero, float hurt, int type) {
        if (HeroBarCom* bar = UiBloodServices::Instance().HeroBar(hero.Identify)) {
            const engine::Vec2 at = bar->GetCenterPos();
            UiBloodServices::Instance().ShowHpNum(hurt, type, at.x, at.y);
        }
    };
    HeroAi::Flow.ShowHeadTip = [](HeroAi& hero, int type) {
        if (HeroBarCom* bar = UiBloodServices::Instance().HeroBar(hero.Identify)) {
            const engine::Vec2 at = bar->GetCenterPos();
            UiBloodServices::Instance().ShowHeadTip(type, at.x, at.y);
        }
    };
    // The role's game object can be absent, and InitParam needs a real one to work on.
    HeroAi::Flow.ResetShader = [](RoleAiBase& role) {
        if (role.GO) ShaderEffectBuff::InitParam(*role.GO);
    };
}

/// The hero's skill slots: their cooldowns, whether they can be cast, and the skill being aimed.
void InstallHeroSkills() {
    HeroAi::Flow.UpdateSkill = [](HeroSkill& skill) { skill.Update(); };
    // A cost equal to the mana left is enough: a skill costing 30 can be cast with 30 but not with
    // 29. A skill that is cooling down is refused whatever the mana.
    HeroAi::Flow.CanUseSkill = [](const HeroSkill& skill, float mp) {
        return !skill.IsCDing && skill.MpUse <= mp;
    };
    HeroAi::Flow.StartSkill = [](HeroSkill& skill, HeroAi& hero, engine::Vec3 pos, float dis,
                                 engine::Vec3 dir) {
        // shared_from_this needs the hero to be owned by a shared_ptr already; otherwise it throws
        // std::bad_weak_ptr.
        return skill.StartSkill(hero.shared_from_this(), pos, dis, dir);
    };
    HeroAi::Flow.CurrentSkill = [] { return HeroSkillServices::Instance().CurrentSKill; };
    HeroAi::Flow.SetCurrentSkill = [](const std::shared_ptr<HeroSkill>& skill) {
        HeroSkillServices::Instance().SetCurrentSkill(skill);
    };
    HeroAi::Flow.CurrentSkillReach = [] {
        const AttackConfig* attack = HeroSkillServices::Instance().CurrentAttackConfig;
        // With no attack chosen the reach is 0, so callers need no null test of their own.
        return attack != nullptr ? attack->AttackDis : 0.0f;
    };
    HeroAi::Flow.ShowSkillIndicator = [](const std::shared_ptr<HeroSkill>& skill) {
        IndicatorServices::Instance().ShowSkillIndicator(skill);
    };
    HeroAi::Flow.HideSkillIndicator = [] { IndicatorServices::Instance().HideSkillIndicator(); };
    // The indicators write the current skill to the same service as the hero's own slot above, so
    // both sides see one choice.
    IndicatorServices::Flow.SetCurrentSkill = [](const std::shared_ptr<HeroSkill>& skill) {
        HeroSkillServices::Instance().SetCurrentSkill(skill);
    };
    IndicatorServices::Flow.CurrentAttackConfig = [] {
        return HeroSkillServices::Instance().CurrentAttackConfig;
    };
}

}  // namespace

void InstallBattleHooks() {
    InstallTargets();
    InstallMonsterHooks();
    InstallHeroBar();
    InstallHeroSkills();
}

}  // namespace game
