/*
 * Tests how UIServices opens, layers, animates, closes and queues windows, and how texts, toasts,
 * the touch mask and the home check behave around them. Most tests open a RecordingWindow, step
 * time, and compare its recorded calls, its state and what the stage says can be touched. Closing
 * is not always immediate: a window with an animation stays open while it leaves, so tests wait
 * before they check that it has gone. Window objects are kept and reused after closing, which is
 * why a pointer from the first opening is still used later. Expected warnings are matched against
 * the log word for word.
 */
#include <algorithm>
#include <tuple>

#include "UiFixture.h"
#include "game/battle/PlayerDataServices.h"
#include "game/config/LanguageHelper.h"
#include "game/ui/ToastLayer.h"

using game::UiEnum;
using game::UiLayer;
using game::UiPackageEnum;
using game::WindowAnimationType;
using uitest::RecordingWindow;

namespace {

class WindowFrame : public uitest::UiFixture {};

// Keeps the order it is given, so a comparison also checks how the windows are stacked.
std::vector<std::string> Names(const std::vector<engine::Window*>& windows) {
    std::vector<std::string> names;
    for (auto* window : windows)
        names.push_back(window->Name());
    return names;
}

std::string TextOf(game::BaseUi& window, const char* child) {
    // The child may be nested at any depth but must exist, since the result is followed at once.
    return window.Pane()->FindDeep(child)->PlainText();
}

TEST_F(WindowFrame, OpeningRunsTheLifecycleOnceAndReopeningReusesTheWindow) {
    // The 7 is the first opening value; 8 and 9 below mark the later openings, so the stored value
    // tells which of them got through.
    RecordingWindow* main = Open(UiEnum::Panel_Main, WindowAnimationType::None, false, UiLayer::Low, {7});
    ASSERT_NE(main, nullptr);
    // With no animation the window counts as shown inside the opening, before its texts are set.
    EXPECT_EQ(main->Calls, (std::vector<std::string>{"SetValues", "OnInit", "GetAllComponent", "AddEvent",
                                                     "OnShown", "SetText"}));
    // Low sorts at 20, InfoPanel at 30 further down.
    EXPECT_EQ(main->SortingOrder(), 20);
    EXPECT_TRUE(Ui().IsWindowOpen(UiEnum::Panel_Main));

    // A second opening while it shows changes nothing: no values, no layer, no animation.
    main->Calls.clear();
    EXPECT_EQ(Open(UiEnum::Panel_Main, WindowAnimationType::Scale, true, UiLayer::High, {8}), main);
    EXPECT_TRUE(main->Calls.empty());
    EXPECT_EQ(main->SortingOrder(), 20);
    EXPECT_FALSE(main->Modal());

    Ui().CloseWindow(UiEnum::Panel_Main);
    // The listeners go before the window is hidden.
    EXPECT_EQ(main->Calls, (std::vector<std::string>{"DelEvent", "OnHide"}));
    EXPECT_FALSE(Ui().IsWindowOpen(UiEnum::Panel_Main));
    EXPECT_FALSE(main->IsShowing());

    main->Calls.clear();
    EXPECT_EQ(Open(UiEnum::Panel_Main, WindowAnimationType::None, false, UiLayer::InfoPanel, {9}), main);
    // OnInit and GetAllComponent are missing because the window keeps its content and bound
    // children. AddEvent runs again because closing took the listeners away.
    EXPECT_EQ(main->Calls, (std::vector<std::string>{"SetValues", "AddEvent", "OnShown", "SetText"}));
    // any_cast throws unless the stored type is exactly int.
    EXPECT_EQ(std::any_cast<int>(main->Values.at(0)), 9);
    EXPECT_EQ(main->SortingOrder(), 30);
}

TEST_F(WindowFrame, LayersOrderTheStageAndModalWindowsShowTheBackdrop) {
    RecordingWindow* main = Open(UiEnum::Panel_Main, WindowAnimationType::None, false, UiLayer::Low);
    EXPECT_FALSE(engine::UiRoot::Instance().ModalShowing());
    Open(UiEnum::Panel_Hero, WindowAnimationType::None, true, UiLayer::Middle);
    EXPECT_TRUE(engine::UiRoot::Instance().ModalShowing());
    // The backdrop under the modal window blocks what lies under it.
    EXPECT_FALSE(engine::UiRoot::Instance().Reaches(*main->Go()));
    Ui().CloseWindow(UiEnum::Panel_Hero);
    EXPECT_FALSE(engine::UiRoot::Instance().ModalShowing());
    EXPECT_TRUE(engine::UiRoot::Instance().Reaches(*main->Go()));

    Open(UiEnum::Panel_Setting, WindowAnimationType::None, false, UiLayer::High);
    // Opened last but listed first: the layer decides the order, not the time of opening. The same
    // window was on Middle a moment ago, so a new opening also moves it to its new layer.
    Open(UiEnum::Panel_Hero, WindowAnimationType::None, false, UiLayer::Lowest);
    EXPECT_EQ(Names(engine::UiRoot::Instance().ShowingWindows()),
              (std::vector<std::string>{"Panel_Hero", "Panel_Main", "Panel_Setting"}));
}

TEST_F(WindowFrame, ScaleAnimationRunsOnRealTimeAndKeepsTheWindowOpenWhileItLeaves) {
    engine::Time::SetTimeScale(0);  // the game is paused
    RecordingWindow* hero = Open(UiEnum::Panel_Hero, WindowAnimationType::Scale, true);
    // The scale animation brings the window sound with it.
    EXPECT_EQ(Playing(game::UiSound::Window), 1);
    EXPECT_TRUE(hero->IsInUiTransition);
    // The animation starts at 0.8 of the size and 0.2 of the opacity, already in place before the
    // first frame.
    EXPECT_FLOAT_EQ(hero->Scale().x, 0.8f);
    EXPECT_FLOAT_EQ(hero->ContentPane()->Alpha(), 0.2f);
    Seconds(0.1f);
    // After 3 frames the window is on stage but does not count as shown; OnShown waits for the end
    // of the animation.
    EXPECT_EQ(std::count(hero->Calls.begin(), hero->Calls.end(), "OnShown"), 0);
    Seconds(0.15f);
    EXPECT_EQ(hero->Calls.back(), "OnShown");
    EXPECT_FALSE(hero->IsInUiTransition);
    EXPECT_FLOAT_EQ(hero->Scale().x, 1);
    EXPECT_FLOAT_EQ(hero->ContentPane()->Alpha(), 1);

    Ui().CloseWindow(UiEnum::Panel_Hero);
    // It stays modal while it shrinks, so what lies under it remains blocked until it is hidden.
    EXPECT_TRUE(hero->Modal());
    // Still open while the hide plays: found, and closing again restarts the hide.
    RecordingWindow* found = nullptr;
    EXPECT_TRUE(Ui().TryGetOpeningWindow(UiEnum::Panel_Hero, found));
    EXPECT_EQ(found, hero);
    Seconds(0.1f);
    Ui().CloseWindow(UiEnum::Panel_Hero);
    // Each closing runs DelEvent, so an override must cope with running twice for one opening.
    EXPECT_EQ(std::count(hero->Calls.begin(), hero->Calls.end(), "DelEvent"), 2);
    // Counted from the second closing, because that one started the hide afresh.
    Seconds(0.25f);
    EXPECT_FALSE(hero->IsShowing());
    EXPECT_FALSE(hero->Modal());
    EXPECT_FALSE(Ui().IsWindowOpen(UiEnum::Panel_Hero));
    // The hide leaves the window at its small size; the next opening has to put that right.
    EXPECT_FLOAT_EQ(hero->Scale().x, 0.8f);

    // Opened next without an animation, it is whole at once, not left small and faded by the last hide.
    Open(UiEnum::Panel_Hero, WindowAnimationType::None);
    EXPECT_FLOAT_EQ(hero->Scale().x, 1);
    EXPECT_FLOAT_EQ(hero->ContentPane()->Alpha(), 1);
    EXPECT_EQ(hero->Calls.back(), "SetText");
}

TEST_F(WindowFrame, DelayedWindowIsShownAfterATenthOfGameTime) {
    // Half a second of frames passes without game time, so a delay of a tenth must not end yet.
    engine::Time::SetTimeScale(0);
    RecordingWindow* main = Open(UiEnum::Panel_Main, WindowAnimationType::Dealy);
    Seconds(0.5f);
    EXPECT_TRUE(main->IsInUiTransition);
    engine::Time::SetTimeScale(1);
    Seconds(0.2f);
    // OnShown comes last here, whereas in an opening without animation SetText follows it.
    EXPECT_EQ(main->Calls.back(), "OnShown");
    EXPECT_FALSE(main->IsInUiTransition);

    // Closed before its delay ends, it never counts as shown (and adds no listeners while hidden).
    Ui().CloseWindow(UiEnum::Panel_Main);
    Open(UiEnum::Panel_Main, WindowAnimationType::Dealy);
    Ui().CloseWindow(UiEnum::Panel_Main);
    // Cleared after the closing, so a delay that still fired would leave its OnShown in the empty
    // list.
    main->Calls.clear();
    Seconds(0.3f);
    EXPECT_TRUE(main->Calls.empty());
}

TEST_F(WindowFrame, OwnInTransitionWinsOverTheAnimationType) {
    // Panel_Setting has a "UiInTrans" of its own in the package, a fade of 0.3 seconds, and that
    // is played although Scale is asked for.
    RecordingWindow* setting = Open(UiEnum::Panel_Setting, WindowAnimationType::Scale, true, UiLayer::High);
    EXPECT_EQ(Playing(game::UiSound::Window), 0);  // the package's own transition, not the scale
    // The scale animation would have started at 0.8.
    EXPECT_FLOAT_EQ(setting->Scale().x, 1);
    Seconds(0.2f);
    EXPECT_TRUE(setting->IsInUiTransition);
    Seconds(0.2f);
    EXPECT_EQ(setting->Calls.back(), "OnShown");
    EXPECT_FLOAT_EQ(setting->ContentPane()->Alpha(), 1);
    Ui().CloseWindow(UiEnum::Panel_Setting);
    Seconds(0.15f);
    EXPECT_TRUE(setting->IsShowing());
    // About half of the fade has run back by now, so the opacity is near a half, well below 0.8.
    EXPECT_LT(setting->ContentPane()->Alpha(), 0.8f);  // played backwards
    Seconds(0.3f);
    EXPECT_FALSE(setting->IsShowing());
}

TEST_F(WindowFrame, TextsComeFromTheirIdsOnEveryOpeningAndAfterALanguageChange) {
    game::LanguageHelper::SetSystemLanguage(static_cast<int>(game::LanguageNumber::English));
    RecordingWindow* main = Open(UiEnum::Panel_Main, WindowAnimationType::None);
    // Looks the button up at each call, so it reads the title as it is after each language change.
    const auto title = [main] { return main->Pane()->FindDeep("Btn_Go")->As<engine::Button>()->Title(); };
    EXPECT_EQ(TextOf(*main, "Text_Hello"), "Hello");
    EXPECT_EQ(title(), "Hello") << "a button's title label with an id sets the title itself";
    EXPECT_EQ(TextOf(*main, "Text_Deep"), "Deep");    // inside a nested component
    EXPECT_EQ(TextOf(*main, "Text_Fixed"), "Fixed");  // no id: the package's text stays
    RecordingWindow* setting = Open(UiEnum::Panel_Setting, WindowAnimationType::None, false, UiLayer::High);
    Ui().CloseWindow(UiEnum::Panel_Setting);
    // Waits out the closing fade of 0.3 seconds, so that the window is closed, not just closing,
    // when the language changes.
    Seconds(0.4f);

    game::LanguageHelper::SetSystemLanguage(static_cast<int>(game::LanguageNumber::ChineseSimplified));
    main->Calls.clear();
    Ui().SetAllText();
    // A language change sets the texts of an open window again without running any other step of
    // its lifecycle.
    EXPECT_EQ(main->Calls, (std::vector<std::string>{"SetText"}));
    EXPECT_EQ(TextOf(*main, "Text_Hello"), "你好");
    EXPECT_EQ(TextOf(*main, "Text_Deep"), "深");
    EXPECT_EQ(title(), "你好");
    EXPECT_EQ(TextOf(*setting, "Text_Hello"), "Hello");  // closed: re-texted when it opens again

    game::LanguageHelper::SetSystemLanguage(static_cast<int>(game::LanguageNumber::ChineseTraditional));
    Open(UiEnum::Panel_Setting, WindowAnimationType::None, false, UiLayer::High);
    // It goes straight from English to traditional, having missed the change in between.
    EXPECT_EQ(TextOf(*setting, "Text_Hello"), "你好呀");
}

TEST_F(WindowFrame, ClicksPlayTheClickSoundAndStopWithTheirListeners) {
    RecordingWindow* main = Open(UiEnum::Panel_Main, WindowAnimationType::None);
    Tap(*main->Go());
    EXPECT_EQ(main->Clicks, 1);
    EXPECT_EQ(Playing(game::UiSound::Click), 1);
    // A window that is closing no longer answers (its listeners went with DelEvent).
    main->DelEvent();
    // The window is still on stage, so the tap lands on the button but finds no listener.
    Tap(*main->Go());
    EXPECT_EQ(main->Clicks, 1);
}

TEST_F(WindowFrame, TallScreensMoveTheAdaptivePanelOnce) {
    struct Case {
        int Width, Height;
        float PanelHeight, PanelY;
    };
    // The package gives the panel height 1000 at y 100. At 1624 it loses 60 in height and moves
    // down 30, which keeps its middle at 600: 100 + 500 and 130 + 470. At 1500 it stays as
    // designed.
    for (const Case& c : {Case{750, 1624, 940, 130}, Case{750, 1500, 1000, 100}}) {
        SCOPED_TRACE(c.Height);
        // The stage is emptied, sized and measured before the opening, since the measures decide
        // how the panel is fitted.
        engine::UiRoot::Instance().Reset();
        engine::UiRoot::Instance().SetScreenSize(c.Width, c.Height);
        Ui().MeasureScreen();
        RecordingWindow* main = Open(UiEnum::Panel_Main, WindowAnimationType::None);
        ASSERT_TRUE(main->AdaptivePanel);
        EXPECT_FLOAT_EQ(main->AdaptivePanel->Height(), c.PanelHeight);
        EXPECT_FLOAT_EQ(main->AdaptivePanel->Y(), c.PanelY);
        // The content is stretched to the screen, so in the second case it is 1500 high although
        // the package says 1624.
        EXPECT_FLOAT_EQ(main->ContentPane()->Height(), static_cast<float>(c.Height));
        Ui().CloseWindow(UiEnum::Panel_Main);
        Open(UiEnum::Panel_Main, WindowAnimationType::None);
        // Reopening must not fit the panel a second time, which would take off another 60 and
        // leave 880.
        EXPECT_FLOAT_EQ(main->AdaptivePanel->Height(), c.PanelHeight);
    }
}

TEST_F(WindowFrame, MissingClassesAndLookupsAnswerNothingAndSaySo) {
    // No class is registered as UITipController, so nothing can be made and the caller gets null.
    EXPECT_EQ(Ui().OpenWindow(UiEnum::Panel_Tip, UiLayer::Middle, UiPackageEnum::Battle, true,
                              WindowAnimationType::Scale),
              nullptr);
    EXPECT_TRUE(Logged("warning: OpenWindow create window UITipController failed"));
    // Panel_Hero has not been opened yet in this test, so there is no window object to find.
    EXPECT_EQ(Ui().GetWindow<RecordingWindow>(UiEnum::Panel_Hero), nullptr);
    EXPECT_TRUE(Logged("warning: GetWindow window Panel_Hero not created"));

    Open(UiEnum::Panel_Hero, WindowAnimationType::None);
    Ui().CloseWindow(UiEnum::Panel_Hero);
    // GetOpenedWindow answers with a window that exists even though it is closed; GetOpeningWindow
    // answers null for it.
    EXPECT_NE(Ui().GetOpenedWindow<RecordingWindow>(UiEnum::Panel_Hero), nullptr);
    EXPECT_EQ(Ui().GetOpeningWindow<RecordingWindow>(UiEnum::Panel_Hero), nullptr);
    EXPECT_TRUE(Logged("error: GetOpenedWindow window Panel_Hero not opened"));
    // Reporting a closing for a window that is not showing ends in a warning.
    Ui().OnWindowClose(UiEnum::Panel_Hero);
    EXPECT_TRUE(Logged("warning: CloseWindow window Panel_Hero not in showing"));
}

TEST_F(WindowFrame, WindowsMissingFromTheirPackageComeFromTheSharedOne) {
    game::UIServices::RegisterWindow<RecordingWindow>("UIResurgenceController");
    // Battle has no Panel_Resurgence, but Public has one, and the content's address below shows
    // that it came from there.
    auto* revive = Ui().OpenWindow(UiEnum::Panel_Resurgence, UiLayer::MiddleHigh, UiPackageEnum::Battle, true,
                                   WindowAnimationType::None);
    ASSERT_NE(revive, nullptr);
    EXPECT_EQ(revive->ContentPane()->ResourceUrl(), "ui://Public/Panel_Resurgence");
}

TEST_F(WindowFrame, PopupsWaitTheirTurnLastQueuedFirst) {
    auto popup = [](UiEnum which) {
        // A popup that has to wait is still returned, so its state can be asked for before its
        // turn comes. True is passed for modal on purpose, to show that it is not taken up.
        return dynamic_cast<RecordingWindow*>(Ui().PopupWindow(which, UiLayer::Middle, UiPackageEnum::Main,
                                                               true, WindowAnimationType::None, {}));
    };
    RecordingWindow* main = popup(UiEnum::Panel_Main);
    RecordingWindow* hero = popup(UiEnum::Panel_Hero);
    RecordingWindow* setting = popup(UiEnum::Panel_Setting);
    EXPECT_TRUE(main->IsShowing());
    EXPECT_FALSE(main->Modal());  // popups never block what is under them
    EXPECT_FALSE(hero->IsShowing());
    EXPECT_FALSE(Ui().IsWindowOpen(UiEnum::Panel_Main));  // nor are they among the open windows
    // Setting was queued after hero but comes first: the waiting popups are taken from the end.
    main->ClosePanel();
    EXPECT_TRUE(setting->IsShowing());
    EXPECT_FALSE(hero->IsShowing());
    // Setting has a closing fade of 0.3 seconds, and hero's turn comes when that is over.
    setting->ClosePanel();
    Seconds(0.4f);  // its own transition plays out first
    EXPECT_TRUE(hero->IsShowing());
}

TEST_F(WindowFrame, NamesGiveClassesAndKinds) {
    using game::TarvoCodeHelper;
    EXPECT_EQ(TarvoCodeHelper::GetClassName("Panel_SkillCombRule"), "UISkillCombRuleController");
    // Each "Panel_" turns into "UI" before "Controller" is added, so a name that holds it twice
    // gets "UI" twice.
    EXPECT_EQ(TarvoCodeHelper::GetClassName("Panel_Panel_X"), "UIUIXController");
    // The part before the underscore picks the widget type; AdaptivePanel has no such prefix and
    // gets empty strings.
    const std::tuple<const char*, const char*, const char*> kinds[] = {
        {"Btn_Close", "engine::Button", ".As<engine::Button>()"},
        {"Text_body", "engine::Label", ".As<engine::Label>()"},
        {"List_Items", "engine::ListView", ".As<engine::ListView>()"},
        {"Graph_Cover", "engine::Graph", ".As<engine::Graph>()"},
        {"AdaptivePanel", "", ""}};
    for (const auto& [name, type, end] : kinds) {
        EXPECT_EQ(TarvoCodeHelper::GetType(name), type) << name;
        EXPECT_EQ(TarvoCodeHelper::GetEnd(name), end) << name;
    }
}

TEST_F(WindowFrame, WindowsOpenedFromWindowsAreLinkedAndNamedActionsReachOpenWindows) {
    RecordingWindow* main = Open(UiEnum::Panel_Main, WindowAnimationType::None);
    // Opening through a window, not through the services, is what sets the child and parent links.
    main->TurnToOpenPanel(UiEnum::Panel_Hero, UiLayer::Middle, UiPackageEnum::Main, false,
                          WindowAnimationType::None, {});
    auto* hero = Ui().GetOpeningWindow<RecordingWindow>(UiEnum::Panel_Hero);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(main->children.Get(), hero);
    EXPECT_EQ(hero->parent.Get(), main);

    int refreshed = 0;
    // Both windows register the same name, so one call has to reach both.
    main->RegisterAction("Refresh", [&] { ++refreshed; });
    hero->RegisterAction("Refresh", [&] {
        ++refreshed;
        Ui().CloseWindow(UiEnum::Panel_Main);  // an action may close windows while the call walks them
    });
    Ui().CallAction("Refresh");
    // Two means that both actions ran, although one of them closed the other window.
    EXPECT_EQ(refreshed, 2);
    // The answer tells whether the window has an action of that name.
    EXPECT_FALSE(main->CallAction("Nothing"));
}

TEST_F(WindowFrame, CloseAllLeavesTheMaskAndTheMaskSwallowsTouches) {
    RecordingWindow* main = Open(UiEnum::Panel_Main, WindowAnimationType::None);
    Open(UiEnum::Panel_Hero, WindowAnimationType::Scale, false, UiLayer::Middle);
    Ui().OpenHideMask();
    EXPECT_FALSE(engine::UiRoot::Instance().Reaches(*main->Go()));
    // Goes through the root's input like a real touch, so the mask gets it and the button does
    // not.
    Tap(*main->Go());
    EXPECT_EQ(main->Clicks, 0);

    Ui().CloseAllWindow();
    // Hero was opened with the scale animation and needs time to leave; main has none.
    Seconds(0.3f);
    EXPECT_FALSE(Ui().IsWindowOpen(UiEnum::Panel_Main));
    EXPECT_FALSE(Ui().IsWindowOpen(UiEnum::Panel_Hero));
    EXPECT_TRUE(Ui().IsWindowOpen(UiEnum::Panel_HideMask));
    // GetWindow also finds closed windows, so the reason can be read afterwards.
    EXPECT_EQ(Ui().GetWindow<game::BaseUi>(UiEnum::Panel_Main)->LastHideReason(), game::HideReason::CloseAll);

    Open(UiEnum::Panel_Main, WindowAnimationType::None);
    // A window opened while the mask is up lies under it as well.
    EXPECT_FALSE(engine::UiRoot::Instance().Reaches(*main->Go()));
    Ui().CloseHideMask();
    EXPECT_FALSE(Ui().IsWindowOpen(UiEnum::Panel_HideMask));
    Tap(*main->Go());
    EXPECT_EQ(main->Clicks, 1);
    Ui().CloseWindow(UiEnum::Panel_Main);
    // Closing it alone replaces the CloseAll reason left from before.
    EXPECT_EQ(main->LastHideReason(), game::HideReason::Own);
}

TEST_F(WindowFrame, ToastsOverlapAndEachGoesBackToThePool) {
    const std::string url = "ui://Public/Com_TextTip";
    // A toast lasts as long as the component's "play" transition, 1 second. The first runs from 0
    // to 1.0 and the second from 0.5 to 1.5, so the checks at 0.5, 1.1 and 1.6 find two, one and
    // none.
    Ui().ShowToast("Not enough energy");
    Seconds(0.5f);
    Ui().ShowToast("Saved");
    auto& layer = game::ToastLayer::Instance();
    EXPECT_EQ(layer.SortingOrder(), game::UIServices::ToastSortingOrder);
    ASSERT_EQ(layer.Playing(), 2u);
    EXPECT_EQ(layer.ChildAt(0).PlainText(), "");  // the component itself has no text
    EXPECT_EQ(layer.ChildAt(0).As<engine::Container>()->FindDeep("Text_Toast")->PlainText(),
              "Not enough energy");
    // The second toast is centred too: its middle is at half of 750.
    EXPECT_FLOAT_EQ(layer.ChildAt(1).RootRect().X + layer.ChildAt(1).RootRect().Width / 2, 375);
    Seconds(0.6f);
    EXPECT_EQ(layer.Playing(), 1u);
    // The finished toast is parked under its address for reuse while the other is still playing.
    EXPECT_EQ(engine::UiPool::Parked(url), 1u);
    Seconds(0.5f);
    EXPECT_EQ(layer.Playing(), 0u);
    EXPECT_EQ(engine::UiPool::Parked(url), 2u);
    // A toast never blocks a touch.
    RecordingWindow* main = Open(UiEnum::Panel_Main, WindowAnimationType::None);
    Ui().ShowToast("Again");
    EXPECT_TRUE(engine::UiRoot::Instance().Reaches(*main->Go()));
}

TEST_F(WindowFrame, HomeCheckShowsTheLevelUpBehindTheMaskOrOffersAnUnlock) {
    Open(UiEnum::Panel_Main, WindowAnimationType::None);
    auto& player = game::PlayerDataServices::Instance();
    // The last seen level is below the current one, which is what makes the check go for the
    // level-up window.
    player.PlayerLastLevel.SetValue(1);
    player.PlayerLevel.SetValue(2);
    game::UIServices::RegisterWindow<RecordingWindow>("UIUpGradeController");
    Ui().AutoOpenUiCheck();
    EXPECT_TRUE(Ui().IsWindowOpen(UiEnum::Panel_HideMask));
    // The mask is up at 0.7 seconds and gone by 0.9, with the level-up window in its place.
    Seconds(0.7f);
    EXPECT_TRUE(Ui().IsWindowOpen(UiEnum::Panel_HideMask));
    EXPECT_FALSE(Ui().IsWindowOpen(UiEnum::Panel_UpGrade));
    Seconds(0.2f);
    EXPECT_FALSE(Ui().IsWindowOpen(UiEnum::Panel_HideMask));
    auto* upgrade = Ui().GetOpeningWindow<RecordingWindow>(UiEnum::Panel_UpGrade);
    ASSERT_NE(upgrade, nullptr);
    EXPECT_TRUE(upgrade->Modal());
    EXPECT_EQ(upgrade->SortingOrder(), 40);
    // The first opening value is the action that window is meant to run on closing; here the test
    // runs it by hand.
    const auto* again = game::UiValueAt<game::UiAction>(upgrade->Values, 0);
    ASSERT_NE(again, nullptr);

    // No reward: the home screen is asked for a new chapter; while its sequence runs the mask stays.
    player.PlayerLastLevel.SetValue(2);
    game::UiAction endAct;
    Ui().CheckNewUnlockChapter = [&](game::BaseUi& home, game::UiAction end) {
        EXPECT_EQ(home.UiEnum, UiEnum::Panel_Main);
        // Keeps the end action, so the test decides when the sequence is over.
        endAct = std::move(end);
        // True says that a sequence has started, so the mask must stay until the end action is
        // called.
        return true;
    };
    (*again)();  // the level-up window closed: the check runs again
    EXPECT_TRUE(Ui().IsWindowOpen(UiEnum::Panel_HideMask));
    // Replaced before endAct runs: the check asks again, and another true would keep the mask up.
    Ui().CheckNewUnlockChapter = [](game::BaseUi&, game::UiAction) { return false; };
    endAct();  // the sequence ended: the check runs again, finds nothing and lifts the mask
    EXPECT_FALSE(Ui().IsWindowOpen(UiEnum::Panel_HideMask));
    // The services are shared, so the hook is emptied for whatever runs next.
    Ui().CheckNewUnlockChapter = {};
}

}  // namespace
