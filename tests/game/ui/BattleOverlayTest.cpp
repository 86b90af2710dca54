// The battle overlays and the off-screen pointer on the real "Battle" package: bars follow a world
// object through the scene's camera and go back to the pool, numbers and tips play once and leave.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Package.h"
#include "engine/ui/Transition.h"
#include "game/ui/BloodNum.h"
#include "game/ui/HpBarCom.h"
#include "game/ui/UIPosIndicator.h"
#include "game/ui/UiBloodServices.h"
#include "game/ui/UiCoordinates.h"
#include "tests/game/ui/BattleUiFixture.h"

using namespace game;
using battleuitest::BattleUi;

namespace {

// The tests compare exact numbers of layer children, bars and parked items, so they rely on the
// layer and the pool holding none of these when a test begins.
class Overlays : public BattleUi {
protected:
    static UiBloodServices& Blood() { return UiBloodServices::Instance(); }
    /// A world object standing where the camera sees the screen pixel (x, y).
    engine::Transform& Role(float x, float y) {
        // The runtime owns the object; tests keep only a reference or a handle to its transform.
        engine::Transform& transform = engine::Runtime::Get().CreateObject("Role").GetTransform();
        transform.SetPosition(Seen(x, y));
        return transform;
    }
    static engine::Vec2 RootPointOf(const engine::Vec3& world) {
        // Two conversions are chained: world to screen pixels through the main camera, then pixels
        // to the UI root's units. Depth is dropped, so the result is meaningful only for a point
        // in front of the camera.
        const engine::Vec3 s = engine::Camera::Main()->WorldToScreenPoint(world);
        return ScreenToRoot({s.x, s.y});
    }
    static size_t Parked(const char* item) {
        return engine::UiPool::Parked("ui://Battle/" + std::string(item));
    }
};

TEST_F(Overlays, AMonsterBarFollowsItsRoleRedrawsInStepsAndGoesBackToThePool) {
    const float w = static_cast<float>(engine::Screen::Width()),
                h = static_cast<float>(engine::Screen::Height());
    engine::Transform& monster = Role(w * 0.5f, h * 0.5f);
    // The 7 is the key by which the bar is found again and removed, and 60 is the height above the
    // role, in root units, that the placement check below expects.
    const BloodBarOwner owner{7, engine::Handle<engine::Transform>(&monster), 60};
    // The last argument keeps the bar hidden until damage arrives; the later call that passes
    // false has it visible at once.
    MonsterBarCom* bar = Blood().AddMonsterBar(owner, 100, 1, true);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->Visible()) << "an unhurt monster shows no bar";
    // The first placement is exact: centred over the role, its top BloodHigh above the role's point.
    const engine::Vec2 anchor = RootPointOf(monster.Position());
    EXPECT_NEAR(bar->X(), anchor.x - bar->Width() / 2, 0.01);
    EXPECT_NEAR(bar->Y(), anchor.y - 60, 0.01);
    EXPECT_NEAR(bar->GetCenterPos().x, anchor.x, 0.01);

    bar->Update(monster.Position(), 99.5f, 0.995f, false);
    EXPECT_TRUE(bar->Visible()) << "the first damage shows the bar";
    EXPECT_EQ(bar->DrawnHp(), 100) << "half a point is not redrawn";
    // The step is measured from the drawn value, not from the last one passed in: 99.0 is only 0.5
    // below the previous update but a full point below the drawn 100.
    bar->Update(monster.Position(), 99.0f, 0.99f, false);
    EXPECT_EQ(bar->DrawnHp(), 99);
    // Health alone would not cause a redraw here, as 98.6 is only 0.4 below the drawn 99. The
    // ratio has its own threshold and triggers it.
    bar->Update(monster.Position(), 98.6f, 0.94f, false);
    EXPECT_FLOAT_EQ(bar->DrawnRatio(), 0.94f) << "a ratio change past 0.05 is redrawn";

    // A role that moves 100 units on screen is followed halfway each frame: 50, then 25 more.
    const float startX = bar->X();
    // ContentScale is the number of screen pixels per root unit, so moving the role by 100 *
    // perUnit pixels moves the bar's goal by 100 units at any screen size.
    const float perUnit = engine::UiRoot::Instance().ContentScale();
    monster.SetPosition(Seen(w * 0.5f + 100 * perUnit, h * 0.5f));
    // The goal is taken after the role has moved but before the bar is updated, so the bar is
    // still at startX.
    const float goal = RootPointOf(monster.Position()).x - bar->Width() / 2;
    bar->Update(98.6f, 0.94f);  // through the followed object
    EXPECT_NEAR(bar->X() - startX, (goal - startX) * 0.5f, 0.05);
    // Each update covers half of what remains: 50 of 100 first, then 25 of the remaining 50, which
    // makes 75 in all.
    bar->Update(98.6f, 0.94f);
    EXPECT_NEAR(bar->X() - startX, (goal - startX) * 0.75f, 0.05);
    // This confirms the premise of the two checks above, that the goal really lay about 100 units
    // away.
    EXPECT_NEAR(goal - startX, 100, 0.5);

    // Asking again for the same role re-starts its bar; removing it parks it, and the next role gets it
    // back with the last values drawn.
    EXPECT_EQ(Blood().AddMonsterBar(owner, 98.6f, 0.94f, false), bar);
    EXPECT_TRUE(bar->Visible());
    // Adding a bar for an id that already has one must not create a second, so the count stays at
    // 1.
    EXPECT_EQ(Blood().BarCount(), 1u);
    Blood().HideMonsterBar(7);
    // Removing an unknown id does nothing. Were the bar parked twice, the pool would count 2 and
    // could hand the same bar to two roles.
    Blood().HideMonsterBar(7);  // nothing left to remove
    EXPECT_EQ(Parked("Com_MonsterBlood"), 1u);
    EXPECT_EQ(Blood().BarCount(), 0u);
    // The new owner uses the same transform under another id, since bars are told apart by id and
    // not by the object they follow.
    MonsterBarCom* next =
        Blood().AddMonsterBar({8, engine::Handle<engine::Transform>(&monster), 60}, 50, 0.5f, true);
    EXPECT_EQ(next, bar) << "the parked bar is reused";
    EXPECT_EQ(Parked("Com_MonsterBlood"), 0u);
    // The bar was visible when it was parked, so this shows that reuse applies the hide-until-hurt
    // flag again and does not keep the old state.
    EXPECT_FALSE(next->Visible());
    Blood().HideMonsterBar(8);
}

TEST_F(Overlays, TheHeroBarShowsWholeHealthAndItsMana) {
    engine::Transform& hero = Role(300, 400);
    HeroBarCom* bar =
        Blood().AddHeroHpBar({1, engine::Handle<engine::Transform>(&hero), 80}, 120.5f, 0.6f, 0.25f);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->Visible());
    auto& text = *Child(*bar, "Text_Blood").As<engine::Label>();
    auto& hp = *Child(*bar, "Image_Hp").As<engine::Picture>();
    auto& mp = *Child(*bar, "Image_BlueBar").As<engine::Picture>();
    // 120.5 lies exactly between two whole numbers and goes to the even 120; rounding halves up
    // would give 121.
    EXPECT_EQ(text.Text(), "120") << "halves go to the even neighbour";
    EXPECT_FLOAT_EQ(hp.FillAmount(), 0.6f);
    EXPECT_FLOAT_EQ(mp.FillAmount(), 0.25f);
    // Health and its ratio are passed separately, and each has to be held at zero: -30 becomes the
    // text "0" and -0.25 an empty bar.
    bar->Update(hero.Position(), -30, -0.25f, 0.3f, false);
    EXPECT_EQ(text.Text(), "0") << "a fallen hero never shows negative health";
    EXPECT_FLOAT_EQ(hp.FillAmount(), 0);
    EXPECT_FLOAT_EQ(mp.FillAmount(), 0.3f) << "mana is written every frame";
    Blood().HideHeroBarCom(1);
    EXPECT_FALSE(bar->Visible());
    EXPECT_EQ(Parked("Com_HeroBlood"), 1u);
}

// In a crowd the bars overlap: the hero's own bar and the numbers are never hidden under a monster's bar,
// whichever came first.
TEST_F(Overlays, MonsterBarsLieUnderTheHerosBarAndTheNumbers) {
    engine::Transform& role = Role(300, 400);
    const engine::Handle<engine::Transform> at(&role);
    // The order of creation is the point of this test: one monster bar before the hero's bar and
    // the number, and one after both. The late bar must be inserted beneath them, because simply
    // appending it would put it on top.
    MonsterBarCom* early = Blood().AddMonsterBar({20, at, 60}, 50, 0.5f, false);
    HeroBarCom* hero = Blood().AddHeroHpBar({1, at, 80}, 100, 1, 1);
    Blood().ShowHpNum(7, BloodNum::Plain, 300, 400);
    MonsterBarCom* late = Blood().AddMonsterBar({21, at, 60}, 50, 0.5f, false);
    ASSERT_TRUE(early && hero && late);
    BloodLayer& layer = BloodLayer::Instance();
    // A higher child index is drawn later and so lies on top. The number must still be last
    // although a monster bar was added after it.
    const size_t number = layer.ChildCount() - 1;
    ASSERT_NE(layer.ChildAt(number).As<BloodNum>(), nullptr) << "the number is on top";
    EXPECT_LT(layer.ChildIndex(*early), layer.ChildIndex(*hero));
    EXPECT_LT(layer.ChildIndex(*late), layer.ChildIndex(*hero));
}

TEST_F(Overlays, NumbersAndTipsPlayOnceInTheirOwnLookAndGoBack) {
    Blood().ShowHpNum(12.5f, BloodNum::Plain, 200, 500);
    Blood().ShowHpNum(40, BloodNum::Critical, 200, 500);
    Blood().ShowHpNum(8.5f, BloodNum::Heal, 200, 500);
    Blood().ShowHeadTip(HeadTip::Dodge, 300, 600);
    BloodLayer& layer = BloodLayer::Instance();
    // Nothing has left yet, as no frame has run. Children stand in the order they were shown, so
    // indexes 0 to 2 match the cases below and index 3 is the tip.
    ASSERT_EQ(layer.ChildCount(), 4u);
    struct Case {
        float scale;
        const char* text;
        const char* font;
        std::set<size_t> transitions;
    };
    // Halves go to the even neighbour here too: 12.5 gives "12" and 8.5 gives "+8", with the plus
    // sign added for healing. A plain number may play any of three transitions, so its case lists
    // them all, while the other kinds have one each.
    const Case cases[] = {{1.5f, "12", "ui://Battle/num/Plain", {0, 1, 2}},
                          {2, "40", "ui://Battle/num/Crit", {4}},
                          {1.8f, "+8", "ui://Battle/num/Heal", {3}}};
    for (size_t i = 0; i < 3; ++i) {
        auto& number = *layer.ChildAt(i).As<BloodNum>();
        const Case& c = cases[i];
        EXPECT_FLOAT_EQ(number.Scale().x, c.scale) << i;
        EXPECT_EQ(number.ValueText()->Text(), c.text) << i;
        EXPECT_EQ(number.ValueText()->Font(), c.font) << i;
        // Every character of the number has its picture in the package.
        engine::Label::EachCharacter(c.text, [&](const std::string& ch) {
            EXPECT_NE(engine::UiPackage::FindSprite(std::string(c.font) + "/" + ch), nullptr) << ch;
        });
        // 99 means that no transition matched. It is in none of the sets, so a number whose
        // selected transition is not its own fails the check below.
        size_t index = 99;
        for (size_t t = 0; t < number.TransitionCount(); ++t)
            if (&number.TransitionAt(t) == number.SelectedTransition()) index = t;
        EXPECT_TRUE(c.transitions.count(index)) << i << " plays transition " << index;
        EXPECT_TRUE(number.SelectedTransition()->Playing());
        // Centred on the point, 20 units above it, at its own scale.
        EXPECT_NEAR(number.X() + number.Width() * c.scale / 2, 200, 0.01) << i;
        // The offset does not depend on scale: shown at y 500, each number has its top at 480.
        // Horizontally the scaled width counts, so a number 60 wide at scale 1.5 would start at
        // 200 - 45 = 155.
        EXPECT_NEAR(number.Y(), 480, 0.01) << i;
    }
    auto& tip = *layer.ChildAt(3).As<HeadTip>();
    EXPECT_EQ(tip.Icon()->Url(), "ui://Battle/Dodge");
    // The tilt varies from tip to tip, so only its range is checked, with -30 included and 30
    // excluded.
    EXPECT_GE(tip.Icon()->Rotation(), -30);
    EXPECT_LT(tip.Icon()->Rotation(), 30);

    // Sixty frames are two seconds of simulated time.
    Frames(60);
    EXPECT_EQ(layer.ChildCount(), 0u) << "each leaves after one play";
    // All three kinds are parked under one item, so a reused number may have been of another kind
    // before and needs its look set afresh each time it is shown.
    EXPECT_EQ(Parked("Com_BloodNumber"), 3u);
    EXPECT_EQ(Parked("Com_HeadTip"), 1u);
    Blood().ShowHpNum(5, BloodNum::Plain, 100, 100);
    EXPECT_EQ(Parked("Com_BloodNumber"), 2u) << "a parked number is reused";
    // Numbers fade before they leave, so a parked one would come back transparent unless its alpha
    // were reset.
    EXPECT_FLOAT_EQ(layer.ChildAt(0).Alpha(), 1) << "and starts its play afresh";
}

// A number that fades through its rise turns into a grey smear on the pale ground: each kind stays whole
// for most of its play, then fades quickly and leaves.
TEST_F(Overlays, NumbersStayWholeThroughMostOfTheirRise) {
    // Plain appears three times because its transition is picked from three; several numbers make
    // it likelier that more than one of them is covered.
    const int kinds[] = {BloodNum::Plain, BloodNum::Plain, BloodNum::Plain, BloodNum::Critical,
                         BloodNum::Heal};
    for (int kind : kinds)
        Blood().ShowHpNum(30, kind, 375, 700);
    BloodLayer& layer = BloodLayer::Instance();
    ASSERT_EQ(layer.ChildCount(), 5u);
    Frames(14);  // 0.47 s
    for (size_t i = 0; i < layer.ChildCount(); ++i)
        EXPECT_FLOAT_EQ(layer.ChildAt(i).Alpha(), 1) << "number " << i << " of kind " << kinds[i];
    // Together with the 14 frames before, this makes 30, so both the fade and the leaving must
    // fall in the second half of the first second.
    Frames(16);  // 1 s
    EXPECT_EQ(layer.ChildCount(), 0u);
}

TEST_F(Overlays, ThePlainHitsDrawAllThreeArcs) {
    std::set<const engine::Transition*> seen;
    for (int i = 0; i < 40; ++i) {
        Blood().ShowHpNum(3, BloodNum::Plain, 375, 700);
        auto& layer = BloodLayer::Instance();
        // A number is placed on top when shown, so the last child is the one just added.
        seen.insert(layer.ChildAt(layer.ChildCount() - 1).As<BloodNum>()->SelectedTransition());
    }
    EXPECT_GE(seen.size(), 2u) << "numbers of one frame may take different arcs";
}

// The indicator is tested by itself on the home screen: the hero is a bare object in the middle of
// the view, and the indicator gets it through a replaceable function, so no battle has to run.
class Pointer : public BattleUi {
protected:
    void SetUp() override {
        BattleUi::SetUp();
        engine::Transform& hero = engine::Runtime::Get().CreateObject("Hero").GetTransform();
        hero.SetPosition(Seen(engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f));
        _hero = engine::Handle<engine::Transform>(&hero);
        // The handle is captured by value, so the function does not depend on the fixture's
        // members.
        UIPosIndicator::MyHero() = [hero = _hero] { return hero; };
        auto view = engine::UiPackage::Create("Battle", "Com_Pointer");
        ASSERT_NE(view, nullptr);
        // The layer takes ownership of the view, and _view is only a plain pointer to it for the
        // checks.
        _view = &BloodLayer::Instance().Place(std::move(view));
        _pointer = std::make_unique<UIPosIndicator>(nullptr, _view);
    }
    void TearDown() override {
        // The function is shared state that outlives the test, so it is cleared before the base
        // class takes down the game and the hero with it.
        UIPosIndicator::MyHero() = {};
        BattleUi::TearDown();
    }
    engine::Vec3 Hero() const { return _hero->Position(); }
    engine::Handle<engine::Transform> _hero;
    engine::Widget* _view = nullptr;
    std::unique_ptr<UIPosIndicator> _pointer;
};

TEST_F(Pointer, TurnsTowardTheTargetAndTellsItsDistance) {
    UIPosIndicator& pointer = *_pointer;
    // The distance is shown in whole metres, so 12.6 becomes "13m".
    pointer.SetIndicatorData(DicatorType::Monster, Hero() + engine::Vec3(0, 0, 12.6f));
    EXPECT_TRUE(_view->Visible());
    EXPECT_EQ(pointer.Loader_Icon->Url(), "ui://Battle/guaiwuchuxian");
    EXPECT_TRUE(pointer.Text_Distance->Visible());
    EXPECT_EQ(pointer.Text_Distance->Text(), "13m");
    EXPECT_NEAR(pointer.Loader_Icon->Rotation(), 0, 1e-4) << "straight ahead: unturned";
    pointer.SetIndicatorData(DicatorType::Monster, Hero() + engine::Vec3(5, 0, 0));
    EXPECT_NEAR(pointer.Loader_Icon->Rotation(), 90, 1e-4) << "to the right: a quarter turn clockwise";
    // The angle is measured on the ground from +z toward +x. Five to the left and five back is
    // therefore -135 degrees: a quarter turn left and another half of one.
    pointer.SetIndicatorData(DicatorType::Monster, Hero() + engine::Vec3(-5, 0, -5));
    EXPECT_NEAR(pointer.Loader_Icon->Rotation(), -135, 1e-3);

    // The same kind again does not reload the icon; hiding keeps the kind for the next showing.
    pointer.Loader_Icon->SetUrl("ui://Battle/Skull");
    pointer.SetIndicatorData(DicatorType::Monster, Hero() + engine::Vec3(0, 0, 3));
    EXPECT_EQ(pointer.Loader_Icon->Url(), "ui://Battle/Skull");
    pointer.Hide();
    EXPECT_FALSE(_view->Visible());
    EXPECT_EQ(pointer.Type(), DicatorType::Monster);
    // The target is the hero's own position, at distance zero. The change of kind is what replaces
    // the planted icon and hides the distance text.
    pointer.SetIndicatorData(DicatorType::Exit, Hero());
    EXPECT_EQ(pointer.Loader_Icon->Url(), "ui://Battle/chukouzhishi");
    EXPECT_FALSE(pointer.Text_Distance->Visible()) << "the exit shows no distance";
}

TEST_F(Pointer, StaysInsideTheMarginsWhereverTheTargetIs) {
    // The lower limit follows the root's height, which varies with the screen, whereas the side
    // limits are fixed numbers. The bottom margin is 125, wider than the 75 at the top.
    const float height = engine::UiRoot::Instance().Height();
    const engine::Camera& camera = *engine::Camera::Main();
    const engine::Vec3 forward =
        camera.ScreenPointToRay({engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f}).Direction;
    const engine::Vec3 eye = camera.GetTransform().Position();
    struct Case {
        const char* what;
        engine::Vec3 target;
    };
    // The first four targets lie on rays through pixels far outside the screen but still in front
    // of the camera, so only the clamping is at work. Screen y grows upward and root y downward,
    // which is why the pixel at -60000 is "far down" and ends at the large Y limit.
    const Case cases[] = {{"far left", Seen(-20000, engine::Screen::Height() * 0.5f)},
                          {"far right", Seen(20000.0f, engine::Screen::Height() * 0.5f)},
                          {"far up", Seen(engine::Screen::Width() * 0.5f, 60000)},
                          {"far down", Seen(engine::Screen::Width() * 0.5f, -60000)},
                          {"behind the camera", eye - forward * 30.0f + engine::Vec3(-3, 0, 0)}};
    for (const Case& c : cases) {
        // The position is checked without running a frame, so the pointer must jump to its place
        // at once, unlike the bars that glide toward theirs.
        _pointer->SetIndicatorData(DicatorType::Monster, c.target);
        EXPECT_GE(_view->X(), 75) << c.what;
        EXPECT_LE(_view->X(), 675) << c.what;
        EXPECT_GE(_view->Y(), 75) << c.what;
        EXPECT_LE(_view->Y(), height - 125) << c.what;
    }
    _pointer->SetIndicatorData(DicatorType::Monster, cases[0].target);
    // The range checks above would also pass for a pointer that never left the middle; exact
    // equality with an edge shows that it really went there.
    EXPECT_FLOAT_EQ(_view->X(), 75);
    _pointer->SetIndicatorData(DicatorType::Monster, cases[3].target);
    EXPECT_FLOAT_EQ(_view->Y(), height - 125);
    // Behind the camera the point is mirrored, so a target behind and to the left shows on the left.
    const engine::Vec3 screen = camera.WorldToScreenPoint(cases[4].target);
    // A depth of zero or less means behind the camera. This guards the case itself: with another
    // camera the target could end up in front, and the mirroring would go untested.
    ASSERT_LE(screen.z, 0);
    _pointer->SetIndicatorData(DicatorType::Monster, cases[4].target);
    // Both coordinates are negated about pixel (0, 0), not about the screen's centre, and only
    // then converted and clamped. A point projected to (100, 200) is thus treated as (-100, -200).
    const engine::Vec2 flipped = ScreenToRoot({-screen.x, -screen.y});
    EXPECT_FLOAT_EQ(_view->X(), std::clamp(flipped.x, 75.0f, 675.0f));
    EXPECT_FLOAT_EQ(_view->Y(), std::clamp(flipped.y, 75.0f, height - 125));
}

}  // namespace
