// The battle screen's skill buttons: built on the package's three buttons and its skill stick, placed by the
// saved layout, bound to the hero's skill slots and stepped every frame.

#include <fmt/format.h>

#include "engine/ui/Widgets.h"
#include "game/battle/PlayerDataServices.h"
#include "game/combat/input/UISkillButton.h"
#include "game/combat/input/UISkillHandShank.h"
#include "game/screens/UIBattleController.h"

namespace game {

namespace {

/// The layout the package itself shows: the buttons along the bottom.
constexpr int PackageLayout = 0;
/// Layouts 1 and 2 come from invisible marks named "SkilComPos<layout>_<button>".
constexpr int MarkedLayouts = 2;

std::string ButtonName(int index) {
    return fmt::format("Btn_Skill{}", index);
}

std::string MarkName(int layout, int index) {
    return fmt::format("SkilComPos{}_{}", layout, index);
}

}  // namespace

std::vector<std::string> UIBattleController::BoundChildren() {
    std::vector<std::string> names{"Graph_ClickArea",
                                   "Com_HandShank",
                                   "Com_HandShank/Loader_Axes",
                                   "Btn_Pause",
                                   "Btn_ChangeState",
                                   "Btn_Hero",
                                   "Btn_Monster",
                                   "Image_HpWarn",
                                   "HpWarn",
                                   "Com_SkillHandShank",
                                   "Com_SkillHandShank/Loader_Bg",
                                   "Com_SkillHandShank/Loader_Axes"};
    for (int i = 0; i < SkillButtonCount; ++i) {
        const std::string button = ButtonName(i);
        names.push_back(button);
        for (const char* child : {"Loader_SkillIcon", "Image_CoolDown", "Loader_Cooling", "Text_Cooling",
                                  "Lock", "State", "Reload"})
            names.push_back(button + "/" + child);
    }
    for (int layout = 1; layout <= MarkedLayouts; ++layout) {
        for (int i = 0; i < SkillButtonCount; ++i)
            names.push_back(MarkName(layout, i));
    }
    return names;
}

void UIBattleController::BindSkillControls() {
    engine::Container* pane = Pane();
    if (pane == nullptr) return;
    Com_SkillHandShank = Bind<engine::Container>("Com_SkillHandShank");
    if (engine::Container* view = Com_SkillHandShank.Get())
        _skillHandShank = std::make_unique<UISkillHandShank>(*pane, *view);
    const std::array<engine::Handle<engine::Container>*, SkillButtonCount> views{&Btn_Skill0, &Btn_Skill1,
                                                                                 &Btn_Skill2};
    TotalSkillSort.clear();
    std::vector<engine::Vec2>& bottom = TotalSkillSort[PackageLayout];
    for (int i = 0; i < SkillButtonCount; ++i) {
        engine::Handle<engine::Container>& view = *views[static_cast<size_t>(i)];
        view = Bind<engine::Container>(ButtonName(i));
        if (!view) continue;
        Com_Skill[static_cast<size_t>(i)] = std::make_unique<UISkillButton>(*this, *view);
        Com_Skill[static_cast<size_t>(i)]->Init(i);
        bottom.push_back(view->Position());
    }
    for (int layout = 1; layout <= MarkedLayouts; ++layout) {
        std::vector<engine::Vec2>& places = TotalSkillSort[layout];
        for (int i = 0; i < SkillButtonCount; ++i) {
            engine::Handle<engine::Widget> mark = Bind<engine::Widget>(MarkName(layout, i));
            if (!mark) continue;
            places.push_back(mark->Position());
            // Only its place was wanted; the mark itself goes.
            if (engine::Container* holder = mark->Parent()) holder->RemoveChild(*mark);
        }
    }
}

void UIBattleController::RefreshSkillButtons() {
    for (auto& button : Com_Skill)
        if (button) button->RefreshSkillData();
}

void UIBattleController::ListenSkillButtons(bool on) {
    for (auto& button : Com_Skill) {
        if (!button) continue;
        if (on)
            button->RegisterEvent();
        else
            button->RemoveEvent();
    }
}

void UIBattleController::UpdateSkillButtons() {
    for (auto& button : Com_Skill)
        if (button) button->Update();
}

void UIBattleController::HeroSkillChangeEvent(int index) {
    for (auto& button : Com_Skill)
        if (button && button->SkillIndex == index) button->RefreshSkillData();
}

void UIBattleController::InitSkillSort() {
    // The save cell keeps its value within the three layouts; a layout the package lacks falls back to the
    // package's own, so the buttons are never left without a place.
    auto layout = TotalSkillSort.find(PlayerDataServices::Instance().CurrentSkillSort.Value());
    if (layout == TotalSkillSort.end()) layout = TotalSkillSort.find(PackageLayout);
    if (layout == TotalSkillSort.end()) return;
    const std::vector<engine::Vec2>& places = layout->second;
    for (size_t i = 0; i < Com_Skill.size() && i < places.size(); ++i) {
        if (!Com_Skill[i]) continue;
        if (engine::Container* view = Com_Skill[i]->_view.Get()) view->SetPosition(places[i].x, places[i].y);
    }
}

}  // namespace game
