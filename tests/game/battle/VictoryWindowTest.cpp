// The result window on the real "Battle" package and tables, opened as the chapter's end and the lost level
// open it at the end of a real battle: the experience bar across levels, the top level, the skip, the
// confirm button held back until the bar is done, and the confirmation that grants the goods and goes home.

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/Controller.h"
#include "engine/ui/Widgets.h"
#include "game/battle/PlayerDataServices.h"
#include "game/config/ConfigService.h"
#include "game/config/LanguageHelper.h"
#include "game/config/RoleTables.h"
#include "game/ui/UIServices.h"
#include "game/ui/UIVictoryController.h"
#include "tests/game/battle/DropFixture.h"
#include "tests/game/ui/TouchSupport.h"

using namespace game;
using droptest::Drops;

namespace {

class ResultWindow : public Drops {
protected:
    static PlayerDataServices& Player() { return PlayerDataServices::Instance(); }
    // Experience that fills the given level. The row must exist, because the pointer is
    // dereferenced unchecked.
    static int Need(int level) {
        return ConfigService::sharedInstance().TryGet<HeroLevelData>(level)->NeedExp;
    }
    static void SetPlayer(int level, int exp) {
        Player().PlayerLevel.SetValue(level);
        Player().PlayerExp.SetValue(exp);
        Player().InitData();
    }
    // Opens the window without a battle's end and hands it back as a reference. A missing window
    // or one of another type throws, which GoogleTest reports as a failed test, so callers need no
    // null check.
    UIVictoryController& Open(UiValues values) {
        auto* window = dynamic_cast<UIVictoryController*>(
            UIServices::Instance().OpenWindow(UiEnum::Panel_Victory, UiLayer::Low, UiPackageEnum::Battle,
                                              false, WindowAnimationType::Scale, std::move(values)));
        if (window == nullptr) throw std::runtime_error("no result window");
        return *window;
    }
    // A missing widget counts as hidden, so a negative check passes for a null widget as well.
    static bool Shown(const engine::Widget* widget) { return widget != nullptr && widget->Visible(); }
    // Waits for the result part to follow the entrance; false means it did not show within the
    // limit.
    bool ResultShown(UIVictoryController& window) {
        return RunUntil([&] { return Shown(window.Result.Get()); }, 5);
    }
    static std::string LevelText(UIVictoryController& window) { return window.Text_Level->PlainText(); }
    // The extra frame lets the game handle the tap before the test looks at its effect.
    void Tap(engine::Widget& widget) {
        uitest::TapCentre(widget);
        Frames(1);
    }
};

TEST_F(ResultWindow, AVictoryRunsTheBarAcrossTheLevelsGainedAndOnlyThenOffersTheConfirm) {
    const int need1 = Need(1), need2 = Need(2);
    // With a need of 100 the player stands at 80 and gains 50: 20 fill the first level and 30 are
    // left in the second, so the bar makes exactly two runs.
    const int exp = need1 * 4 / 5, add = need1 / 2;
    const int left = exp + add - need1;
    ASSERT_LT(left, need2) << "the second level must not fill too";
    SetPlayer(1, exp);
    Service().DropExp = add;
    UIVictoryController& window = Open(UiValues{true});
    EXPECT_TRUE(window.IsWin());
    EXPECT_FALSE(Shown(window.Btn_Confirm.Get())) << "hidden through the entrance";
    EXPECT_FALSE(Shown(window.Result.Get()));
    EXPECT_TRUE(Shown(window.Com_VictorTran.Get()));
    EXPECT_EQ(window.Text_Title->PlainText(), LanguageHelper::GetLanguage(UIVictoryController::VictoryTitle));
    ASSERT_TRUE(ResultShown(window));
    // The experience is granted as the result shows; the bar starts from where the player stood.
    EXPECT_EQ(Player().PlayerLevel.Value(), 2);
    EXPECT_EQ(Player().PlayerExp.Value(), left);
    EXPECT_EQ(LevelText(window), "1");
    EXPECT_EQ(window.Text_AddExprience->PlainText(), "+" + std::to_string(add));
    EXPECT_TRUE(Shown(window.Text_AddExprience.Get()));
    EXPECT_FALSE(Shown(window.Btn_Confirm.Get()));

    // Both durations below are measured from this one moment, when the result has just appeared.
    const double start = engine::Time::RealNow();
    ASSERT_TRUE(RunUntil([&] { return LevelText(window) == "2"; }, 3));
    // The player stands at four fifths of the first level, hence 0.8; the integer division above
    // can shift that by a hair, well inside the tolerance.
    EXPECT_NEAR(engine::Time::RealNow() - start, 0.8, 0.1) << "the first run lasts exp / need seconds";
    EXPECT_FALSE(Shown(window.Btn_Confirm.Get()));
    ASSERT_TRUE(RunUntil([&] { return Shown(window.Btn_Confirm.Get()); }, 3));
    // The two runs add up: 0.8 for the first and 1 for the second.
    EXPECT_NEAR(engine::Time::RealNow() - start, 1.8, 0.15) << "each further level runs 1 s";
    // The bar counts in percent: 30 left of a need of 150 would read 20.
    EXPECT_NEAR(window.Pro_Experience->Value(), 100.0f * left / need2, 0.01f);
    EXPECT_FALSE(window.IsBarRunning());
}

TEST_F(ResultWindow, AtTheTopLevelTheBarStopsOnePointShortAndTheLevelStays) {
    const int top = 100;
    const int need = Need(top);
    // Ten points short of full, so the 50 gained would overshoot by 40 if the top level did not
    // hold them back.
    SetPlayer(top, need - 10);
    Service().DropExp = 50;
    UIVictoryController& window = Open(UiValues{true});
    ASSERT_TRUE(ResultShown(window));
    ASSERT_TRUE(RunUntil([&] { return Shown(window.Btn_Confirm.Get()); }, 5));
    EXPECT_EQ(LevelText(window), "100");
    // With a need of 1000 the bar would stop at 99.9, matching the 999 kept in the player's data.
    EXPECT_NEAR(window.Pro_Experience->Value(), 100.0f * (need - 1) / need, 0.01f);
    EXPECT_EQ(Player().PlayerExp.Value(), need - 1);
}

TEST_F(ResultWindow, TheSecondTapSkipsToTheFinalLevelAndShowsTheConfirm) {
    SetPlayer(1, 0);
    // Enough to fill levels 1 and 2 and half of level 3, so there are still levels to run through
    // when the skip comes. The check on the bar uses the same integer half, so both round alike.
    Service().DropExp = Need(1) + Need(2) + Need(3) / 2;
    UIVictoryController& window = Open(UiValues{true});
    ASSERT_TRUE(ResultShown(window));
    // The title merely serves as a place on the window to tap.
    Tap(*window.Text_Title);
    EXPECT_FALSE(window.IsSkipped()) << "the first tap does not skip";
    EXPECT_TRUE(window.IsBarRunning());
    EXPECT_FALSE(Shown(window.Btn_Confirm.Get()));
    Tap(*window.Text_Title);
    EXPECT_TRUE(window.IsSkipped());
    EXPECT_FALSE(window.IsBarRunning());
    EXPECT_EQ(LevelText(window), "3");
    EXPECT_NEAR(window.Pro_Experience->Value(), 100.0f * (Need(3) / 2) / Need(3), 0.01f);
    EXPECT_TRUE(Shown(window.Btn_Confirm.Get()));
    // Longer than the 1 s a level's run takes, so a run left over from before the skip would have
    // changed the label by now.
    Seconds(2);
    EXPECT_EQ(LevelText(window), "3") << "no chained level starts after the skip";
}

TEST_F(ResultWindow, ADefeatGrantsTheExperienceAndOnConfirmTheGoodsThenGoesHome) {
    SetPlayer(1, 0);
    Service().GetDorpItem(GoodsId::Gold, 350, Away(), 0)->PickUp();
    Service().GetDorpItem(GoodsId::Diamond, 4, Away(), 0)->PickUp();
    Service().DropExp = 5;
    // Both balances are read after the pick-ups, so the sums at the end count just what the
    // confirmation adds.
    const double gold = Player().Gold.Value();
    const int diamonds = Player().Diamond.Value();
    LevelServices::Instance().LevelFail();  // the revive declined: the level is lost
    UIVictoryController* window = nullptr;
    // LevelFail opens the window itself and returns nothing to hold on to, so it is looked up
    // among the open ones.
    ASSERT_TRUE(
        UIServices::Instance().TryGetOpeningWindow<UIVictoryController>(UiEnum::Panel_Victory, window));
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->IsWin());
    EXPECT_TRUE(Shown(window->Result.Get())) << "a defeat shows the result at once";
    EXPECT_FALSE(Shown(window->Com_VictorTran.Get()));
    EXPECT_EQ(window->Text_Title->PlainText(), LanguageHelper::GetLanguage(UIVictoryController::DefeatTitle));
    EXPECT_EQ(Player().PlayerExp.Value(), 5);
    // Index 0 is the state with goods to show; the empty victory below expects 1.
    EXPECT_EQ(window->_isGainReward->SelectedIndex(), 0);
    ASSERT_EQ(window->LevelRewards().size(), 2u);
    EXPECT_EQ(window->List_Reward->NumItems(), 2);
    EXPECT_EQ(Player().Gold.Value(), gold) << "the goods wait for the confirmation";
    ASSERT_TRUE(RunUntil([&] { return Shown(window->Btn_Confirm.Get()); }, 3));
    Frames(5);
    Tap(*window->Btn_Confirm);
    // The goods are in the player's balance within the tap's own frame, before the switch home has
    // finished.
    EXPECT_EQ(Player().Gold.Value(), gold + 350);
    EXPECT_EQ(Player().Diamond.Value(), diamonds + 4);
    EXPECT_TRUE(window->LevelRewards().empty());
    EXPECT_TRUE(GameController::Instance()->IsSwitching()) << "on the way home";
    ASSERT_TRUE(RunUntil(Home, 20)) << Problems;
    // Either no snapshot at all or one whose flag is cleared means there is nothing to resume.
    const auto& snapshot = Player().LevelSaveData.Get();
    EXPECT_TRUE(!snapshot || snapshot->isSaveData == 0) << "no chapter is left to resume";
    EXPECT_TRUE(Service().DropItems.Empty());
}

TEST_F(ResultWindow, WithNoValuesNoExperienceAndNoGoodsItIsAnEmptyVictory) {
    SetPlayer(1, 10);
    const double gold = Player().Gold.Value();
    // With an empty value list the window has no outcome to read and counts as a win.
    UIVictoryController& window = Open(UiValues{});
    EXPECT_TRUE(window.IsWin());
    ASSERT_TRUE(ResultShown(window));
    EXPECT_FALSE(Shown(window.Text_AddExprience.Get()));
    // The label is filled in even though it stays hidden.
    EXPECT_EQ(window.Text_AddExprience->PlainText(), "+0");
    EXPECT_EQ(window._isGainReward->SelectedIndex(), 1);
    // The confirm button has to come although there is no experience to run the bar with;
    // otherwise the player would be stuck in this window.
    ASSERT_TRUE(RunUntil([&] { return Shown(window.Btn_Confirm.Get()); }, 3));
    EXPECT_NEAR(window.Pro_Experience->Value(), 100.0f * 10 / Need(1), 0.01f) << "the bar did not move";
    Frames(5);
    Tap(*window.Btn_Confirm);
    ASSERT_TRUE(RunUntil(Home, 20)) << Problems;
    EXPECT_EQ(Player().Gold.Value(), gold);
    EXPECT_EQ(Player().PlayerExp.Value(), 10);
}

}  // namespace
