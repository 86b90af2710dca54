// The indicators on the battle ground, on the real tables and the real "Indicators" atlas: the hero's
// reach and aim following the hero and the skill stick, the monsters' warning areas with their bars, the
// pools and the update list, and the tear-down.

#include <cmath>

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Transform.h"
#include "engine/scene/Renderers.h"
#include "game/battle/BattleServices.h"
#include "game/combat/HeroSkill.h"
#include "game/combat/indicators/IndicatorServices.h"
#include "game/combat/input/InputServices.h"
#include "game/config/AttackTables.h"
#include "game/config/SkillTables.h"
#include "game/frame/Define.h"
#include "game/frame/IdGenerate.h"
#include "tests/game/actors/RoleFixture.h"

namespace {

using game::IndicatorServices;
using game::InputServices;
using roletest::TestRole;

// Where an indicator stands while it is hidden or not yet placed. The tests recognise hiding by
// this position, not by the object's active state.
const engine::Vec3 Parked{1000, 0.1f, 0};

// An empty name stands for no sprite, so a bare renderer fails a name comparison instead of
// dereferencing null.
std::string SpriteName(const engine::SpriteRenderer& renderer) {
    return renderer.GetSprite() ? renderer.GetSprite()->Name : "";
}

void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, const char* what) {
    EXPECT_NEAR(glm::distance(actual, expected), 0, 1e-3f)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

/// The service with its seams bound as the hero and the skill list bind them: the hero is a small
/// role at (50, 0, 50) looking along +z, and the skill being aimed keeps its attack row.
class Indicators : public roletest::RoleFixture {
protected:
    void SetUp() override {
        RoleFixture::SetUp();
        Hero = MakeRole({50, 0, 50});
        // The hooks capture the fixture and read its fields when they are called, so a test may
        // move the hero or change its target after this and the service sees the change.
        IndicatorServices::Flow.MyHero = [this] { return std::shared_ptr<game::RoleAiBase>(Hero); };
        // Choosing a skill also looks up its attack row, by way of the skill's own row, and stores
        // it for the hook below. A null skill clears both, so no attack row remains from the skill
        // aimed before.
        IndicatorServices::Flow.SetCurrentSkill = [this](const std::shared_ptr<game::HeroSkill>& skill) {
            Current = skill;
            const game::HeroSkillConfig* row = skill ? skill->HeroSkillConfig() : nullptr;
            CurrentAttack =
                row ? game::ConfigService::sharedInstance().Get<game::AttackConfig>(row->AttackConfig)
                    : nullptr;
        };
        IndicatorServices::Flow.CurrentAttackConfig = [this] { return CurrentAttack; };
        // Makes the two indicators that Range() and Aim() dereference without a check. Those
        // helpers work from here until ClearAllIndicator(), and after that only once this has been
        // called again.
        Service().InitMyHeroIndicator();
    }
    void TearDown() override {
        // Flow is static and its lambdas hold this fixture's address, so they are dropped before
        // the fixture is gone; the next test would otherwise inherit hooks into a dead object.
        IndicatorServices::Flow = {};
        RoleFixture::TearDown();
    }
    static IndicatorServices& Service() { return IndicatorServices::Instance(); }
    static InputServices& Input() { return InputServices::Instance(); }
    static std::shared_ptr<game::HeroSkill> Skill(int id) {
        return std::make_shared<game::HeroSkill>(game::HeroSkillSaveData{id, 1, 1});
    }
    static const game::AttackConfig* Attack(int id) {
        return game::ConfigService::sharedInstance().Get<game::AttackConfig>(id);
    }
    static game::SkillIndicator& Range() { return *Service().PlayerSkillRange; }
    static game::SkillIndicator& Aim() { return *Service().PlayerSkillIndicator; }
    static engine::Vec3 At(const game::IndicatorBase& indicator) {
        return indicator.GObj->GetTransform().Position();
    }
    /// A monster at `at` facing +x, with a warning of attack `attackId`.
    std::shared_ptr<game::WarningIndicator> Warn(int attackId, const std::shared_ptr<TestRole>& monster) {
        // A new id for each call keeps warnings of the same attack apart, even two from one
        // monster, because showing, finding and hiding go by that id.
        return Service().ShowWarningIndicator({Attack(attackId), game::IdGenerate::GenerateGameId(), monster},
                                              false);
    }
    std::shared_ptr<TestRole> Monster(engine::Vec3 at) {
        auto monster = MakeRole(at);
        // Turned away from the hero's +z, so that a warning's facing can be seen to come from the
        // monster.
        monster->Transform->SetRotation(engine::LookRotation({1, 0, 0}));
        return monster;
    }
    // The clock moves first and the service is stepped after it, so one step gives the indicators
    // one frame's time. The service is stepped by hand because most of these tests do not install
    // the battle flow.
    static void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frame();
            Service().Update();
        }
    }

    std::shared_ptr<TestRole> Hero;
    std::shared_ptr<game::HeroSkill> Current;
    // Points at a row of the config table and owns nothing; null while no skill is being aimed.
    const game::AttackConfig* CurrentAttack = nullptr;
};

TEST_F(Indicators, AMovingAimFollowsTheHeroAndTheStickWithinTheReach) {
    // Tornado: reach 10, aim row 910052, a circle of radius 2.5 moved by the stick.
    Service().ShowSkillIndicator(Skill(10052));
    EXPECT_EQ(Current, Service().Flow.CurrentAttackConfig ? Current : nullptr);
    ASSERT_NE(CurrentAttack, nullptr);
    EXPECT_EQ(SpriteName(*Range().SR), "gongjifanwei");
    // The table gives radii while a sprite's Size is its full extent: reach 10 becomes 20 by 20,
    // and the aim's radius of 2.5 becomes 5 by 5.
    EXPECT_EQ(Range().SR->Size, engine::Vec2(20, 20)) << "the reach's size is a radius";
    EXPECT_EQ(SpriteName(*Aim().SR), "AimCircle");
    EXPECT_EQ(Aim().SR->Size, engine::Vec2(5, 5));
    EXPECT_EQ(Aim().ActionType, game::IndicatorActionType::OffsetMovement);
    ExpectNear(At(Aim()), Parked, "placed by its action, not by the show");

    Input().SkillDirection = {1, 0, 0};
    Input().SkillDistance = 0.5f;
    // Moved after the show, so the step has to read the hero's place anew. The aim then stands at
    // 60 + 0.5 * 10 = 65 along x, the stick's distance being a share of the reach.
    Hero->PlaceAt({60, 0, 40});
    Step(1);
    ExpectNear(At(Range()), {60, 0, 40}, "the reach follows the hero");
    ExpectNear(At(Aim()), {65, 0, 40}, "the aim is half the reach along the stick");

    Service().HideSkillIndicator();
    ExpectNear(At(Range()), Parked, "hidden reach");
    ExpectNear(At(Aim()), Parked, "hidden aim");
    // Hiding has to drop the action as well as move the object; with the action left in place, the
    // next step would bring the aim back to the hero.
    EXPECT_FALSE(Aim().MoveHandAction);
    EXPECT_EQ(Current, nullptr) << "the aimed skill is cleared";
    Step(1);
    ExpectNear(At(Range()), Parked, "no action follows the hero once hidden");
}

TEST_F(Indicators, AtRestTheStickAimsAtTheTargetOrTheHerosForward) {
    Service().ShowSkillIndicator(Skill(10052));  // moving aim, reach 10
    struct Case {
        bool target;
        engine::Vec3 targetAt;
        float distance;
        engine::Vec3 aim;
    };
    // The distance is the share of the reach, at most 1: 20 / 10 is cut to 1 and 5 / 10 gives 0.5.
    // It is measured on the ground; counting the 3 units of height would make the last one 5.83
    // away and the share 0.58.
    const Case cases[] = {
        {false, {}, 0, {50, 0, 50}},             // no live target: distance 0, at the hero
        {true, {50, 3, 70}, 1, {50, 0, 60}},     // 20 away: stops at the reach, at the hero's height
        {true, {50, 3, 55}, 0.5f, {50, 0, 55}},  // 5 away: on the target
    };
    auto target = MakeRole({0, 0, 0});
    for (const Case& c : cases) {
        Hero->SetTarget(c.target ? target : nullptr, true);
        target->PlaceAt(c.targetAt);
        Input().LockTarget = true;
        // Set back to 0 so that the value read after the step was written in that step and is not
        // left from the case before.
        Input().SkillDistance = 0;
        Step(1);
        ExpectNear(At(Aim()), c.aim, "aim");
        EXPECT_NEAR(Input().SkillDistance, c.distance, 1e-5f);
        ExpectNear(Input().SkillDirection, {0, 0, 1}, "toward the target, or the hero's forward");
    }

    // A turning aim (Thunder Ball, box 3.6 x 14) forces the hero's forward at distance 1 without a target.
    Hero->SetTarget(nullptr, true);
    Service().ShowSkillIndicator(Skill(10012));
    // The same rest position as in the first case above, but with a turning aim. There a distance
    // of 0 puts a moving aim at the hero; here the step is expected to raise it to 1, since this
    // kind of aim uses the direction.
    Input().SkillDistance = 0;
    EXPECT_EQ(Aim().SR->Size, engine::Vec2(3.6f, 14));
    EXPECT_EQ(SpriteName(*Aim().SR), "AimBox");
    Step(1);
    EXPECT_EQ(Input().SkillDistance, 1);
    ExpectNear(At(Aim()), {50, 0, 50}, "a turning aim stands at the hero");
    Input().SkillDirection = {1, 0, 0};
    Input().SkillDistance = 0.3f;
    Step(1);
    ExpectNear(Aim().GObj->GetTransform().Forward(), {1, 0, 0}, "turned with the stick");
    // A box shown with no width keeps the one it has.
    Aim().SetSize(6, 0);
    // SetSize takes the length first, while Size holds the width first: (6, 0) changes y to 6 and
    // leaves x at 3.6.
    EXPECT_EQ(Aim().SR->Size, engine::Vec2(3.6f, 6));
}

TEST_F(Indicators, ALockOnSkillHasAnInvisibleAimThatPointsTheInputAtTheTarget) {
    // From the hero at (50, 0, 50) this is 3 along x and 4 along z, 5 units away, which gives the
    // direction (0.6, 0, 0.8) checked below.
    auto target = MakeRole({53, 0, 54});
    Hero->SetTarget(target, true);
    Service().ShowSkillIndicator(Skill(10011));
    // There is nothing to draw, yet the aim's action still runs in each step, and that is what
    // turns the input toward the target.
    EXPECT_EQ(Aim().SR->GetSprite(), nullptr);
    EXPECT_EQ(Aim().ActionType, game::IndicatorActionType::Straight);
    Step(1);
    ExpectNear(Input().SkillDirection, {0.6f, 0, 0.8f}, "at the target");
    EXPECT_EQ(Input().SkillDistance, 1);
    ExpectNear(At(Range()), Parked, "no reach circle for a lock-on skill");
}

TEST_F(Indicators, TheCancelZoneTintsBothHeroIndicatorsRed) {
    Service().ShowSkillIndicator(Skill(10052));
    Service().ChangeMyIndicatorColor(game::IndicatorClolr::Red);
    EXPECT_EQ(Range().SR->Tint, engine::Color::Hex(0xEF5353));
    EXPECT_EQ(Aim().SR->Tint, engine::Color::Hex(0xEF5353));
    Service().ChangeMyIndicatorColor(game::IndicatorClolr::Default);
    EXPECT_EQ(Range().SR->Tint, engine::Color::Hex(0xFFFFFF));
    EXPECT_EQ(Aim().SR->Tint, engine::Color::Hex(0xFFFFFF));
}

TEST_F(Indicators, WarningsTakeTheirAreasSizeAndPlaceFromTheAttack) {
    auto monster = Monster({20, 0, 20});
    struct Case {
        int attack;
        std::string sprite;
        engine::Vec2 size;
    };
    // Round shapes have twice the radius on both sides, 2 * 3.2 = 6.4 for the sector. Boxes are
    // written width first, then length.
    const Case cases[] = {
        {100008, "Sector150", {6.4f, 6.4f}},  // golem sweep: a sector of radius 3.2
        {100002, "Box", {1, 3.5f}},           // spear thrust: width by length
        {100013, "Box", {2.4f, 13.2f}},       // boar charge with a bar: as long as it runs (1.2 s at 11)
        {100006, "Circle", {7, 7}},           // golem slam with a bar: its own circle, it does not travel
        {100028, "Ring", {5, 5}},             // the stomp wave's ring, by its outer radius
    };
    for (const Case& c : cases) {
        auto w = Warn(c.attack, monster);
        EXPECT_EQ(SpriteName(*w->SR), c.sprite) << c.attack;
        // Both sizes are widened with a zero so that the helper for three components can compare
        // them.
        ExpectNear({w->SR->Size, 0}, {c.size, 0}, "size");
        ExpectNear(At(*w), {20, 0, 20}, "at the monster");
        ExpectNear(w->GObj->GetTransform().Forward(), {1, 0, 0}, "facing the monster's way");
        EXPECT_EQ(w->GObj->Name(), std::to_string(w->Identify));
    }

    // The spore lob lands at the target: none alive, the area stays parked but listed.
    auto lob = Warn(100035, monster);
    ExpectNear(At(*lob), Parked, "no target: out of sight");
    // Parked is not the same as hidden here: a warning without a place remains in the shown list
    // under its id until something hides it.
    EXPECT_EQ(Service().FindWarningIndicator(lob->Identify), lob);
    Service().HideWarningIndicator(lob->Identify);
    EXPECT_EQ(Service().FindWarningIndicator(lob->Identify), nullptr);
    // The landing place is looked up while the warning is being shown, so the target has to be set
    // before the second lob is made; no step runs between that and the check.
    monster->SetTarget(Hero, true);
    lob = Warn(100035, monster);
    ExpectNear(At(*lob), {50, 0, 50}, "at the target");
}

TEST_F(Indicators, ABarFillsOverTheWindUpAndHidesTheAreaWhenFull) {
    auto monster = Monster({20, 0, 20});
    auto slam = Warn(100006, monster);  // ForceTime 1
    ASSERT_TRUE(slam->ProgressBar);
    EXPECT_EQ(Service().UpdateList().size(), 1u);
    // With a bar, the area itself is drawn at half strength and the bar fills it; a warning
    // without one has full alpha.
    EXPECT_EQ(slam->SR->Tint.A, 0.5f);
    EXPECT_EQ(slam->ProgressBarSprite->GetSprite(), slam->SR->GetSprite())
        << "the bar carries the area's picture";
    // Fifteen frames are 0.5 s of a wind-up of 1 s, so the bar is at 7 * 0.5 = 3.5. It grows in
    // length alone and has its full width from the start.
    Step(15);
    EXPECT_NEAR(slam->ProgressBarSprite->Size.y, 3.5f, 0.01f) << "half the length after half the wind-up";
    EXPECT_EQ(slam->ProgressBarSprite->Size.x, 7);
    Step(15);
    // A full bar takes the warning out of the shown list and the update list and puts it in the
    // pool, all within the service's update and without a call from the monster.
    EXPECT_TRUE(Service().ShowWarnings().empty());
    EXPECT_TRUE(Service().UpdateList().empty());
    ASSERT_EQ(Service().WarningPool().size(), 1u);
    ExpectNear(At(*slam), Parked, "hidden when full");
    EXPECT_NEAR(slam->ProgressBarSprite->Size.y, 7, 1e-4f);
    Service().HideWarningIndicator(slam->Identify);  // the monster's own hide event afterwards: nothing
    EXPECT_EQ(Service().WarningPool().size(), 1u);

    // No wind-up: full and hidden at its first update, never a division by zero.
    auto quick = Warn(100006, monster);
    EXPECT_EQ(quick, slam) << "taken from the pool";
    // Restarts the bar in place of the wind-up that Warn() began. The update below has no Frame()
    // before it, so the bar must count as full by its zero length and not by time gone by.
    quick->ProgressBarStart(0);
    Service().Update();
    EXPECT_TRUE(Service().ShowWarnings().empty());
    EXPECT_EQ(quick->ProgressBarSprite->Size, engine::Vec2(7, 7));
}

TEST_F(Indicators, BarsEndingInOneStepAreAllSteppedAndHidden) {
    auto monster = Monster({20, 0, 20});
    // Three in a row, with the first two ending together. Each one that ends leaves the list while
    // the service is walking it; if the walk then skipped its neighbour, the second would still be
    // shown or the third would not have been stepped.
    auto first = Warn(100006, monster), second = Warn(100006, monster), third = Warn(100006, monster);
    first->ProgressBarStart(0);
    second->ProgressBarStart(0);
    Step(1);
    EXPECT_EQ(Service().ShowWarnings().size(), 1u);
    ASSERT_EQ(Service().UpdateList().size(), 1u);
    EXPECT_EQ(Service().UpdateList()[0], third);
    EXPECT_GT(third->CurrentTime(), 0) << "stepped in the same pass as the two that left";
}

TEST_F(Indicators, APooledWarningSwitchesItsBarOnAndOff) {
    auto monster = Monster({20, 0, 20});
    auto withBar = Warn(100006, monster);
    // Kept to show later that the bar is switched off for a plain warning and on again for the
    // next one with a bar, not made anew.
    const engine::Handle<engine::GameObject> bar = withBar->ProgressBar;
    withBar->Hide();
    auto plain = Warn(100002, monster);
    ASSERT_EQ(plain, withBar);
    EXPECT_EQ(plain->SR->Tint.A, 1);
    EXPECT_FALSE(plain->ProgressBar->ActiveSelf());
    plain->Hide();
    plain->Hide();                       // twice: still pooled once, never handed out twice
    auto again = Warn(100011, monster);  // the warlord's cleave, with a bar
    EXPECT_EQ(again, withBar);
    EXPECT_EQ(again->ProgressBar, bar) << "the bar is kept";
    EXPECT_TRUE(again->ProgressBar->ActiveSelf());
    EXPECT_EQ(again->SR->Tint.A, 0.5f);
    EXPECT_EQ(SpriteName(*again->ProgressBarSprite), "Sector120");
    // The reused warning is still shown, so the pool must be empty and a new object is made. Had
    // the double hide put it in twice, this call would hand out the same one again.
    EXPECT_NE(Warn(100002, monster), again);
}

TEST_F(Indicators, EachWarningBelongsToItsOwnAttackOrToTheBulletThatTookIt) {
    auto one = Monster({10, 0, 10}), two = Monster({30, 0, 10});
    auto a = Warn(100002, one), b = Warn(100002, two);
    EXPECT_NE(a->Identify, b->Identify);
    Service().HideWarningIndicator(a->Identify);
    EXPECT_EQ(Service().ShowWarnings().size(), 1u);
    EXPECT_EQ(Service().ShowWarnings()[0], b);

    // Copied before the bullet takes the warning over, because that call replaces the Identify by
    // which the warning is found. The old id is needed to show that hiding by it now does nothing.
    const int attack = b->Identify;
    TestRole bullet;
    bullet.Identify = game::IdGenerate::GenerateGameId();
    Service().BulletChangeIdentify(attack, bullet);
    Service().HideWarningIndicator(attack);
    EXPECT_EQ(Service().ShowWarnings().size(), 1u) << "the attack's own hide finds nothing any more";
    Service().HideWarningIndicator(bullet.Identify);
    EXPECT_TRUE(Service().ShowWarnings().empty());
}

TEST_F(Indicators, PlainAndStateIndicatorsArePooled) {
    auto plain = Service().ShowIndicator(4, {5, 0, 5}, 3, 0);  // TextrueConfig 4: the circle
    EXPECT_EQ(SpriteName(*plain->SR), "Circle");
    // A plain indicator takes the 3 as its full size, whereas the hero's reach of 10 was doubled
    // to 20.
    EXPECT_EQ(plain->SR->Size, engine::Vec2(3, 3));
    ExpectNear(At(*plain), {5, 0, 5}, "placed");
    plain->Hide();
    EXPECT_EQ(Service().ShowIndicator("Ring", {6, 0, 6}, 2, 0), plain) << "reused";

    auto state = Service().ShowStateIndicator("Arrow", 1, {0, 0, 0});
    EXPECT_EQ(Service().UpdateList().size(), 1u);
    // Taken before the step, so that the angle between the two right-hand vectors is the turn made
    // by one update: 10 degrees.
    const engine::Vec3 before = state->GObj->GetTransform().Right();
    Step(1);
    ExpectNear(At(*state), {50, 3, 50}, "three units above the hero");
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(before, state->GObj->GetTransform().Right()))), 10, 0.01f);
    Service().HideStateIndicator(state);
    EXPECT_TRUE(Service().UpdateList().empty());
    // The plain indicator went into this pool and came out again as the ring, which is still
    // shown. The one counted here is the state indicator, so both kinds share a pool.
    EXPECT_EQ(Service().IndicatorPool().size(), 1u);
}

TEST_F(Indicators, TheTearDownDestroysEveryIndicatorOnceAndTheNextBattleStartsAfresh) {
    auto monster = Monster({20, 0, 20});
    // The three lines put indicators in different places: the shown and update lists, the warning
    // pool and the plain pool. The tear-down has to empty them all.
    Warn(100006, monster);          // shown and in the update list
    Warn(100002, monster)->Hide();  // pooled
    Service().ShowIndicator("Box", {}, 1, 1)->Hide();
    // A handle and not a pointer, because the object is about to be destroyed and a handle can
    // still be asked whether it exists.
    const engine::Handle<engine::GameObject> range = Range().GObj;
    Service().ClearAllIndicator();
    EXPECT_TRUE(Service().ShowWarnings().empty());
    EXPECT_TRUE(Service().UpdateList().empty());
    EXPECT_TRUE(Service().WarningPool().empty());
    EXPECT_TRUE(Service().IndicatorPool().empty());
    EXPECT_EQ(Service().PlayerSkillRange, nullptr);
    // Destroyed objects go at the end of a frame, so one has to pass before the handle and the
    // child count are checked.
    Frame();
    EXPECT_FALSE(range);
    EXPECT_EQ(game::Define::Indicator().GetTransform().ChildCount(), 0u);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(Lines.empty()) << Lines.front();

    Service().InitMyHeroIndicator();
    ASSERT_NE(Service().PlayerSkillRange, nullptr);
    EXPECT_TRUE(Range().GObj);
    EXPECT_NE(Warn(100002, monster)->GObj, engine::Handle<engine::GameObject>())
        << "a new object for a new pool";
}

TEST_F(Indicators, TheBattleStepsPausesAndTearsDownTheIndicators) {
    // From here the battle drives the indicators: its update steps them, its pause hides the aim
    // and its recycling clears everything. The test therefore calls the battle's methods and not
    // Step(), which would update the service itself.
    IndicatorServices::InstallBattleFlow();
    game::BattleServices& battle = game::BattleServices::Instance();
    Service().ShowSkillIndicator(Skill(10052));
    Hero->PlaceAt({40, 0, 40});
    Frame();
    battle.Update();
    ExpectNear(At(Range()), {40, 0, 40}, "stepped with the battle");
    battle.GamePause();
    ExpectNear(At(Range()), Parked, "the pause hides the aim");
    EXPECT_EQ(Current, nullptr);
    battle.GameResume();
    Warn(100006, Monster({20, 0, 20}));
    battle.RecycleAll();
    EXPECT_TRUE(Service().ShowWarnings().empty());
    // Clearing also removes the hero's own two indicators, so a battle that follows has to call
    // InitMyHeroIndicator() before it shows an aim.
    EXPECT_EQ(Service().PlayerSkillRange, nullptr);
}

}  // namespace
