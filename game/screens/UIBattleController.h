#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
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
class UISkillButton;
class UISkillHandShank;

/// What the battle screen asks of the parts built beside it: the pointer toward an off-screen target, the
/// level and boss lines, the developer windows. Each part installs its step; an empty step is skipped.
struct BattleHudFlow {
    /// One frame of the pointer and the boss bar.
    std::function<void(BaseUi& window)> UpdateIndicators;
};

/// The screen over the whole battle: the move area and its stick, the three skill buttons in the saved
/// layout with the skill stick they share, the pause button, the low-health warning, and the places of the
/// level banner and the boss bar that other parts fill.
///
/// Made once by the window service and owned by the UI root; each battle opens it again and closing removes
/// its listeners. The sticks and the buttons live as long as the window.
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

    // The skill buttons and their stick (UIBattleControllerSkill.cpp) -----------------------------------

    static constexpr int SkillButtonCount = 3;
    engine::Handle<engine::Container> Btn_Skill0;
    engine::Handle<engine::Container> Btn_Skill1;
    engine::Handle<engine::Container> Btn_Skill2;
    engine::Handle<engine::Container> Com_SkillHandShank;
    /// Button i drives the hero's equipped skill i.
    std::array<std::unique_ptr<UISkillButton>, SkillButtonCount> Com_Skill;
    /// The three skill-button layouts by saved choice (0 bottom, 1 left, 2 right): a position in window
    /// units for each button, taken from the package when the window is bound.
    static inline std::map<int, std::vector<engine::Vec2>> TotalSkillSort;
    /// The skill stick the buttons hand their touches to; null before the first showing.
    UISkillHandShank* SkillHandShank() const { return _skillHandShank.get(); }
    /// The children the window looks up by name ("Btn/child" inside a component, or its controller or
    /// transition), so that the cook can check the package has every one.
    static std::vector<std::string> BoundChildren();

    // ------------------------------------------------------------------------------------------------------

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
    /// Shows or hides the developer buttons; the game only ever hides them.
    void SetBtnsState(bool isShow);
    void ListenBus(bool on);
    void BindLevelComponents();
    void ListenLevelBus(bool on);
    void UpdateBossBar();
    void BindSkillControls();
    void RefreshSkillButtons();
    void ListenSkillButtons(bool on);
    void UpdateSkillButtons();

    std::unique_ptr<UIHandShankBase> _moveStick;
    std::unique_ptr<UISkillHandShank> _skillHandShank;
    static inline UIHandShankBase* _cureentController = nullptr;
    std::vector<int> _touchListeners;
    int _monsterNum = 0;
    int _curMonsterNum = 0;
};

}  // namespace game
