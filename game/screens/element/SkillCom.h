#pragma once

#include <memory>
#include <string>

#include "engine/ui/Widget.h"
#include "engine/ui/Widgets.h"

namespace engine {
class Controller;
}

namespace game {

class HeroSkill;

/// One skill cell of the element screen: the skill's icon, name and level, locked or unlocked.
///
/// Built by the UI toolkit as the package's skill cell item (the window manager binds the item to this
/// class), so it lives in the element screen's tree for the run. The shown skill is a shared slot: the
/// skill-upgrade screen raises the level through the same slot, so the cell shows it on its next refresh.
class SkillCom final : public engine::Container {
public:
    static constexpr const char* ItemName = "Com_SkillCell";  ///< the package item built as this class
    static constexpr int LockedPage = 0;
    static constexpr int UnlockedPage = 1;

    engine::Handle<engine::Loader> Loader_Skill;
    engine::Handle<engine::Label> Text_StrengthLevel;
    engine::Handle<engine::Label> Text_SkillName;
    engine::Controller* isUnLock = nullptr;  // owned by this component

    int index = 0;  ///< the cell's slot, 0 the element skill, 1-3 the combination skills, 4-5 passives

    void ConstructFromPackage() override;

    /// Shows an owned skill's name and level; a null slot keeps what the cell showed.
    void InitData(std::shared_ptr<HeroSkill> heroSkill);
    void SetIcon(const std::string& icon);
    void SetCtrState(int state);
    const std::shared_ptr<HeroSkill>& Skill() const { return _heroSkill; }

private:
    std::shared_ptr<HeroSkill> _heroSkill;
};

}  // namespace game
