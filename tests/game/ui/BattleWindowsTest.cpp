// The pause window and the element choice on the real "Battle" package and tables, opened as the HUD
// and the level flow open them, and played through the real touch input.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/Controller.h"
#include "engine/ui/ListView.h"
#include "engine/ui/UiRenderer.h"
#include "game/battle/BattleServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/config/LanguageHelper.h"
#include "game/config/SkillTables.h"
#include "game/frame/CustomEventType.h"
#include "game/frame/EventServices.h"
#include "game/frame/media/AudioServices.h"
#include "game/ui/UIConfirmBackController.h"
#include "game/ui/UIPauseController.h"
#include "game/ui/UISelectElementController.h"
#include "tests/game/ui/BattleUiFixture.h"

using namespace game;
using battleuitest::BattleUi;

namespace {

// Swaps the pause window's source of gathered goods for a fixed pair and counts the layout events
// it sends. Both the flow and the event list outlive a test, so TearDown undoes what SetUp put
// there.
class PauseWindow : public BattleUi {
protected:
    void SetUp() override {
        BattleUi::SetUp();
        _goods = UIPauseController::Flow.CollectedGoods;
        // Two goods with unlike counts, 350 and 3, let the list check tell both the order and the
        // numbers: "x350" must come first, then "x3".
        UIPauseController::Flow.CollectedGoods = [] {
            return std::vector<GameItem>{GameItem::CreateGameItem(100, 350, 1, 0),
                                         GameItem::CreateGameItem(101, 3, 3, 0)};
        };
        EventServices::AddListener(CustomEventType::RefreshSkillBtnSort, _onSort);
    }
    void TearDown() override {
        // The callback captures this fixture, so it has to leave the event list before the fixture
        // is destroyed. The same `_onSort` object is passed to add and to remove, which lets its
        // token identify it.
        EventServices::RemoveListener(CustomEventType::RefreshSkillBtnSort, _onSort);
        UIPauseController::Flow.CollectedGoods = _goods;
        BattleUi::TearDown();
    }
    // Throws rather than using ASSERT_NE, because gtest's fatal assertions need a void function
    // and this one returns a reference.
    UIPauseController& Open() {
        auto* window = dynamic_cast<UIPauseController*>(Ui().OpenWindow(
            UiEnum::Panel_Pause, UiLayer::Middle, UiPackageEnum::Battle, true, WindowAnimationType::Scale));
        if (window == nullptr) throw std::runtime_error("no pause window");
        Frames(10);  // the scale animation runs on real time
        return *window;
    }
    static std::string State(engine::Button& button) { return Child(button, "state").PlainText(); }

    // Counts RefreshSkillBtnSort events. gtest builds a new fixture for each test, so it starts at
    // 0.
    int Sorted = 0;

private:
    EventCallBack<> _onSort{ListenerToken::Make(), [this] { ++Sorted; }};
    std::function<std::vector<GameItem>()> _goods;
};

TEST_F(PauseWindow, PausesTheBattleAndItsSwitchesActAtOnce) {
    UIPauseController& pause = Open();
    auto& battle = BattleServices::Instance();
    // Compared for equality, not masked, so a second pause reason set at the same time would fail
    // here too.
    EXPECT_EQ(battle.PauseBits(), static_cast<int>(PauseState::SysPause));
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_EQ(pause.Btn_Continue->PlainText(), "Continue");
    EXPECT_EQ(pause.Btn_Left->PlainText(), "Left");
    EXPECT_EQ(State(*pause.Btn_Music), "On");
    // Looks for one kind of message only: a child that the window binds but the package lacks.
    // Other reported problems do not fail this check.
    EXPECT_EQ(Problems.find("has no child"), std::string::npos)
        << "the package holds all it binds: " << Problems;

    // The goods gathered so far, in order, with their counts.
    ASSERT_EQ(pause.List_Goods->NumItems(), 2);
    EXPECT_EQ(Child(*pause.List_Goods->ItemAt(0), "Text_GoodsNum").PlainText(), "x350");
    EXPECT_EQ(Child(*pause.List_Goods->ItemAt(1), "Text_GoodsNum").PlainText(), "x3");
    EXPECT_FALSE(Child(*pause.List_Goods->ItemAt(0), "Loader_GoodsIcon").As<engine::Loader>()->Url().empty());

    // Each switch acts at once, with the battle still paused and the time scale at 0.
    Tap(*pause.Btn_Right);
    // The stored layout and the controller page share their numbers: Right gives 2 in both, and
    // Left gives 1.
    EXPECT_EQ(PlayerDataServices::Instance().CurrentSkillSort.Value(), 2);
    EXPECT_EQ(pause.setPos->SelectedIndex(), 2);
    EXPECT_EQ(Sorted, 1) << "the HUD hears the new layout while paused";
    Tap(*pause.Btn_Left);
    EXPECT_EQ(PlayerDataServices::Instance().CurrentSkillSort.Value(), 1);
    Tap(*pause.Btn_Music);
    // The button's selected state means muted, so a selected Btn_Music reads "Off".
    EXPECT_TRUE(AudioServices::Instance().IsBGMMute);
    EXPECT_TRUE(pause.Btn_Music->Selected());
    EXPECT_EQ(State(*pause.Btn_Music), "Off");
    Tap(*pause.Btn_Audio);
    EXPECT_TRUE(AudioServices::Instance().IsMute);
    EXPECT_EQ(State(*pause.Btn_Audio), "Off");
    EXPECT_EQ(engine::Time::TimeScale(), 0);

    Tap(*pause.Btn_Continue);
    // The pause bit and the time scale change with the tap itself, while the window may still be
    // scaling out. That is why the window's own closing is checked only after 15 more frames.
    EXPECT_EQ(battle.PauseBits(), 0);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    Frames(15);
    EXPECT_FALSE(Ui().IsWindowOpen(UiEnum::Panel_Pause));

    // Reopened, it shows what was chosen.
    UIPauseController& again = Open();
    // Left was the last layout tapped, so page 1 is expected although Right was chosen before it.
    // Both sound switches were tapped once and must still be off.
    EXPECT_EQ(again.setPos->SelectedIndex(), 1);
    EXPECT_EQ(State(*again.Btn_Music), "Off");
    EXPECT_TRUE(again.Btn_Audio->Selected());
    Tap(*again.Btn_Continue);
}

// Follows the answer "no": Btn_BackWorld replaces the pause window with the confirm dialog while
// the pause bit stays set, and the dialog's close button then clears it.
TEST_F(PauseWindow, DecliningToLeaveResumesWithoutThePauseWindow) {
    UIPauseController& pause = Open();
    Tap(*pause.Btn_BackWorld);
    Frames(15);
    EXPECT_FALSE(Ui().IsWindowOpen(UiEnum::Panel_Pause));
    ASSERT_TRUE(Ui().IsWindowOpen(UiEnum::Panel_ConfirmBack));
    EXPECT_EQ(BattleServices::Instance().PauseBits(), static_cast<int>(PauseState::SysPause))
        << "the battle waits for the answer";
    auto* dialog = Ui().GetWindow<UIConfirmBackController>(UiEnum::Panel_ConfirmBack);
    EXPECT_EQ(dialog->Text_body->PlainText(), LanguageHelper::GetLanguage(UIPauseController::LeaveText));
    // The check above reads both sides through the same language key, so a lookup that failed
    // alike on both would still match. This fragment pins the real wording.
    EXPECT_NE(dialog->Text_body->PlainText().find("Leave the battle"), std::string::npos);
    Tap(*dialog->Btn_Close);
    EXPECT_EQ(BattleServices::Instance().PauseBits(), 0);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    Frames(15);
    // Checked again after the dialog has had time to close, since declining must resume the battle
    // and not lead back to the pause window.
    EXPECT_FALSE(Ui().IsWindowOpen(UiEnum::Panel_Pause));
}

// Follows the answer "yes" from the dialog to the home screen. The battle's pause and the time
// scale part ways here: the scale returns to 1 at once, while the pause lasts until the battle is
// torn down.
TEST_F(PauseWindow, LeavingStaysPausedThroughTheSwitchAndEndsThePauseAtTearDown) {
    auto& data = PlayerDataServices::Instance();
    // A chapter other than 0 is stored first; otherwise the later check for 0 would pass without
    // anything having been dropped.
    data.LevelSaveData.Get().emplace().ChapterId = 10000;  // a level under way
    data.LevelSaveData.Save();
    UIPauseController& pause = Open();
    Tap(*pause.Btn_BackWorld);
    Frames(15);
    auto* dialog = Ui().GetWindow<UIConfirmBackController>(UiEnum::Panel_ConfirmBack);
    Tap(*dialog->Btn_Confirm);
    auto& battle = BattleServices::Instance();
    EXPECT_TRUE(battle.IsPause()) << "nothing of the battle runs during the switch";
    EXPECT_EQ(engine::Time::TimeScale(), 1) << "while the switch's own timed steps do";
    // Dropping the snapshot leaves a value with ChapterId 0, not an empty holder, so the holder is
    // tested before it is read.
    ASSERT_TRUE(data.LevelSaveData.Get());
    EXPECT_EQ(data.LevelSaveData.Get()->ChapterId, 0) << "the level snapshot is dropped";
    ASSERT_NE(GameController::Instance(), nullptr);
    EXPECT_TRUE(GameController::Instance()->IsSwitching());
    ASSERT_TRUE(RunUntil(Home)) << Problems;
    EXPECT_FALSE(battle.IsPause()) << "the tear-down on the way home ends the pause";
    // Equal counts show that the pauses and resumes are paired, which the flag alone would not
    // tell.
    EXPECT_EQ(battle.ResumeCount(), battle.PauseCount());
    EXPECT_FALSE(Ui().IsWindowOpen(UiEnum::Panel_ConfirmBack));
    EXPECT_TRUE(Ui().IsWindowOpen(UiEnum::Panel_Main)) << Problems;
}

// Replaces the element window's links to the level flow with recorders, so a test sets what the
// hero owns through `Counts` and reads back picks, level switches and bloom changes without a
// level running.
class ElementChoice : public BattleUi {
protected:
    void SetUp() override {
        BattleUi::SetUp();
        // The whole flow is copied, so TearDown can put back all its members with one assignment.
        // The stubs capture this fixture and must not stay in the static flow after it is gone.
        _saved = UISelectElementController::Flow;
        auto& flow = UISelectElementController::Flow;
        // An element with no entry in `Counts` counts as 0, so a test that sets nothing plays a
        // hero without elements.
        flow.ElementCount = [this](ElementType e) {
            auto found = Counts.find(e);
            return found != Counts.end() ? found->second : 0;
        };
        flow.AddElement = [this](ElementType e, int value) { Picks.emplace_back(e, value); };
        flow.StartLevelSwitch = [this] { ++Switches; };
        flow.SetBloom = [this](bool on) { Bloom.push_back(on); };
    }
    void TearDown() override {
        UISelectElementController::Flow = _saved;
        BattleUi::TearDown();
    }
    // Opened without an animation, so one frame is enough before the balls are looked at or
    // tapped.
    UISelectElementController& Open() {
        auto* window = dynamic_cast<UISelectElementController*>(
            Ui().OpenWindow(UiEnum::Panel_SelectElement, UiLayer::Middle, UiPackageEnum::Battle, false,
                            WindowAnimationType::None));
        if (window == nullptr) throw std::runtime_error("no element window");
        Frames(1);
        return *window;
    }
    static engine::Widget& Ball(UISelectElementController& window, int index) {
        return *window.List_ElementSelect->ItemAt(index);
    }

    std::map<ElementType, int> Counts;
    std::vector<std::pair<ElementType, int>> Picks;
    // Keeps the order of the calls, so {true, false} means switched on at opening and off at
    // closing, once each.
    std::vector<bool> Bloom;
    int Switches = 0;

private:
    SelectElementFlow _saved;
};

TEST_F(ElementChoice, OffersBallsAndGivesThePickedOneThenStartsTheNextLevel) {
    UISelectElementController& window = Open();
    EXPECT_EQ(Bloom, std::vector<bool>{true});
    EXPECT_EQ(Problems.find("has no child"), std::string::npos)
        << "the package holds all it binds: " << Problems;
    EXPECT_TRUE(window.Com_Skill_GainElement && window.Com_SkillUpgrad_GainElement &&
                window.Text_SkillLevel_Skill && window.Text_SkillLevel_SkillUpgrad && window.Text_Title &&
                window.Text_Body && window.GetType_Com);
    EXPECT_EQ(window.GetType_Com->SelectedIndex(), UISelectElementController::NothingChosenPage);
    EXPECT_FALSE(window.Btn_Select->Visible());
    const int offered = window.List_ElementSelect->NumItems();
    // Fatal on purpose: the taps below index balls 0 and 2, and a shorter list would make those
    // calls meaningless.
    ASSERT_EQ(offered, 3);
    EXPECT_EQ(window.BallCount(), 3u) << "a ball from the UIPrefab bundle on every place";
    for (int k = 0; k < offered; ++k) {
        const int element = static_cast<int>(window.OfferedElement(k));
        EXPECT_GE(element, 1001);
        EXPECT_LE(element, 1005);
        auto& item = *Ball(window, k).As<engine::Container>();
        auto* wrapper = item.GetChildAs<engine::Wrapper3D>("Wrapper_Element");
        ASSERT_NE(wrapper, nullptr);
        EXPECT_TRUE(wrapper->Target()) << k;
    }

    // Tapping moves the mark and rewrites the description; only the last tap counts.
    const engine::Vec2 designMark = window.Image_Select->Position();
    Tap(Ball(window, 0));
    EXPECT_TRUE(window.Btn_Select->Visible());
    const engine::Vec2 onFirst = window.Image_Select->Position();
    EXPECT_NE(onFirst, designMark);
    Tap(Ball(window, 2));
    EXPECT_EQ(window.SelectIndex(), 2);
    // Compares distances, not places, so the mark's own offset from a ball does not matter. If
    // ball 2 lies 400 units right of ball 0, the mark must have moved 400 units as well.
    EXPECT_NEAR(window.Image_Select->X() - onFirst.x, Ball(window, 2).X() - Ball(window, 0).X(), 0.01);
    EXPECT_EQ(window.GetType_Com->SelectedIndex(), UISelectElementController::OneSkillPage)
        << "the hero has no element yet, so a new skill is offered";
    EXPECT_NE(window.Text_Title->PlainText().find("Learn a new skill"), std::string::npos);

    // Read before the tap on Btn_Select, because closing clears the choice: SelectIndex is -1
    // further down.
    const ElementType chosen = window.OfferedElement(2);
    Tap(*window.Btn_Select);
    ASSERT_EQ(Picks.size(), 1u);
    EXPECT_EQ(Picks[0], std::make_pair(chosen, 1));
    Frames(2);
    EXPECT_FALSE(Ui().IsWindowOpen(UiEnum::Panel_SelectElement));
    EXPECT_EQ(Switches, 1) << "the select button's close starts the next level";
    EXPECT_EQ(Bloom, (std::vector<bool>{true, false}));
    // The closed window is still read through the same reference; the object outlives its showing
    // and only its content is cleared.
    EXPECT_EQ(window.BallCount(), 0u) << "the balls are destroyed, not parked";
    EXPECT_EQ(window.SelectIndex(), -1);

    // The next showing starts over: nothing chosen, no mark on any ball, no button.
    Open();
    // `window` comes from the first showing. These checks rely on the second opening showing the
    // same object again.
    EXPECT_EQ(window.GetType_Com->SelectedIndex(), UISelectElementController::NothingChosenPage);
    EXPECT_EQ(window.Image_Select->Position(), designMark);
    EXPECT_FALSE(window.Btn_Select->Visible());
    window.ClosePanel();
}

// Two other ways to close the window, a sweep of all windows and ClosePanel from code, must leave
// the level flow alone. In the second the player has already tapped a ball, which shows that a
// marked ball is not yet a pick.
TEST_F(ElementChoice, OnlyTheSelectButtonStartsTheLevelSwitch) {
    UISelectElementController& window = Open();
    Ui().CloseAllWindow();  // the sweep before a switch home
    Frames(2);
    EXPECT_FALSE(Ui().IsWindowOpen(UiEnum::Panel_SelectElement));
    EXPECT_EQ(Switches, 0);
    Open();
    Tap(Ball(window, 1));
    window.ClosePanel();  // closed by code, not by the player's pick
    Frames(2);
    EXPECT_EQ(Switches, 0);
    EXPECT_TRUE(Picks.empty());
}

// Checks the rule directly through GetElementExplain first, then through taps on a shown ball. A
// count of 0 offers the first skill, 1 and 2 offer the step to the next tier, and from 3 on there
// is no skill left, only element points.
TEST_F(ElementChoice, ExplainsWhatEachCountOfAnElementGives) {
    UISelectElementController& window = Open();
    struct Case {
        int count;
        std::vector<int> skills;
        const char* text;
    };
    // For counts 1 and 2 the pair is the present skill and the next: count 1 gives 10031 and
    // 10032, count 2 gives 10032 and 10033. The texts are fragments to be found anywhere, as the
    // last ones begin in mid-sentence.
    const Case cases[] = {
        {0, {10031}, "Learn a new skill: Fire Ball"},
        {1, {10031, 10032}, "Skill upgrade: Fire Ball → "},
        {2, {10032, 10033}, "Skill upgrade: "},
        {3, {}, ", element points +1"},
        {5, {}, ", element points +1"},
    };
    for (const Case& c : cases) {
        // The stubbed flow reads `Counts` when it is asked, so a new count takes effect without
        // reopening the window.
        Counts[ElementType::Huo] = c.count;
        const auto [skills, text] = window.GetElementExplain(ElementType::Huo);
        std::vector<int> ids;
        for (const HeroSkillConfig* skill : skills)
            ids.push_back(skill->Id);
        EXPECT_EQ(ids, c.skills) << c.count;
        EXPECT_NE(text.find(c.text), std::string::npos) << c.count << ": " << text;
    }
    // What the panel shows for a tapped ball follows the same rule, page by page.
    const ElementType offered = window.OfferedElement(0);
    // The pairs are owned count and expected page: 0 shows the single skill, 1 the upgrade, 3 the
    // points. The same ball is tapped each time, so a repeated tap must read the count afresh.
    for (const auto& [count, page] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {3, 2}}) {
        Counts[offered] = count;
        Tap(Ball(window, 0));
        EXPECT_EQ(window.GetType_Com->SelectedIndex(), page) << count;
        if (page == 1) {
            EXPECT_EQ(window.Text_SkillLevel_SkillUpgrad->PlainText(), "Lv.2");
        }
        if (page == 2) {
            EXPECT_FALSE(window.Text_Body->PlainText().empty());
        }
    }
    // The loop ended with a count of 3, so this pick is made on an element that has no further
    // skill.
    Tap(*window.Btn_Select);
    ASSERT_EQ(Picks.size(), 1u) << "a top-tier element is still picked";
}

// Relies on chance, hence up to 12 showings. If five elements are equally likely, three draws all
// differ with 5·4·3 / 125 = 48 %, and twelve such showings in a row come to about 0.015 %.
TEST_F(ElementChoice, TheSameElementMayBeOfferedTwice) {
    bool twice = false;
    for (int showing = 0; showing < 12 && !twice; ++showing) {
        UISelectElementController& window = Open();
        twice = window.OfferedElement(0) == window.OfferedElement(1) ||
                window.OfferedElement(1) == window.OfferedElement(2) ||
                window.OfferedElement(0) == window.OfferedElement(2);
        window.ClosePanel();
        Frames(1);
    }
    EXPECT_TRUE(twice) << "each ball is drawn on its own";
}

}  // namespace

namespace {

// Reads the rendered frame back, because a ball may exist and hang in its wrapper without reaching
// the screen.
TEST_F(ElementChoice, EachBallIsDrawnOnItsPlace) {
    UISelectElementController& window = Open();
    App().SetDrawing(true);
    Frames(3);
    auto& host = App().GetHost();
    const auto pixels = host.ReadPixels();
    const float scale = engine::UiRoot::Instance().ContentScale();
    for (int k = 0; k < 3; ++k) {
        const engine::UiRect place = Child(Ball(window, k), "Graph_Element").RootRect();
        // The centre of the place, taken from UI units to pixels. With X 100, Width 80 and a scale
        // of 2 it is (100 + 40) * 2 = 280.
        const int px = static_cast<int>((place.X + place.Width / 2) * scale);
        const int py = static_cast<int>((place.Y + place.Height / 2) * scale);
        // Pixels lie row by row with four bytes each. In a frame 1000 wide, pixel (280, 10) starts
        // at (10 * 1000 + 280) * 4 = 41120. The cast comes first so the product is formed in
        // size_t.
        const size_t at = (static_cast<size_t>(py) * host.Width() + px) * 4;
        // Sum of three colour channels, at most 765, so the limit of 300 asks for an average just
        // above 100.
        const int brightness = pixels[at] + pixels[at + 1] + pixels[at + 2];
        EXPECT_GT(brightness, 300) << "ball " << k << " is not drawn over its dark place";
    }
    // Undoes the switch made above, so that later frames run without drawing again.
    App().SetDrawing(false);
    window.ClosePanel();
}

}  // namespace
