// The move stick on the battle screen of the real "Battle" package, touched through the UI root as the host
// delivers touches: taps, steering, the dead zone, the knob's reach, flicks and the tuning it reads.

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/ui/Package.h"
#include "engine/ui/Root.h"
#include "engine/ui/Widgets.h"
#include "game/battle/BattleServices.h"
#include "game/combat/input/InputServices.h"
#include "game/combat/input/UIHandShankTest.h"
#include "game/combat/input/UIMoveHandShank.h"
#include "tests/game/combat/CombatFixture.h"

using game::InputServices;
using game::UIMoveHandShank;

namespace {

/// The battle window of the game's own package, shown on the UI root, with its move area's touches
/// forwarded to a move stick as the battle window forwards them.
class MoveStickTest : public combattest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        std::ifstream in(std::string(NORVANE_CONTENT_DIR) + "/ui/Battle/Battle.package.json");
        std::stringstream text;
        text << in.rdbuf();
        auto package = nlohmann::ordered_json::parse(text.str(), nullptr, true, true);
        package["name"] = "Battle";  // the cook names a package for its folder
        ASSERT_TRUE(engine::UiPackage::AddFromJson(package));
        auto& root = engine::UiRoot::Instance();
        root.SetScreenSize(750, 1624);
        auto window = std::make_unique<engine::Window>();
        window->SetName("Panel_Battle");
        window->SetContentPane(engine::UiPackage::Create("Battle", "Panel_Battle"));
        Window = &root.AddWindow(std::move(window));
        root.ShowWindow(*Window);
        auto* pane = Window->ContentPane()->As<engine::Container>();
        ASSERT_NE(pane, nullptr);
        Area = pane->FindDeep("Graph_ClickArea");
        View = pane->FindDeep("Com_HandShank")->As<engine::Container>();
        ASSERT_NE(Area, nullptr);
        ASSERT_NE(View, nullptr);
        Stick = std::make_unique<UIMoveHandShank>(*pane, *View);
        ASSERT_TRUE(Stick->Loader_Axes) << "the package's stick has its knob";
        EXPECT_EQ(Stick->DefaultAxesPos, engine::Vec3(125, 125, 0)) << "in the middle of the ring";
        Area->OnTouchBegin.Add([this](engine::UiEvent& e) { Stick->onTouchBegin(e); });
        Area->OnTouchMove.Add([this](engine::UiEvent& e) { Stick->onTouchMove(e); });
        Area->OnTouchEnd.Add([this](engine::UiEvent& e) { Stick->onTouchEnd(e); });
        game::BattleServices::Instance().IsInFight = true;
    }
    void TearDown() override {
        Stick.reset();
        engine::UiRoot::Instance().Reset();
        engine::UiPackage::RemoveAll();
        RuntimeTest::TearDown();
    }

    static void Pointer(engine::PointerPhase phase, engine::Vec2 at) {
        engine::UiRoot::Instance().HandlePointer({phase, engine::PointerButton::Primary, at.x, at.y});
    }
    void Down(engine::Vec2 at) {
        _at = at;
        Pointer(engine::PointerPhase::Down, at);
    }
    void MoveBy(engine::Vec2 by) {
        _at += by;
        Pointer(engine::PointerPhase::Move, _at);
    }
    void Up() { Pointer(engine::PointerPhase::Up, _at); }

    /// The knob's centre in root units, measured from the stick's centre.
    engine::Vec2 KnobFromCentre() const {
        const engine::Widget& knob = *View->GetChild("Loader_Axes");
        return knob.LocalToRoot(knob.Size() * 0.5f) - View->LocalToRoot(View->Size() * 0.5f);
    }

    engine::Window* Window = nullptr;
    engine::Widget* Area = nullptr;
    engine::Container* View = nullptr;
    std::unique_ptr<UIMoveHandShank> Stick;
    combattest::InputEvents Events;
    const engine::Vec2 Start{200, 1200};

private:
    engine::Vec2 _at{0};
};

}  // namespace

// A touch that stays within the dead zone is a tap: an attack during a fight, nothing but the touch outside
// one; the hero is never told to walk.
TEST_F(MoveStickTest, ATouchThatStaysInTheDeadZoneIsATap) {
    for (bool inFight : {true, false}) {
        game::BattleServices::Instance().IsInFight = inFight;
        Events.Lines.clear();
        Down(Start);
        EXPECT_TRUE(View->Visible()) << "the stick shows under the finger";
        const engine::Vec2 centre = View->LocalToRoot(View->Size() * 0.5f);
        EXPECT_NEAR(centre.x, Start.x, 1e-3f);
        EXPECT_NEAR(centre.y, Start.y, 1e-3f);
        MoveBy({9, 12});  // 15 units from where it began
        EXPECT_EQ(InputServices::Instance().MoveDistance, 0);
        EXPECT_NEAR(glm::length(KnobFromCentre()), 0, 1e-3f) << "the knob rests in the dead zone";
        Up();
        EXPECT_EQ(Events.Joined(), inFight ? "begin, attack, end" : "begin, end");
        EXPECT_FALSE(View->Visible());
    }
}

// Beyond the dead zone the hero walks at full speed in the drag's direction (up the screen is forward on
// the ground); the knob follows the finger up to the ring's radius and no farther.
TEST_F(MoveStickTest, ADragSteersAndTheKnobStopsAtTheRing) {
    struct Case {
        engine::Vec2 Drag;
        float KnobDistance;
        engine::Vec3 Direction;
    };
    for (const Case& c : {Case{{60, 0}, 60, {1, 0, 0}}, Case{{0, -400}, 125, {0, 0, 1}},
                          Case{{-300, 400}, 125, {-0.6f, 0, -0.8f}}}) {
        Events.Lines.clear();
        Down(Start);
        // Slowly, so that no step is a flick.
        for (int i = 1; i <= 20; ++i)
            MoveBy(c.Drag / 20.0f);
        const auto& input = InputServices::Instance();
        EXPECT_EQ(input.MoveDistance, 1);
        EXPECT_NEAR(input.MoveDirection.x, c.Direction.x, 1e-5f);
        EXPECT_NEAR(input.MoveDirection.y, 0, 1e-6f);
        EXPECT_NEAR(input.MoveDirection.z, c.Direction.z, 1e-5f);
        const engine::Vec2 knob = KnobFromCentre();
        EXPECT_NEAR(glm::length(knob), c.KnobDistance, 1e-3f);
        EXPECT_NEAR(glm::dot(glm::normalize(knob), glm::normalize(c.Drag)), 1, 1e-5f)
            << "the knob points that way";
        // Back into the dead zone the hero stands, and the release is not a tap any more.
        MoveBy(-c.Drag);
        EXPECT_EQ(input.MoveDistance, 0);
        EXPECT_NEAR(glm::length(KnobFromCentre()), 0, 1e-3f);
        Up();
        EXPECT_EQ(Events.Joined(), "begin, end");
        EXPECT_EQ(input.MoveDistance, 0);
        EXPECT_EQ(input.sqrAbsMoveDistance(), 0);
    }
}

// A first move 300 units out grows the squared displacement from 0 by more than 250²: a flick. Lifting the
// finger within 0.2 s of game time rolls the hero along the stick; later, the flick has gone.
TEST_F(MoveStickTest, AFlickReleasedInTimeRolls) {
    struct Case {
        int FramesHeld;
        const char* Events;
    };
    for (const Case& c : {Case{0, "begin, roll 0.00 0.00 1.00, end"},
                          Case{5, "begin, roll 0.00 0.00 1.00, end"}, Case{7, "begin, end"}}) {
        Events.Lines.clear();
        Down(Start);
        MoveBy({0, -300});
        Frames(c.FramesHeld);  // 5 frames are 0.167 s, 7 are 0.233 s
        Up();
        EXPECT_EQ(Events.Joined(), c.Events) << c.FramesHeld << " frames";
        EXPECT_EQ(InputServices::Instance().MoveDistance, 0);
    }
}

// Every move that finds no flick armed starts the clock that disarms one; only the newest may run out, so a
// flick armed late in a drag keeps its full 0.2 s.
TEST_F(MoveStickTest, AFlickKeepsItsFullTimeAfterAnEarlierMove) {
    Down(Start);
    MoveBy({30, 0});   // out of the dead zone, no flick; a clock starts
    Frames(4);         // 0.133 s
    MoveBy({270, 0});  // from 900 to 90000: a flick, with a clock of its own
    Frames(3);         // the first clock has run out by now, 0.233 s after it started
    Up();
    EXPECT_EQ(Events.Joined(), "begin, roll 1.00 0.00 0.00, end");
}

// The stick's size, dead zone and flick distance come from the battle scene's tuning when there is one.
TEST_F(MoveStickTest, ReadsTheBattleScenesTuning) {
    auto& tuning = engine::Runtime::Get().CreateObject("Tuning").AddComponent<game::UIHandShankTest>();
    ASSERT_EQ(game::UIHandShankTest::Instance(), &tuning);
    tuning.Com_HandShankSize = 200;
    tuning.DeadLength = 40;
    tuning.RemoteMoveDistance = 500;
    Down(Start);
    EXPECT_EQ(View->Width(), 200);
    EXPECT_EQ(View->GetChild("Image_Ring")->Width(), 200) << "the ring fits the stick";
    MoveBy({30, 0});
    EXPECT_EQ(InputServices::Instance().MoveDistance, 0) << "30 is inside a dead zone of 40";
    MoveBy({370, 0});  // 400 out: no flick at a flick distance of 500
    EXPECT_NEAR(glm::length(KnobFromCentre()), 100, 1e-3f);
    Up();
    EXPECT_EQ(Events.Joined(), "begin, end");

    engine::GameObject::Destroy(tuning.Owner());
    Frame();
    EXPECT_EQ(game::UIHandShankTest::Instance(), nullptr);
    Down(Start);
    EXPECT_EQ(View->Width(), 250) << "the defaults once the scene's tuning has gone";
    Up();
}
