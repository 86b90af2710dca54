#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/ListView.h"
#include "game/frame/save/GameItem.h"
#include "game/ui/BaseUi.h"

namespace engine {
class Controller;
class ProgressBar;
class Transition;
class Tween;
}  // namespace engine

namespace game {

/// What the result window takes from the battle and the game frame: the run's goods and experience
/// (the drop tally) and the switch home. Installed at start-up; an empty step gives nothing or leaves
/// nothing.
struct VictoryFlow {
    std::function<std::vector<GameItem>()> CollectedGoods;
    std::function<int()> CollectedExp;
    std::function<void()> BattleIntoIdle;
};

/// The window that ends a battle, won or lost: the outcome, the battle's experience granted and run along
/// the level bar across every level it gains, the goods collected, granted on confirmation, and the way
/// home.
///
/// Made once by the window manager and opened once per battle's end. The experience enters the player's
/// data when the result is shown, the goods when the player confirms. The confirm button stays hidden from
/// each opening until the bar has run or been skipped, so a press can never come before the grant. The
/// bar's tween runs on unscaled time and is held here until it ends or the window closes.
class UIVictoryController final : public BaseUi {
public:
    static constexpr int VictoryTitle = 4000401;
    static constexpr int ConfirmTitle = 4000402;
    static constexpr int DefeatTitle = 4000403;
    static constexpr int VictorySound = 30017;
    static constexpr int DefeatSound = 30018;
    static constexpr float DefeatEntranceDelay = 0.2f;  ///< seconds from ResetPos to ShowDefult
    static constexpr int ClicksToSkip = 2;
    static constexpr float BarTop = 100;  ///< the bar's value at a full level

    static inline VictoryFlow Flow;

    /// Every child, controller and transition the window binds, for the content check.
    static std::vector<std::string> BoundChildren();

    void AddEvent() override;
    void DelEvent() override;
    void GetAllComponent() override;
    void OpenPanel() override;
    void SetValues(const UiValues& values) override;
    void ClosePanel() override;

    void OnClickBtn_Confirm();
    void SkipAniamtion();

    bool IsWin() const { return _isWin; }
    bool IsSkipped() const { return _skiped; }
    const std::vector<GameItem>& LevelRewards() const { return _levelRewards; }
    bool IsBarRunning() const;

    engine::Controller* _isVictory =
        nullptr;  // owned by the content pane, which lives as long as this window
    engine::Controller* _isGainReward = nullptr;
    engine::Handle<engine::Label> Text_Title;
    engine::Handle<engine::ProgressBar> Pro_Experience;
    engine::Handle<engine::Label> Text_Level;
    engine::Handle<engine::Label> Text_AddExprience;
    engine::Transition* Translate = nullptr;  // owned by Pro_Experience
    engine::Transition* LevelUp = nullptr;
    engine::Handle<engine::ListView> List_Reward;
    engine::Handle<engine::Button> Btn_Confirm;
    engine::Handle<engine::Widget> Bg;
    engine::Handle<engine::Widget> Result;
    engine::Handle<engine::Widget> Com_VictorTran;
    engine::Transition* ShowTran = nullptr;  // owned by the content pane
    engine::Transition* ShowDefult = nullptr;
    engine::Transition* ResetPos = nullptr;

private:
    void SetVictoryState();
    void RefreshRewardList();
    void PlayExpAnimation(int level, int exp, int add, std::function<void()> done);
    void ShowConfirm(bool shown);
    void SetBar(float value, float need);

    std::vector<GameItem> _levelRewards;
    bool _isWin = true;
    std::shared_ptr<engine::Tween> _tweener;
    int _viewTouchCount = 0;
    bool _skiped = false;
    int _currentExp = 0;
    int _totalExp = 0;
    float tweenTime = 0;
    int _paneClick = -1;  // the content pane's click listener while the result is shown
};

/// Makes the result window known to the window manager by its class name.
void RegisterVictoryWindow();

}  // namespace game
