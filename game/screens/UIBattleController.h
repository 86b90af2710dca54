#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "game/ui/BaseUi.h"

namespace engine {
class Graph;
class Label;
class ProgressBar;
class Transition;
}  // namespace engine

namespace game {

class MonsterAi;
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

    // The level line and the boss (UIBattleControllerLevel.cpp) ------------------------------------------

    /// The monster counter's rich text: the monsters left, large and red, over the level's total.
    static std::string MonsterNumText(int curMonsterNum, int monsterNum);
    /// A level starts: its number and its monsters left and in all; the banner comes in.
    void SetLevelInfo(int level, int curMonsterNum, int monsterNum);
    /// `num` monsters died; the last one of the level takes the banner out.
    void SetCurMonsterNum(int num, std::shared_ptr<MonsterAi> monsterAi);
    /// An elite or boss came: its bar slides in and its rank and name are announced.
    void CreateBossTip(std::shared_ptr<MonsterAi> monsterAi);
    int CurMonsterNum() const { return _curMonsterNum; }
    int MonsterNum() const { return _monsterNum; }

    engine::Handle<engine::Container> Com_ChapterInfo;
    engine::Handle<engine::Label> Text_Chapter;
    engine::Handle<engine::Label> Text_Num;
    engine::Handle<engine::Container> Com_BossTip;
    engine::Handle<engine::Label> Text_BossQuality;
    engine::Handle<engine::Label> Text_BossName;
    engine::Transition* ChapterMove = nullptr;  // owned by the content pane, as long as this window
    engine::Transition* BossTipMove = nullptr;
    static constexpr int LevelText = 4000102;
    static constexpr int EliteText = 4000105;
    static constexpr int BossText = 4000106;
    /// Where the bar goes when the last monster, a boss, dies; and in screen widths when its health is gone.
    static constexpr float BossBarDoneX = -300;
    static constexpr float BossBarGone = 2;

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
    void BindLevelComponents();
    void ListenLevelBus(bool on);
    void UpdateBossBar();

    std::unique_ptr<UIHandShankBase> _moveStick;
    static inline UIHandShankBase* _cureentController = nullptr;
    std::vector<int> _touchListeners;
    int _monsterNum = 0;
    int _curMonsterNum = 0;
};

}  // namespace game
