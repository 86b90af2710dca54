/*
 * Puts values into the player store, opens the information bar through the window manager and
 * reads back what its widgets show. Frame and Run tick the bar and move the device clock together,
 * while a direct change to Seconds moves the clock alone. Energy comes back only once web time has
 * arrived, so a test that expects recovery calls ArriveWebTime first. The short number format is
 * checked by itself, and the bar's titles are then compared with it.
 */
#include <cmath>
#include <limits>

#include "engine/ui/Controller.h"
#include "game/frame/EventServices.h"
#include "game/screens/AmountText.h"
#include "game/screens/UIInfoMainController.h"
#include "tests/game/screens/ScreensFixture.h"

using namespace game;
using screenstest::ScreensTest;

namespace {

/// Whether any widget on stage shows exactly this text.
bool OnStageText(const engine::Widget& widget, const std::string& text) {
    // A widget off stage ends the search of its whole branch, so text inside a hidden parent does
    // not count as shown.
    if (!widget.OnStage()) return false;
    if (widget.PlainText() == text) return true;
    if (auto* box = dynamic_cast<const engine::Container*>(&widget))
        for (size_t i = 0; i < box->ChildCount(); ++i)
            if (OnStageText(box->ChildAt(i), text)) return true;
    return false;
}

class InfoBar : public ScreensTest {
protected:
    // EXPECT is used because googletest's ASSERT macros need a function that returns void, and
    // this one returns the controller.
    UIInfoMainController& Open() {
        BaseUi* window = Ui().OpenWindow(UiEnum::Panel_InfoMain, UiLayer::InfoPanel, UiPackageEnum::Main,
                                         false, WindowAnimationType::None);
        EXPECT_NE(window, nullptr);
        return *dynamic_cast<UIInfoMainController*>(window);
    }
    std::string Title(const std::string& name) { return TextOf(*Bar, name); }
    std::string Recover() { return TextOf(*Bar, "Text_RecoverTime"); }
    // Looks through every showing window and not just Bar, so a message counts wherever it
    // appears.
    static bool Shows(const std::string& text) {
        for (engine::Window* window : engine::UiRoot::Instance().ShowingWindows())
            if (OnStageText(*window, text)) return true;
        return false;
    }

    // Set by each test from Open() before Title or Recover is called, as both dereference it.
    UIInfoMainController* Bar = nullptr;
};

}  // namespace

// Below a million the amount is rounded to a whole number: 1234.7 gives 1235 and 999999.4 stays at
// six digits. From a million on, decimals are cut and not rounded: 2147483647 is 2.147 billion and
// shows 2.14B. Negative, NaN and infinite amounts all read 0.
TEST(AmountTextTest, FitsEveryBalanceInSixDigitsOrTheShortForm) {
    const struct {
        double Amount;
        const char* Shown;
    } cases[] = {
        {0, "0"},
        {0.4, "0"},
        {1234.7, "1235"},
        {999999, "999999"},
        {999999.4, "999999"},
        {1000000, "1M"},
        {1234567, "1.23M"},
        {2147483647, "2.14B"},
        {1e15, "1aa"},
        {-5, "0"},
        {std::nan(""), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AmountText::Of(c.Amount), c.Shown) << c.Amount;
    // However large, the short form keeps to a few characters (the last unit holds the rest).
    for (double huge : {1e30, 1e92, 1e93, 1e200, std::numeric_limits<double>::max()})
        EXPECT_LE(AmountText::Of(huge).size(), 8u) << huge << " " << AmountText::Of(huge);
}

TEST_F(InfoBar, ShowsSmallBalancesWholeAndHugeOnesShort) {
    ArriveWebTime();
    Store().Gold.SetValue(1234.7);
    Store().Diamond.SetValue(100);
    Store().Energy.SetValue(18);
    Store().PlayerLevel.SetValue(7);
    Store().PlayerName.SetValue("Ari");
    Bar = &Open();
    EXPECT_EQ(Title("Btn_Coin"), "1235");
    EXPECT_EQ(Title("Btn_Diamond"), "100");
    EXPECT_EQ(Title("Btn_Energy"), "18/20");
    EXPECT_EQ(Title("Text_PalyerLevel"), "7");
    EXPECT_EQ(Title("Text_PlayerName"), "Ari");
    EXPECT_EQ(Title("Btn_2"), "en1000001");
    EXPECT_EQ(Bar->CurrentTab(), UIInfoMainController::HomeTab);
    // Size and position come from Graph_ScreenEffectBase in the small Main package: 550 by 300 at
    // (100, 400).
    EXPECT_EQ(Store().ScreenEffectSize, engine::Vec2(550, 300));
    EXPECT_EQ(Store().ScreenEffectPos, engine::Vec2(100, 400));

    Ui().CloseWindow(UiEnum::Panel_InfoMain);
    Store().Gold.SetValue(1e30);
    Store().Diamond.SetValue(2147483647);
    Store().Energy.SetValue(25);
    // The result is dropped and Bar is still read below, so the test relies on the window manager
    // showing the same controller again.
    Open();
    EXPECT_EQ(Title("Btn_Coin"), AmountText::Of(1e30));
    EXPECT_LE(Title("Btn_Coin").size(), 8u);
    EXPECT_EQ(Title("Btn_Diamond"), "2.14B");
    EXPECT_EQ(Title("Btn_Energy"), "25/20");
    Frame();
    EXPECT_EQ(Recover(), "") << "no count-down above the cap";
    // The surplus is kept: 25 is not pulled down to the cap of 20.
    EXPECT_EQ(Store().Energy.Value(), 25);
}

TEST_F(InfoBar, CountsGoldAndDiamondsTogetherAndJumpsToShortForms) {
    ArriveWebTime();
    Store().Gold.SetValue(100);
    Store().Diamond.SetValue(10);
    Bar = &Open();
    Store().AddGold(1134.7);
    Store().AddDiamond(50);  // a second counter must not stop the first one
    // The count lasts longer than 0.5 s and at most 1.1 s. After 15 frames the title lies strictly
    // between 100 and 1234, still in plain digits that stoi can read, and after 18 more it has
    // reached 100 + 1134.7, shown as 1235.
    Run(0.5);
    const int halfway = std::stoi(Title("Btn_Coin"));
    EXPECT_GT(halfway, 100);
    EXPECT_LT(halfway, 1234);
    Run(0.6);
    EXPECT_EQ(Title("Btn_Coin"), "1235");
    EXPECT_EQ(Title("Btn_Diamond"), "60");

    Store().AddGold(5e12);  // too long to count through: shown at once
    EXPECT_EQ(Title("Btn_Coin"), AmountText::Of(5e12 + 1234.7));
    // No frame runs before the check, so the title must change within the call itself.
    Store().UseGold(5e12);
    EXPECT_EQ(Title("Btn_Coin"), "1235") << "from a short form the bar does not count";
}

TEST_F(InfoBar, RecoversOnePointInTenMinutesCountingDownAsMinutesAndSeconds) {
    ArriveWebTime();
    Store().Energy.SetValue(20);
    ASSERT_TRUE(Store().UseEnergy(1));
    Bar = &Open();
    // This one frame puts the clock 1/30 s past each round figure used below. With 599.97 s left
    // the bar reads 10:00, after Run(300) 299.97 s read 05:00, and after Run(298) 1.97 s read
    // 00:02. Run(2) then ends at 600.03 s, just past the moment the point is due.
    Frame();
    EXPECT_EQ(Recover(), "10:00");
    EXPECT_EQ(Title("Btn_Energy"), "19/20");
    Run(300);
    EXPECT_EQ(Recover(), "05:00");
    Run(298);
    EXPECT_EQ(Recover(), "00:02");
    EXPECT_EQ(Store().Energy.Value(), 19);
    Run(2);
    EXPECT_EQ(Store().Energy.Value(), 20);
    EXPECT_EQ(Title("Btn_Energy"), "20/20");
    EXPECT_EQ(Recover(), "");
    Run(600);
    EXPECT_EQ(Store().Energy.Value(), 20) << "never past the cap";
}

TEST_F(InfoBar, CatchesUpABacklogOnePointAFrameAndOnlyWhileShown) {
    ArriveWebTime();
    Store().Energy.SetValue(20);
    ASSERT_TRUE(Store().UseEnergy(3));
    Bar = &Open();
    Ui().CloseWindow(UiEnum::Panel_InfoMain);
    // Moving Seconds directly skips the 54,000 frames that Run(1800) would take. At 600 s a point,
    // 1800 s make three.
    Seconds += 1800;  // three points due while the bar is away
    Frame();
    EXPECT_EQ(Store().Energy.Value(), 17);
    Open();
    Frame();
    EXPECT_EQ(Title("Btn_Energy"), "18/20");
    Frame();
    EXPECT_EQ(Title("Btn_Energy"), "19/20");
    // The third frame brings 17 + 3 = 20, and the fourth shows that the cap holds.
    Frame();
    Frame();
    EXPECT_EQ(Title("Btn_Energy"), "20/20");
    EXPECT_EQ(Store().Energy.Value(), 20);
}

TEST_F(InfoBar, ShowsNoCountDownAndAddsNothingBeforeWebTime) {
    Store().Energy.SetValue(15);
    Bar = &Open();
    // 700 s is longer than the 600 s one point takes, so a point would have arrived had web time
    // been known.
    Run(700);
    EXPECT_EQ(Recover(), "");
    EXPECT_EQ(Store().Energy.Value(), 15);
}

TEST_F(InfoBar, TabsSwitchTheHomeWindowsAndReportScreensThatAreMissing) {
    UIServices::RegisterWindow<screenstest::StandInWindow>("UIMainController");
    UIServices::RegisterWindow<screenstest::StandInWindow>("UIHeroController");
    Bar = &Open();
    Ui().OpenWindow(UiEnum::Panel_Main, UiLayer::Low, UiPackageEnum::Main, false, WindowAnimationType::None);

    Tap(Child(*Bar, "Btn_1"));
    EXPECT_FALSE(Ui().IsWindowOpen(UiEnum::Panel_Main));
    EXPECT_TRUE(Ui().IsWindowOpen(UiEnum::Panel_Hero));
    EXPECT_EQ(Bar->CurrentTab(), 1);
    EXPECT_TRUE(Child(*Bar, "Com_Bottom").Visible());
    EXPECT_FALSE(Child(*Bar, "Text_Fight").Visible());
    EXPECT_FALSE(Child(*Bar, "PowerIcon").Visible());

    // No element screen in this build: the player is told, and stays on the hero screen.
    Tap(Child(*Bar, "Btn_3"));
    EXPECT_TRUE(Shows("en1002009"));
    EXPECT_TRUE(Ui().IsWindowOpen(UiEnum::Panel_Hero));
    EXPECT_EQ(Bar->CurrentTab(), 1);

    Tap(Child(*Bar, "Btn_2"));
    EXPECT_TRUE(Ui().IsWindowOpen(UiEnum::Panel_Main));
    EXPECT_FALSE(Ui().IsWindowOpen(UiEnum::Panel_Hero));
    EXPECT_EQ(Bar->CurrentTab(), 2);
    EXPECT_TRUE(Child(*Bar, "Text_Fight").Visible());
    EXPECT_TRUE(Child(*Bar, "n53").Visible());

    // Passing false for both arguments hides the tab row, whatever the method's name suggests.
    Bar->HideBottom(false, false);
    EXPECT_FALSE(Child(*Bar, "Com_Bottom").Visible());
}

TEST_F(InfoBar, TheUnavailableTabsOnlyToast) {
    UIServices::RegisterWindow<screenstest::StandInWindow>("UIMainController");
    Bar = &Open();
    Ui().OpenWindow(UiEnum::Panel_Main, UiLayer::Low, UiPackageEnum::Main, false, WindowAnimationType::None);
    for (const char* tab : {"Btn_0", "Btn_4"}) {
        Tap(Child(*Bar, tab));
        EXPECT_TRUE(Shows("en1002009")) << tab;
        EXPECT_TRUE(Ui().IsWindowOpen(UiEnum::Panel_Main)) << tab;
        EXPECT_EQ(Bar->CurrentTab(), 2) << tab;
    }
}

TEST_F(InfoBar, FollowsTheStoreOnlyWhileShown) {
    Store().PlayerLevel.SetValue(3);
    Bar = &Open();
    Store().PlayerName.SetValue("Brin");
    // The labels are checked after the matching broadcast, not straight after SetValue.
    EventServices::Broadcast(CustomEventType::UpGradePlayerName);
    Store().PlayerLevel.SetValue(4);
    EventServices::Broadcast(CustomEventType::UpGradePlayerLevel);
    EXPECT_EQ(Title("Text_PlayerName"), "Brin");
    EXPECT_EQ(Title("Text_PalyerLevel"), "4");
    Ui().CloseWindow(UiEnum::Panel_InfoMain);
    Store().PlayerLevel.SetValue(5);
    EventServices::Broadcast(CustomEventType::UpGradePlayerLevel);
    // The closed bar keeps its widgets, so the label can still be read. It holds the last text set
    // while shown, 4, although the store now says 5.
    EXPECT_EQ(Title("Text_PalyerLevel"), "4");
}
