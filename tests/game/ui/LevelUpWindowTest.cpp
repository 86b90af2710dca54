// The level-up window on the real "Battle" package and the real level and reward tables, opened by the
// home screen's check as the game opens it after a battle that raised the player's level.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/Transition.h"
#include "game/actors/RoleBaseAttr.h"
#include "game/battle/PlayerDataServices.h"
#include "game/config/ConfigService.h"
#include "game/config/ProgressTables.h"
#include "game/config/RoleTables.h"
#include "game/frame/StringHelper.h"
#include "game/ui/UIUpGradeController.h"
#include "tests/game/ui/BattleUiFixture.h"

using namespace game;
using battleuitest::BattleUi;

namespace {

/// The holdings a reward can change, read from the player data.
struct Holdings {
    double Gold = 0;
    int Diamond = 0;
    int Energy = 0;
    int Crystal = 0;
    int BlueCoin = 0;

    // Filled by position, so the order here must follow the order of the fields above. The tests
    // subtract two such readings to see what a showing granted.
    static Holdings Now() {
        auto& player = PlayerDataServices::Instance();
        return {player.Gold.Value(), player.Diamond.Value(), player.Energy.Value(),
                player.CrystalElement.Value(), player.ForgeCoinBlue()};
    }
};

// Drives a showing from the pending levels to the confirm button and sums rewards by goods kind
// twice, from the tables and from the window, so the two can be compared directly.
class LevelUpWindow : public BattleUi {
protected:
    /// Raises the player from `last` to `level` with nothing handed out yet, runs the home check and
    /// waits for the window.
    UIUpGradeController& Open(int last, int level) {
        auto& player = PlayerDataServices::Instance();
        // The gap between the two levels is what makes a reward pending: 4 and 7 leave levels 5, 6
        // and 7 to be rewarded.
        player.PlayerLastLevel.SetValue(last);
        player.PlayerLevel.SetValue(level);
        // Taken before the check runs, so the later difference holds all that the showing grants.
        Before = Holdings::Now();
        Ui().AutoOpenUiCheck();
        // The check does not open the window within its own call, so frames are run until it is
        // up. A window still open from an earlier showing would end this wait at once; callers
        // have to let it close first.
        if (!RunUntil([] { return Ui().IsWindowOpen(UiEnum::Panel_UpGrade); }, 2))
            throw std::runtime_error("the check opened no level-up window");
        return *Ui().GetWindow<UIUpGradeController>(UiEnum::Panel_UpGrade);
    }
    /// Runs the showing to the confirm button, noting each number the counter rolls away from.
    void PlayThrough(UIUpGradeController& window) {
        // ASSERT_TRUE in a helper returns from the helper only, so the calling test goes on after
        // a timeout with the failure recorded.
        engine::Widget& text1 = Child(*window.Com_ScrollText, "Text1");
        ASSERT_TRUE(RunUntil(
            [&] {
                // Sampled at each poll but stored only on a change. From 4 to 7, Text1 gives "4",
                // "5", "6"; the final 7 stands in Text2 and is never in this list.
                if (Rolled.empty() || Rolled.back() != text1.PlainText()) Rolled.push_back(text1.PlainText());
                return window.Btn_Confirm->Visible();
            },
            10));
    }
    static std::string RowText(UIUpGradeController& window, int row, const char* name) {
        return Child(*window.AttributeRow(row), name).PlainText();
    }
    /// The summed rewards of the table rows from `last` + 1 to `level`, by goods kind.
    static std::map<int, int> TableRewards(int last, int level) {
        std::map<int, int> sums;
        // The starting level is left out, as it has been rewarded already: (4, 7) reads rows 5, 6
        // and 7, and (4, 5) reads row 5 alone.
        for (int row = last + 1; row <= level; ++row)
            for (const GameItem& item : RewardConfigCategory::GetReward(row))
                sums[static_cast<int>(item.Type)] += item.Number;
        return sums;
    }
    // Sums entries of the same kind, so a kind listed twice would not be noticed here. The test
    // with three levels counts the entries for that reason.
    static std::map<int, int> Shown(const UIUpGradeController& window) {
        std::map<int, int> sums;
        for (const GameItem& item : window.Rewards())
            sums[static_cast<int>(item.Type)] += item.Number;
        return sums;
    }

    Holdings Before;
    // Not cleared between two calls of PlayThrough in one test, so the numbers of a second showing
    // follow those of the first.
    std::vector<std::string> Rolled;
};

// The plain case: the window opens on the old level with its button hidden, the counter rolls from
// 4 to 5, and by the time the button shows, the rewards are in the player data and the last
// rewarded level has caught up.
TEST_F(LevelUpWindow, OneLevelRollsOnceGrantsItsRowAndMarksTheLevelRewarded) {
    UIUpGradeController& window = Open(4, 5);
    EXPECT_TRUE(window.Modal());
    EXPECT_EQ(window.SortingOrder(), static_cast<int>(UiLayer::Middle));
    EXPECT_EQ(window.Text_Level->PlainText(), "4");
    EXPECT_FALSE(window.Btn_Confirm->Visible()) << "closing before the grant is not offered";
    const std::map<int, int> row5 = TableRewards(4, 5);
    // Two empty maps would be equal, so without this the comparison below could pass while proving
    // nothing.
    ASSERT_FALSE(row5.empty());
    EXPECT_EQ(Shown(window), row5);
    EXPECT_EQ(window.List_Rewards->NumItems(), static_cast<int>(window.Rewards().size()));

    PlayThrough(window);
    EXPECT_EQ(Rolled, std::vector<std::string>{"4"}) << "one roll";
    EXPECT_EQ(Child(*window.Com_ScrollText, "Text1").PlainText(), "4");
    EXPECT_EQ(Child(*window.Com_ScrollText, "Text2").PlainText(), "5");
    EXPECT_TRUE(window.RewardsGranted());
    auto& player = PlayerDataServices::Instance();
    EXPECT_EQ(player.PlayerLastLevel.Value(), 5);
    const Holdings after = Holdings::Now();
    // `at` throws if the row lacks the kind, so a table without gold fails loudly instead of
    // comparing with 0.
    EXPECT_EQ(after.Gold - Before.Gold, row5.at(static_cast<int>(GoodsId::Gold)));
    EXPECT_EQ(after.Diamond - Before.Diamond, row5.at(static_cast<int>(GoodsId::Diamond)));
    EXPECT_EQ(after.Energy - Before.Energy, row5.at(static_cast<int>(GoodsId::Energy)))
        << "a reward's energy goes above the cap";
    // Each reward shows its count and the icon and frame of its goods.
    engine::Widget* first = window.List_Rewards->ItemAt(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Child(*first, "Text_Num").PlainText(), "x" + std::to_string(window.Rewards()[0].Number));
    EXPECT_EQ(Child(*first, "Loader_RewardIcon").As<engine::Loader>()->Url(), "ui://Public/icons/Gold");
    EXPECT_FALSE(Child(*first, "Loader_Quality").As<engine::Loader>()->Url().empty());
    EXPECT_TRUE(Problems.empty()) << Problems;
}

// With several levels pending the window shows once, not three times: one roll for each level, one
// entry for each goods kind, and rows that compare the first level with the last.
TEST_F(LevelUpWindow, ThreeLevelsAtOnceRollThriceAndSumTheirRewardsPerGoods) {
    UIUpGradeController& window = Open(4, 7);
    const std::map<int, int> sums = TableRewards(4, 7);
    EXPECT_EQ(Shown(window), sums);
    std::vector<int> kinds;
    for (const GameItem& item : window.Rewards())
        kinds.push_back(static_cast<int>(item.Type));
    EXPECT_EQ(kinds.size(), sums.size()) << "one entry a goods kind";
    // Gold leads because it occurs first in the rows read, which also shows that the entries are
    // not merely sorted by some other key.
    EXPECT_EQ(kinds.front(), static_cast<int>(GoodsId::Gold)) << "goods in the order they first occur";

    // The rows compare the hero's level 4 with level 7.
    const auto old4 = UIUpGradeController::RowValues(HeroLevelDataCategory::GetHeroData(1000, 4));
    // RowValues gives the finished texts in row order, so a row number indexes both the window's
    // rows and these values.
    const auto new7 = UIUpGradeController::RowValues(HeroLevelDataCategory::GetHeroData(1000, 7));
    for (int row = 0; row < UIUpGradeController::AttributeRows; ++row) {
        EXPECT_EQ(RowText(window, row, "Text_Current"), old4[static_cast<size_t>(row)]) << row;
        EXPECT_EQ(RowText(window, row, "Text_Next"), new7[static_cast<size_t>(row)]) << row;
        EXPECT_EQ(Child(*window.AttributeRow(row), "Loader_Icon").As<engine::Loader>()->Url(),
                  "ui://Main/" + UIUpGradeController::IconName(UIUpGradeController::RowIcons[static_cast<size_t>(row)]));
    }
    // The loop compares the window with the same function it may draw on. This ties row 0 to the
    // hero's Hp in the table, whatever RowValues returns.
    EXPECT_EQ(RowText(window, 0, "Text_Current"),
              StringHelper::F0(HeroLevelDataCategory::GetHeroData(1000, 4).Hp));

    PlayThrough(window);
    EXPECT_EQ(Rolled, (std::vector<std::string>{"4", "5", "6"}));
    EXPECT_EQ(Child(*window.Com_ScrollText, "Text2").PlainText(), "7");
    EXPECT_EQ(Holdings::Now().Gold - Before.Gold, sums.at(static_cast<int>(GoodsId::Gold)));
    EXPECT_EQ(Holdings::Now().Crystal - Before.Crystal, sums.at(static_cast<int>(GoodsId::CrystalElement)));
    EXPECT_EQ(PlayerDataServices::Instance().PlayerLastLevel.Value(), 7);
    // The last rows still fill and fade in after the rewards have come; then every row is complete.
    RunUntil([] { return false; }, 1.5);
    for (int row = 0; row < UIUpGradeController::AttributeRows; ++row) {
        // The confirm button appears before the rows have finished, so these end values hold only
        // after the extra wait above. Full fill and full alpha are the counterpart of the zeros a
        // fresh showing starts with.
        EXPECT_FLOAT_EQ(Child(*window.AttributeRow(row), "n11").As<engine::Picture>()->FillAmount(), 1) << row;
        EXPECT_FLOAT_EQ(Child(*window.AttributeRow(row), "Text_Next").Alpha(), 1) << row;
    }
    EXPECT_TRUE(Problems.empty()) << Problems;
}

// Covers the close action twice: first one of the test's own, which looks at the window from
// inside the close, then the one the home check gives, which runs the check again.
TEST_F(LevelUpWindow, TheCloseActionRunsAfterTheClosingStepsAndTheCheckThenLiftsTheMask) {
    UIUpGradeController& window = Open(2, 3);
    PlayThrough(window);
    ASSERT_TRUE(window.rewardbg);
    EXPECT_NE(window.rewardbg->X(), UIUpGradeController::RewardBgStartX) << "the rewards moved in";

    // The window's own action, seen from inside: it runs once the close has put everything back.
    bool ran = false;
    // `ran` is set before the checks, because a failed ASSERT_NE leaves the lambda early and would
    // otherwise look like an action that was never called.
    UiValues values{UiAction([&] {
        ran = true;
        EXPECT_TRUE(window.Rewards().empty());
        EXPECT_EQ(window.rewardbg->X(), UIUpGradeController::RewardBgStartX);
        engine::Transition* move = window.AttributeRow(0)->GetTransition("MoveAnim");
        ASSERT_NE(move, nullptr);
        EXPECT_TRUE(move->Playing()) << "the rows are leaving";
    })};
    // Replaces the action the check had passed in, so this close does not start the check and the
    // next Open begins from a quiet state.
    window.SetValues(values);
    Tap(*window.Btn_Confirm);
    // Checked straight after the tap, before the wait for the window to close: the action does not
    // wait for the rows to finish leaving.
    EXPECT_TRUE(ran);
    EXPECT_TRUE(RunUntil([] { return !Ui().IsWindowOpen(UiEnum::Panel_UpGrade); }, 2));

    // Opened by the check, its action is the check again. A reward still pending brings the mask back and
    // the window once more; with nothing left, the check lifts its mask.
    Open(3, 4);
    PlayThrough(window);
    // Level 4 has been granted by now, so raising the player to 5 leaves one level pending for the
    // check that the tap starts.
    PlayerDataServices::Instance().PlayerLevel.SetValue(5);
    Tap(*window.Btn_Confirm);
    EXPECT_TRUE(Ui().IsWindowOpen(UiEnum::Panel_HideMask)) << "the check runs again behind its mask";
    // Both conditions are needed. The window alone may still be showing from the close under way,
    // and a lifted mask alone does not say that it came back.
    ASSERT_TRUE(RunUntil([&] { return !Ui().IsWindowOpen(UiEnum::Panel_HideMask) && window.IsShowing(); }, 3));
    EXPECT_EQ(window.Text_Level->PlainText(), "4");
    PlayThrough(window);
    Tap(*window.Btn_Confirm);
    EXPECT_FALSE(Ui().IsWindowOpen(UiEnum::Panel_HideMask));
    EXPECT_TRUE(RunUntil([] { return !Ui().IsWindowOpen(UiEnum::Panel_UpGrade); }, 2));
    EXPECT_FALSE(Ui().IsWindowOpen(UiEnum::Panel_HideMask));
}

// Closing by a sweep must not run the close action that the confirm button runs. A flag set by a
// replaced action makes that visible without the check itself.
TEST_F(LevelUpWindow, ASweepOfEveryWindowDoesNotStartTheCheckAgain) {
    UIUpGradeController& window = Open(2, 3);
    PlayThrough(window);
    bool ran = false;
    window.SetValues(UiValues{UiAction([&] { ran = true; })});
    Ui().CloseAllWindow();
    EXPECT_FALSE(ran) << "the check's mask would stay over the battle being entered";
    EXPECT_TRUE(RunUntil([] { return !Ui().IsWindowOpen(UiEnum::Panel_UpGrade); }, 2));
}

TEST_F(LevelUpWindow, ReopeningStartsWithEmptyRowsAndTheRewardsOffScreen) {
    UIUpGradeController& first = Open(2, 3);
    PlayThrough(first);
    Tap(*first.Btn_Confirm);
    // The confirm tap starts the check again, which lifts its mask as nothing is pending. The test
    // waits for the window as well, or the next Open would find the old showing and return too
    // early.
    ASSERT_TRUE(RunUntil([] { return !Ui().IsWindowOpen(UiEnum::Panel_HideMask); }, 3));
    ASSERT_TRUE(RunUntil([] { return !Ui().IsWindowOpen(UiEnum::Panel_UpGrade); }, 2));

    UIUpGradeController& again = Open(3, 5);
    EXPECT_EQ(&again, &first) << "made once, reused";
    EXPECT_EQ(again.Text_Level->PlainText(), "3");
    EXPECT_EQ(Child(*again.Com_ScrollText, "Text1").PlainText(), "3");
    EXPECT_EQ(again.rewardbg->X(), UIUpGradeController::RewardBgStartX);
    EXPECT_FALSE(again.Btn_Confirm->Visible());
    for (int row = 0; row < UIUpGradeController::AttributeRows; ++row) {
        // The first showing left the rows filled and faded in, so zeros here show that they are
        // put back for the next one.
        EXPECT_FLOAT_EQ(Child(*again.AttributeRow(row), "n11").As<engine::Picture>()->FillAmount(), 0) << row;
        EXPECT_FLOAT_EQ(Child(*again.AttributeRow(row), "Text_Next").Alpha(), 0) << row;
    }
    PlayThrough(again);
    // `Rolled` now holds both showings: "2" from the first, then "3" and "4" from levels 3 to 5.
    EXPECT_EQ(Rolled.back(), "4");
    EXPECT_EQ(PlayerDataServices::Instance().PlayerLastLevel.Value(), 5);
}

// A reward may itself raise the level while it is being granted. The levels gained so count as
// rewarded at once, since the last rewarded level is taken from the player after the grants.
TEST_F(LevelUpWindow, ExperienceInARewardLiftsTheLevelWithoutRewardsOfItsOwn) {
    // Level 5's reward carries enough experience for two more levels (a tuned table would do this).
    auto& player = PlayerDataServices::Instance();
    const ConfigService& config = ConfigService::sharedInstance();
    // Writes into the shared table row, which other tests read too; the old value is therefore
    // kept and put back once the showing has played.
    auto* row5 = const_cast<RewardConfig*>(config.Get<RewardConfig>(5));
    const int kept = row5->Exp;
    // Starting at level 5 with no experience, the first part carries the player to 6 and the
    // second to 7, with nothing left over.
    row5->Exp = config.Get<HeroLevelData>(5)->NeedExp + config.Get<HeroLevelData>(6)->NeedExp;
    player.PlayerExp.SetValue(0);

    UIUpGradeController& window = Open(4, 5);
    EXPECT_EQ(Shown(window).count(static_cast<int>(GoodsId::Exp)), 1u) << "the experience is a reward (103)";
    // Gold of row 5 alone. Had the window gone on to pay rows 6 and 7, the difference measured at
    // the end would be larger by their gold.
    const int rowGold = TableRewards(4, 5).at(static_cast<int>(GoodsId::Gold));
    PlayThrough(window);
    row5->Exp = kept;
    EXPECT_EQ(player.PlayerLevel.Value(), 7);
    EXPECT_EQ(player.PlayerLastLevel.Value(), 7) << "read after all grants";
    // Equal levels leave no gap, so the next home check has no window to open.
    EXPECT_FALSE(player.IsHaveLevelReward());
    EXPECT_EQ(Holdings::Now().Gold - Before.Gold, rowGold) << "levels 6 and 7 bring nothing of their own";
}

}  // namespace
