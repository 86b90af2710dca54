/*
 * Fills one skill cell from a skill slot and its config row. The parts are looked up once at
 * construction, and a part the package lacks is skipped by the setters.
 */
#include "game/screens/element/SkillCom.h"

#include "engine/ui/Controller.h"
#include "game/combat/HeroSkill.h"
#include "game/config/LanguageHelper.h"
#include "game/config/SkillTables.h"
#include "game/ui/MorvHelper.h"
#include "game/ui/WidgetFind.h"

namespace game {

void SkillCom::ConstructFromPackage() {
    engine::Container::ConstructFromPackage();
    Loader_Skill = engine::Handle<engine::Loader>(FindChildAs<engine::Loader>(this, "Loader_Skill"));
    Text_StrengthLevel =
        engine::Handle<engine::Label>(FindChildAs<engine::Label>(this, "Text_StrengthLevel"));
    Text_SkillName = engine::Handle<engine::Label>(FindChildAs<engine::Label>(this, "Text_SkillName"));
    isUnLock = GetController("isUnlock");
}

void SkillCom::InitData(std::shared_ptr<HeroSkill> heroSkill) {
    if (!heroSkill) return;
    _heroSkill = std::move(heroSkill);
    // Without a config row the old name stays, while the level below is still updated.
    if (const HeroSkillConfig* config = _heroSkill->HeroSkillConfig(); config != nullptr && Text_SkillName)
        Text_SkillName->SetText(LanguageHelper::GetLanguage(config->Name));
    // The level is turned into text here and now, so a later change of level shows after the next
    // InitData.
    if (Text_StrengthLevel)
        Text_StrengthLevel->SetText(std::to_string(_heroSkill->HeroSkillSaveData().Level));
}

void SkillCom::SetIcon(const std::string& icon) {
    if (Loader_Skill) Loader_Skill->SetUrl(std::string(MorvHelper::Public) + icon);
}

void SkillCom::SetCtrState(int state) {
    if (isUnLock != nullptr) isUnLock->SetSelectedIndex(state);
}

}  // namespace game
