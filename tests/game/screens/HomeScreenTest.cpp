/*
 * Drives the home window with touches, direct calls and hand-stepped tweens, and compares what its
 * map tiles show with what the chapter store holds. The first tests run on small packages written
 * out as JSON, whose positions are known numbers; the later ones repeat the set-up on the real
 * packages at two screen heights. Stored progress and selections are written before Open, since
 * the window picks its tile from them as it opens. No battle starts: a callback collects the
 * chapter ids that Enter hands over. Tests that wait for movement step the tweens themselves
 * through RunTweens.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Tween.h"
#include "engine/ui/Package.h"
#include "engine/ui/Root.h"
#include "game/config/LanguageConfig.h"
#include "game/config/LanguageHelper.h"
#include "game/screens/MainMapCom.h"
#include "game/screens/UIMainController.h"
#include "game/ui/ToastLayer.h"
#include "game/ui/UIServices.h"
#include "tests/game/battle/ChapterTestSupport.h"
#include "tests/game/screens/RealPackages.h"
#include "tests/game/ui/TouchSupport.h"

using game::ChapterServices;
using game::UIMainController;
using Json = nlohmann::ordered_json;

namespace {

// A home screen with five tiles, as the game's own package lays it out in outline.
const char* MainPackage = R"({
  "name": "Main", "id": "tmain001",
  "components": {
    "Com_ChooseFrame": {"id": "c1", "width": 300, "height": 300, "opaque": false, "children": [
      {"type": "component", "name": "Com_ChapterName", "src": "Com_NameBar", "y": 240}]},
    "Com_NameBar": {"id": "c2", "width": 300, "height": 60, "children": [
      {"type": "text", "name": "Text_ChapterName", "width": 300, "height": 60}]},
    "Com_MapTile": {"id": "c3", "width": 300, "height": 300, "opaque": true, "children": [
      {"type": "graph", "name": "Image_Map", "width": 300, "height": 240, "fill": "#5FE3A1"},
      {"type": "graph", "name": "Image_Unlock", "width": 300, "height": 240, "fill": "#3C4770"},
      {"type": "graph", "name": "Graph_CenterPos", "x": 150, "y": 150, "width": 2, "height": 2},
      {"type": "component", "name": "Com_Choose", "src": "Com_ChooseFrame", "visible": false}]},
    "Com_Map": {"id": "c4", "width": 750, "height": 2000, "children": [
      {"type": "graph", "name": "Graph_DragRect", "width": 750, "height": 400, "visible": false},
      {"type": "component", "name": "Com_Map1", "src": "Com_MapTile", "x": 50, "y": 1600},
      {"type": "component", "name": "Com_Map2", "src": "Com_MapTile", "x": 400, "y": 1200},
      {"type": "component", "name": "Com_Map3", "src": "Com_MapTile", "x": 50, "y": 800},
      {"type": "component", "name": "Com_Map4", "src": "Com_MapTile", "x": 400, "y": 400},
      {"type": "component", "name": "Com_Map5", "src": "Com_MapTile", "x": 50, "y": 0}]},
    "Btn_Plain": {"id": "c5", "extension": "button", "width": 300, "height": 100, "children": [
      {"type": "text", "name": "title", "width": 300, "height": 100}]},
    "Panel_Main": {"id": "c6", "width": 750, "height": 1624, "opaque": false,
      "controllers": [{"name": "Difficulty", "pages": ["0", "1", "2", "3"]}], "children": [
      {"type": "component", "name": "Com_Map", "src": "Com_Map"},
      {"type": "graph", "name": "Graph_Effect", "x": 24, "y": 270, "width": 2, "height": 2},
      {"type": "component", "name": "Btn_Difficulty", "src": "Btn_Plain", "x": 24, "y": 1480},
      {"type": "component", "name": "Btn_Enter", "src": "Btn_Plain", "x": 400, "y": 1480},
      {"type": "loader", "name": "difficulty", "width": 750, "height": 1624, "visible": false},
      {"type": "list", "name": "List_Difficulty", "x": 24, "y": 900, "width": 300, "height": 500,
       "defaultItem": "ui://Main/Btn_Plain", "items": 4, "visible": false}]}
  }
})";

// Just enough for toasts and window opening. The tip fades from alpha 1 to 0 over 2 seconds, and
// the tests read its text straight after the action, before stepping any time.
const char* PublicPackage = R"({
  "name": "Public", "id": "tpub0001",
  "components": {
    "Panel_HideMask": {"id": "t2", "width": 750, "height": 1624, "opaque": false},
    "Com_TextTip": {"id": "t1", "width": 600, "height": 100,
      "transitions": [{"name": "show", "items": [{"time": 0, "type": "alpha", "tween": true, "duration": 2,
                                                  "ease": "linear", "from": [1], "to": [0]}]}],
      "children": [{"type": "text", "name": "Text_Toast", "width": 600, "height": 100}]}
  }
})";

// Adds a registered home window, its texts and its packages to the chapter store of the base.
// Tests prepare progress through Progress() and Store(), call Open, and then check the window and
// the store side by side.
class HomeScreen : public chaptertest::ChapterStore {
protected:
    void SetUp() override {
        ChapterStore::SetUp();
        // The locked-difficulty text uses its arguments out of order: {0} is the difficulty's name
        // and {2} and {3} the chapter and level, so a test that reads the whole sentence also
        // notices swapped arguments.
        Texts({{1001001, "Chapter {0}/{1}"},
               {1002002, "Normal"},
               {1002003, "Hard"},
               {1002004, "Nightmare"},
               {1002005, "Hell"},
               {1002008, "Clear chapter {2}, level {3} on {0} ({1})"},
               {2000419, "Not enough energy"}});
        engine::UiPackage::AddFromJson(Json::parse(MainPackage));
        engine::UiPackage::AddFromJson(Json::parse(PublicPackage));
        // The same size as Panel_Main in the JSON, so positions in the package can be compared
        // directly with positions on the root.
        engine::UiRoot::Instance().SetScreenSize(750, 1624);
        UIMainController::Register();
        // Flow is static while the lambda points at this one fixture, so it has to be set anew for
        // every test.
        UIMainController::Flow.IdleIntoBattleScene = [this](int chapter) { Entered.push_back(chapter); };
        ArriveWebTime();
    }
    // Root, packages and runtime are shared by the whole process, so anything left in them would
    // reach the next test. The widgets go before the packages they were built from, and the
    // store's own teardown comes last.
    void TearDown() override {
        engine::UiRoot::Instance().Reset();
        engine::UiPackage::RemoveAll();
        engine::Runtime::Get().Shutdown();
        ChapterStore::TearDown();
    }

    // Puts the same string into all three language columns, so the expected texts hold whichever
    // of these the game has selected.
    static void Texts(const std::vector<std::pair<int, std::string>>& texts) {
        auto table = std::make_unique<game::LanguageConfigCategory>();
        for (const auto& [id, english] : texts) {
            game::LanguageConfig row;
            row.Id = id;
            row.English = row.ChineseSimplified = row.ChineseTraditional = english;
            table->Data.push_back(row);
        }
        game::ConfigService::sharedInstance().Register(std::move(table));
    }

    // Casting to a reference means that a window of another class throws std::bad_cast here
    // instead of giving the test a null pointer.
    UIMainController& Open() {
        auto* opened = game::UIServices::Instance().OpenWindow(game::UiEnum::Panel_Main, game::UiLayer::Low,
                                                               game::UiPackageEnum::Main, false,
                                                               game::WindowAnimationType::None);
        EXPECT_NE(opened, nullptr);
        return dynamic_cast<UIMainController&>(*opened);
    }
    /// Touches the middle of a widget through the root, as a finger would.
    void Tap(engine::Widget& widget) { uitest::TapCentre(widget); }
    engine::Widget& Find(UIMainController& home, const std::string& name) {
        engine::Widget* found = home.Pane()->FindDeep(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Time passes in steps of a thirtieth of a second, and the last step may run past the time
    // asked for: 0.05 s takes two steps, about 0.067 s. Tests should therefore not check a moment
    // that lies within one step of a change.
    static void RunTweens(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 30)
            engine::Tweens::Step(1.0f / 30, 1.0f / 30);
    }
    /// The tiles whose selection frame shows, by position.
    static std::vector<int> Highlighted(const UIMainController& home) {
        std::vector<int> shown;
        // Asks each tile for its own frame instead of going by SelectedMapCom, so a frame left on
        // a formerly selected tile is found too.
        for (size_t k = 0; k < home.MapComs().size(); ++k)
            if (home.MapComs()[k]->IsSelected()) shown.push_back(static_cast<int>(k));
        return shown;
    }
    /// The one highlighted tile is the selected one, and its chapter is the one Enter uses.
    static void ExpectOneTruth(const UIMainController& home, int chapter) {
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_NE(home.SelectedMapCom(), nullptr);
        EXPECT_EQ(home.SelectChapterId(), chapter);
        EXPECT_EQ(home.SelectedMapCom()->ChapterId, chapter);
        const auto shown = Highlighted(home);
        // Has to be fatal, because the next line reads shown[0].
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(home.MapComs()[shown[0]].get(), home.SelectedMapCom());
    }
    /// The chosen tile's name plate, wider than the tile, lies whole on the screen.
    static void ExpectPlateOnScreen(const game::MainMapCom& tile) {
        engine::Widget* plate = tile.View()->FindDeep("Com_ChapterName");
        ASSERT_NE(plate, nullptr);
        // Root coordinates include the map's own shift, so this checks where the plate really ends
        // up and not its place in the tile. Only the left and right edges are compared.
        const engine::UiRect r = plate->RootRect();
        EXPECT_GE(r.X, 0);
        EXPECT_LE(r.X + r.Width, engine::UiRoot::Instance().Width());
    }
    static std::string ToastText() {
        auto& layer = game::ToastLayer::Instance();
        if (layer.Playing() == 0) return "";
        // The toast added last is the last one playing, so with several on screen this reads the
        // newest. The locked-difficulty test depends on that when it causes two in a row.
        auto* text = layer.ChildAt(layer.Playing() - 1).As<engine::Container>()->FindDeep("Text_Toast");
        return text->As<engine::Label>()->Text();
    }

    std::vector<int> Entered;
};

TEST_F(HomeScreen, TilesShowTheDifficultysChaptersAndEmptyTilesIgnoreTouches) {
    // Leaves the first chapter open but unfinished, so the second and third stay locked.
    Progress().Set(10000, Level(10000, 4));
    UIMainController& home = Open();
    ASSERT_EQ(home.MapComs().size(), 5u);
    // Three chapters for five tiles: the two tiles left over carry -1 both as chapter and as
    // state. For the others the state is 1 when open and 0 when locked.
    const std::vector<int> chapters = {10000, 10001, 10002, -1, -1};
    const std::vector<int> states = {1, 0, 0, -1, -1};
    for (size_t k = 0; k < chapters.size(); ++k) {
        EXPECT_EQ(home.MapComs()[k]->ChapterId, chapters[k]) << k;
        EXPECT_EQ(home.MapComs()[k]->IsUnlock(), states[k]) << k;
    }
    auto& tile = *home.MapComs()[0]->View();
    EXPECT_TRUE(tile.FindDeep("Image_Map")->Visible());
    EXPECT_FALSE(tile.FindDeep("Image_Unlock")->Visible());
    // A tile without a chapter shows the lock picture, the same as a locked one.
    EXPECT_TRUE(home.MapComs()[4]->View()->FindDeep("Image_Unlock")->Visible());
    ExpectOneTruth(home, 10000);

    Tap(*home.MapComs()[4]->View());  // no chapter
    Tap(*home.MapComs()[2]->View());  // locked
    ExpectOneTruth(home, 10000);
}

TEST_F(HomeScreen, TheHighlightedTileIsAlwaysTheChapterEnterPaysFor) {
    Progress().Set(10000, ChapterServices::Complete);
    // Progress 0 means open with no level done, so both of the first two tiles can be chosen.
    Progress().Set(10001, 0);
    Store().CurChapterId.Get().Set(0, 10001);
    Store().CurChapterId.Get().Set(1, 29999);  // a stored selection that no tile shows
    // Well above the 5 that entering costs, so Enter is not refused for lack of energy.
    Store().Energy.SetValue(20);
    UIMainController& home = Open();
    ExpectOneTruth(home, 10001);
    ExpectPlateOnScreen(*home.SelectedMapCom());  // the second tile stands at the right

    Tap(*home.MapComs()[0]->View());
    ExpectOneTruth(home, 10000);
    ExpectPlateOnScreen(*home.SelectedMapCom());

    // Difficulty 1 (list position 2): its stored selection is on no tile, so its first open chapter
    // takes the frame, and Enter pays for that one, not for a tile of the last difficulty.
    home.ClickHardType(2, nullptr);
    EXPECT_EQ(Store().SelectHardType.Value(), 1);
    ExpectOneTruth(home, 20000);
    Tap(Find(home, "Btn_Enter"));
    EXPECT_EQ(Entered, std::vector<int>{20000});
    // Entering also replaces the stored 29999, so the difficulty's saved selection names a chapter
    // that has a tile again.
    EXPECT_EQ(Store().CurChapterId.Get().At(1), 20000);
}

TEST_F(HomeScreen, EnterWithTooLittleEnergyShowsTheToastAndChangesNothing) {
    UIMainController& home = Open();
    Store().Energy.SetValue(3);
    Store().PlayerLevel.SetValue(4);  // a level reward waits (set after the home check has run)
    Store().PlayerLastLevel.SetValue(2);
    // Taken from the save itself, to show that a refused Enter writes no new selection there
    // either.
    const std::string selection = game::DataSaveHelper::GetString("107", "");
    Tap(Find(home, "Btn_Enter"));
    EXPECT_EQ(ToastText(), game::LanguageHelper::GetLanguage(UIMainController::NotEnoughEnergyText));
    EXPECT_EQ(Store().Energy.Value(), 3);
    // The last level stays behind the player's 4, so the waiting reward is not used up by the
    // refusal.
    EXPECT_EQ(Store().PlayerLastLevel.Value(), 2);
    EXPECT_EQ(game::DataSaveHelper::GetString("107", ""), selection);
    EXPECT_TRUE(Entered.empty());

    // The comparison has to include equality: 5 energy pays for one entry and leaves 0.
    Store().Energy.SetValue(5);  // exactly the cost
    Tap(Find(home, "Btn_Enter"));
    EXPECT_EQ(Store().Energy.Value(), 0);
    // Only an Enter that goes through brings the last level up to the player's level.
    EXPECT_EQ(Store().PlayerLastLevel.Value(), 4);
    EXPECT_EQ(Store().CurChapterId.Get().At(0), 10000);
    EXPECT_EQ(Entered, std::vector<int>{10000});
}

TEST_F(HomeScreen, ANewlyOpenChapterScrollsInThenTurnsFromLockToPicture) {
    Progress().Set(10000, ChapterServices::Complete);
    UIMainController& home = Open();  // the window manager's check plays the unlock
    // The old chapter stays selected at first. The new tile takes over only when the scroll has
    // ended, so Enter never refers to a tile that still shows its lock.
    ExpectOneTruth(home, 10000);
    EXPECT_EQ(home.MapComs()[1]->IsUnlock(), 0);
    RunTweens(1.5f);  // 1 s of waiting, half the scroll
    ExpectOneTruth(home, 10000);
    // Brings the total to about 2.1 s, just past the 1 s wait and the 1 s scroll.
    RunTweens(0.6f);
    ExpectOneTruth(home, 10001);
    EXPECT_EQ(home.MapComs()[1]->IsUnlock(), 1);
    // The unlock is written to the store as well as shown: the chapter now has an entry of 0, and
    // the next check finds it selected.
    EXPECT_EQ(Progress().At(10001), 0);
    EXPECT_EQ(Store().CurChapterId.Get().At(0), 10001);
    // The map now centres the new tile on the window.
    const engine::Vec2 centre = home.MapComs()[1]->View()->LocalToRoot(engine::Vec2{150, 150});
    // Half of the 750 by 1624 screen, while 150, 150 is the middle of a 300 by 300 tile. In the
    // package this tile's middle lies at 550, 1350 on the map, so an unscaled map has to move
    // sideways as well as down the list to bring it here.
    EXPECT_NEAR(centre.x, 375, 1);
    EXPECT_NEAR(centre.y, 812, 1);
}

TEST_F(HomeScreen, ALockedDifficultyKeepsTheSavedOneAndSaysWhy) {
    UIMainController& home = Open();
    home.ClickHardType(2, nullptr);  // difficulty 1 needs chapter 10000 whole
    EXPECT_EQ(Store().SelectHardType.Value(), 0);
    // The whole sentence is compared, so each argument must reach its own placeholder: the name
    // Normal, then 5/0, chapter 0 and level 5.
    EXPECT_EQ(ToastText(), "Clear chapter 0, level 5 on Normal (5/0)");
    // The list runs from the hardest down, so with four entries position 1 is difficulty 4 - 1 - 1
    // = 2.
    home.ClickHardType(1, nullptr);  // difficulty 2 has no chapter
    EXPECT_EQ(ToastText(), UIMainController::NoChapterYetToast);
    ExpectOneTruth(home, 10000);
}

}  // namespace

namespace {

/// The home screen on the game's own "Main" and "Public" packages, read from their sources, on a screen
/// of the height the test gives.
class RealHomeScreen : public HomeScreen, public ::testing::WithParamInterface<int> {
protected:
    // The base has to run first: it adds its JSON packages under the same two names and sets a
    // height of 1624, and both are then replaced by the real packages and the height under test.
    void SetUp() override {
        HomeScreen::SetUp();
        screenstest::UseRealPackages({"Public", "Main"});
        engine::UiRoot::Instance().SetScreenSize(750, GetParam());
    }
    // Sends a single phase in root coordinates, so a test can stop in the middle of a drag and
    // look at the map before the finger lifts.
    static void Pointer(engine::PointerPhase phase, engine::Vec2 at) {
        engine::UiRoot::Instance().HandlePointer({phase, engine::PointerButton::Primary, at.x, at.y});
    }
    /// The tile's picture, whichever of its two shows.
    static engine::UiRect Picture(const game::MainMapCom& tile) {
        engine::Widget* map = tile.View()->FindDeep("Image_Map");
        engine::Widget* locked = tile.View()->FindDeep("Image_Unlock");
        return (map->Visible() ? map : locked)->RootRect();
    }
    // Edges count as inside: a picture that ends exactly at the root's width or height is still
    // whole.
    static bool OnScreen(const engine::UiRect& r) {
        const auto& root = engine::UiRoot::Instance();
        return r.X >= 0 && r.Y >= 0 && r.X + r.Width <= root.Width() && r.Y + r.Height <= root.Height();
    }
    // The comparisons are strict, so rectangles that only share an edge do not overlap: one ending
    // at x 300 and one starting there are clear of each other.
    static bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
        return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
    }
};

}  // namespace

TEST_P(RealHomeScreen, TheFirstViewShowsTheChosenTileAndTheNextWholeAndClearOfTheControls) {
    UIMainController& home = Open();
    RunTweens(0.1f);
    ASSERT_EQ(home.MapComs().size(), 5u);
    // With no progress stored, the first chapter is the selected one, so tile 0 is the chosen tile
    // and tile 1 the next.
    const game::MainMapCom& chosen = *home.MapComs()[0];
    ASSERT_EQ(home.SelectedMapCom(), &chosen);
    const engine::UiRect plate = chosen.View()->FindDeep("Com_ChapterName")->RootRect();
    for (const engine::UiRect& shown : {Picture(chosen), Picture(*home.MapComs()[1]), plate}) {
        EXPECT_TRUE(OnScreen(shown)) << shown.X << "," << shown.Y;
        for (const char* control : {"Btn_Difficulty0", "Btn_Setting", "Btn_Difficulty", "Btn_Enter"})
            EXPECT_FALSE(Overlap(shown, Find(home, control).RootRect())) << control << " at y " << shown.Y;
    }
}

TEST_P(RealHomeScreen, TheMapFollowsTheFingerWithoutAJumpAndEveryTileCanBeDraggedIntoView) {
    UIMainController& home = Open();
    RunTweens(0.1f);
    engine::Widget& map = Find(home, "Com_Map");
    const engine::Vec2 start = map.Position();
    const engine::Vec2 finger{375, 200};  // above the tiles, on the map itself
    Pointer(engine::PointerPhase::Down, finger);
    Pointer(engine::PointerPhase::Move, finger + engine::Vec2{0, 20});
    EXPECT_EQ(map.Position(), (start + engine::Vec2{0, 20})) << "a short drag moves the map by as much";
    // Moves are given as positions, not steps, so each is measured from where the finger went
    // down. 3000 is more than either screen height and must run into the map's limit; the 5 to the
    // side must have no effect.
    Pointer(engine::PointerPhase::Move, finger + engine::Vec2{5, 3000});
    EXPECT_TRUE(OnScreen(Picture(*home.MapComs()[4]))) << "the last chapter comes down into view";
    EXPECT_EQ(map.Position().x, start.x) << "the map only moves up and down";
    // Pulls past the other limit in the same gesture, without lifting the finger, so that the
    // slide back cannot begin in between.
    Pointer(engine::PointerPhase::Move, finger + engine::Vec2{0, -3000});
    EXPECT_TRUE(OnScreen(Picture(*home.MapComs()[0]))) << "the first chapter stays in view at the bottom";
    Pointer(engine::PointerPhase::Up, finger + engine::Vec2{0, -3000});
    RunTweens(1.1f);
    EXPECT_EQ(map.Position(), start) << "released, the map slides back to the chosen tile";
}

// Each test runs once for each height, and the height ends its name. The shorter screen leaves
// less room between the controls, and 1624 is the height the JSON tests use.
INSTANTIATE_TEST_SUITE_P(Heights, RealHomeScreen, ::testing::Values(1334, 1624),
                         [](const auto& info) { return std::to_string(info.param); });
