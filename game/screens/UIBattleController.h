#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "game/ui/BaseUi.h"

namespace engine {
class Graph;
class ProgressBar;
class Transition;
}  // namespace engine

namespace game {

class UIHandShankBase;

/// What the battle screen asks of the parts built beside it: the skill buttons and the skill stick, the
/// pointer toward an off-screen target, the level and boss lines, the developer windows. Each part installs
/// its step; an empty step is skipped.
struct BattleHudFlow {
    /// Builds the skill stick and the three buttons on the window's views (once, when it is bound).
    std::function<void(BaseUi& window)> BuildSkillControls;
    /// The three buttons bound again to the hero's equipped skills; one slot's button after a change.
    std::function<void()> RefreshSkillButtons;
    std::function<void(int index)> RefreshSkillButton;
    /// One frame of the buttons' cooldown and mana display, and of the pointer and the boss bar.
    std::function<void()> UpdateSkillButtons;
    std::function<void(BaseUi& window)> UpdateIndicators;
    /// Skill-button listeners, added on showing and removed on closing.
    std::function<void()> AddSkillEvents;
    std::function<void()> RemoveSkillEvents;
    /// Places the three skill buttons by the saved layout.
    std::function<void()> InitSkillSort;
};

/// The screen over the whole battle: the move area and its stick, the pause button, the low-health
/// warning, and the places of the skill buttons, the level banner and the boss bar that other parts fill.
///
/// Made once by the window service and owned by the UI root; each battle opens it again and closing removes
/// its listeners. The move stick lives as long as the window.
class UIBattleController final : public BaseUi {
public:
    static inline BattleHudFlow Flow;
    /// The shadow plane's height on the battle ground.
    static constexpr float ShadowPlaneY = 0.2f;
    static constexpr float BossBarParking = 1.2f;

    UIBattleController();
    ~UIBattleController() override;

    engine::Handle<engine::Graph> Graph_ClickArea;
    engine::Handle<engine::Container> Com_HandShank;
    engine::Handle<engine::Widget> Btn_Pause;
    engine::Handle<engine::Widget> Btn_ChangeState;
    engine::Handle<engine::Widget> Btn_Hero;
    engine::Handle<engine::Widget> Btn_Monster;
    engine::Handle<engine::Widget> Image_HpWarn;
    engine::Handle<engine::Widget> Pro_Battle;
    engine::Transition* HpWarn = nullptr;

    /// The move stick of the running window; null before the first showing.
    static UIHandShankBase* CurrentController() { return _cureentController; }

    void HandShankSwitch(bool isOpen);
    void ShowLowHpWarn(int state);
    void HeroSkillChangeEvent(int index);
    void InitSkillSort();
    void OnClickBtn_Pause();

protected:
    void GetAllComponent() override;
    void OpenPanel() override;
    void OnShown() override;
    void AddEvent() override;
    void DelEvent() override;
    void SetText() override;
    void OnUpdate() override;

private:
    void OnClickChangeState();
    void ListenBus(bool on);

    std::unique_ptr<UIHandShankBase> _moveStick;
    static inline UIHandShankBase* _cureentController = nullptr;
    std::vector<int> _touchListeners;
};

}  // namespace game
