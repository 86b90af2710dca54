/*
 * Runs one hero skill from readiness check through cast to cooldown. The constructor copies cost
 * and cooldown out of the attack row, CanUseSKill gates a cast, StartSkill delegates it to
 * HeroSkillServices, and Update counts the cooldown down until finishCD makes the slot ready
 * again.
 */
#include "game/combat/HeroSkill.h"

#include "engine/core/Runtime.h"
#include "game/actors/hero/HeroAi.h"
#include "game/actors/hero/HeroServices.h"
#include "game/battle/HeroSkillServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/combat/skills/SkillStartValue.h"
#include "game/config/AttackTables.h"
#include "game/config/ConfigService.h"
#include "game/config/SkillTables.h"
#include "game/frame/media/AudioServices.h"

namespace game {

HeroSkill::HeroSkill(const game::HeroSkillSaveData& heroSkillSaveData) : _record(heroSkillSaveData) {
    const auto* config = HeroSkillConfig();
    if (config == nullptr) return;
    const auto* attack = ConfigService::sharedInstance().TryGet<AttackConfig>(config->AttackConfig);
    if (attack == nullptr) return;
    MpUse = attack->UseMp;
    // A new slot is ready at once: IsCDing stays false and the clock shows a full cooldown.
    CurrentCDTime = MaxCDTime = attack->CD;
}

game::HeroSkillSaveData& HeroSkill::HeroSkillSaveData() {
    // Looked up each time: the save's dictionary moves its entries when a skill is added.
    auto& saved = PlayerDataServices::Instance().HeroSkillSaveDatas.Get();
    // The reference may point into the save, so fetch it again after a skill is added instead of
    // holding on to it.
    if (saved.Contains(_record.Id)) return saved.At(_record.Id);
    return _record;
}

const game::HeroSkillSaveData& HeroSkill::HeroSkillSaveData() const {
    return const_cast<HeroSkill&>(*this).HeroSkillSaveData();
}

const game::HeroSkillConfig* HeroSkill::HeroSkillConfig() const {
    return ConfigService::sharedInstance().TryGet<game::HeroSkillConfig>(_record.Id);
}

bool HeroSkill::StartSkill(const std::shared_ptr<RoleAiBase>& parent, engine::Vec3 startPos, float dis,
                           engine::Vec3 dir) {
    SkillStartValue skillStartValue(startPos, dir, dis);
    if (!HeroSkillServices::Instance().StartHeroSkill(parent, *this, skillStartValue)) return false;
    // In the same frame as the objects; a refused cast stays silent.
    if (const auto* config = HeroSkillConfig()) AudioServices::Instance().PlaySound(config->Sound, startPos);
    return true;
}

void HeroSkill::Update() {
    if (!IsCDing) return;
    if (CurrentCDTime > 0) CurrentCDTime -= engine::Time::DeltaTime();
    // The check follows the subtraction, so cooling ends in the frame the time runs out; a
    // cooldown of 0 ends on the first Update.
    if (CurrentCDTime <= 0) finishCD();
}

bool HeroSkill::CanUseSKill() const {
    if (IsCDing) return false;
    auto hero = HeroServices::Instance().GetMyHero();
    // Mana equal to the cost is enough.
    return hero != nullptr && MpUse <= hero->MP.CurrentVal;
}

void HeroSkill::finishCD() {
    IsCDing = false;
    // Refilled here so that the next cooling counts down from the full time.
    CurrentCDTime = MaxCDTime;
}

}  // namespace game
