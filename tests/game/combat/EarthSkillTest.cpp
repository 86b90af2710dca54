// The earth skills on the real engine layer with the cooked tables and the TuSkill bundle: where the
// spike-weed line plants its weeds, a weed that strikes only in its first step and passes a combination on
// to the later weeds of its side, the spikes cut short with the weed, the rock's fall, landing, knock-up and
// break at a whole turn, its fire pieces, and the earth side of every meeting.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/ControlState.h"
#include "game/battle/HeroSkillServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/combat/buffs/BuffKinds.h"
#include "game/combat/skills/SkillEffectSwitch.h"
#include "game/combat/skills/earth/MeteoroliteSkill.h"
#include "game/combat/skills/earth/SoilBulletSkill.h"
#include "game/combat/skills/earth/SpikeWeedSkill.h"
#include "game/config/AttackTables.h"
#include "game/config/ConfigService.h"
#include "game/config/SkillTables.h"
#include "game/frame/EventServices.h"
#include "game/frame/save/DataSaveHelper.h"
#include "tests/game/actors/MonsterFixture.h"
#include "tests/game/combat/SkillFixture.h"

namespace {

// Drops the height, so positions at different heights can be compared, and monsters placed, on the
// ground plane.
engine::Vec3 MathNoY(engine::Vec3 v) {
    return {v.x, 0, v.z};
}

using game::HeroSkillServices;
using game::MeteoroliteSkill;
using game::SkillAiBase;
using game::SpikeWeed;
using game::SpikeWeedSkill;
using monstertest::TestHero;

constexpr int Slime = 20001;
constexpr int SoilBullet = 10041;
constexpr int SpikeWeedLine = 10042;
constexpr int Meteorite = 10043;
constexpr int FireWallPiece = 100321;
// The row one weed is built from. The weed still carries the line's id as its SkillId, so tests
// read table values by WeedPiece but compare ids with SpikeWeedLine.
constexpr int WeedPiece = 100421;
constexpr int ThunderMark = 100111;

class EarthSkillTest : public skilltest::SkillFixture {
protected:
    void SetUp() override {
        SkillFixture::SetUp();
        game::SkillEffectSwitch::Register();  // the game registers it with the combat components
        Resources->LoadBundle("TuSkill");
        Caster = std::make_shared<TestHero>();
        Caster->Active(0);
        Caster->PlaceAt({50, 0, 30});
        Caster->CanAttackTagList = {"Monster"};
    }
    void TearDown() override {
        // Released before the base fixture tears down, in the reverse order of SetUp.
        Caster.reset();
        SkillFixture::TearDown();
    }

    // A snapshot of the live skills that are a T or derive from it, in the order of Live(). Tests
    // index into that order (left weed before right, first pair before second). The shared
    // pointers keep the found skills alive after the service drops them.
    template <typename T>
    static std::vector<std::shared_ptr<T>> LiveOf() {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& skill : Live())
            if (auto typed = std::dynamic_pointer_cast<T>(skill)) found.push_back(typed);
        return found;
    }

    /// An earth skill of row `id` cast by the caster from `at` along `dir`, at share `dis` of its reach.
    std::shared_ptr<SkillAiBase> Cast(int id, engine::Vec3 at, engine::Vec3 dir, float dis) {
        game::SkillStartValue start(at, dir, dis);
        // The id goes in twice, as the row to build from and as the id the skill answers to. The
        // two differ for a single weed, which is why the tests start one without this helper.
        return Skills().StartHeroSkill(Caster, id, id, 1, start);
    }
    /// Another family's skill, known only by its id: a plain object on a model that carries a skill
    /// collider, standing at `at`, ready to meet at once.
    std::shared_ptr<SkillAiBase> Other(int id, engine::Vec3 at) {
        // The class has to be registered before the start below, which creates the object by its
        // id.
        Skills().SetClass(id, [] { return std::make_shared<SkillAiBase>(); });
        game::SkillStartValue start(at, {0, 0, 1}, 1);
        auto other = Skills().StartHeroSkill(Caster, id, id, 1, start, "Role_skill_tu1", "TuSkill");
        if (other) other->ForceTime = 0;
        return other;
    }
    static bool HasThunderMark(const SkillAiBase& skill) {
        return std::find(skill.EndHurtIds.begin(), skill.EndHurtIds.end(), ThunderMark) !=
               skill.EndHurtIds.end();
    }
    /// Steps until the rock has landed.
    static void Land(const std::shared_ptr<MeteoroliteSkill>& rock) {
        // Gives up after 150 steps, five seconds at 30 steps a second, so a rock that never lands
        // cannot hang the run. Nothing is asserted here; callers go on as if it had landed.
        for (int i = 0; i < 150 && rock->IsInDrop(); ++i)
            Step();
    }

    std::shared_ptr<TestHero> Caster;
};

// The spike-weed line --------------------------------------------------------------------------------------

TEST_F(EarthSkillTest, TheLinePlantsTwoPairsAcrossTheCastTheFirstCrossingAtItsCentre) {
    const engine::Vec3 from{50, 0, 30};
    auto line = std::dynamic_pointer_cast<SpikeWeedSkill>(Cast(SpikeWeedLine, from, {0, 0, 1}, 1));
    ASSERT_TRUE(line);
    const float reach = line->AttackConfig->AttackDis;
    // At the full share of 1 the line is centred half its reach ahead of the caster, and it runs
    // across the cast direction, not along it.
    const engine::Vec3 centre = from + engine::Vec3(0, 0, reach * 0.5f);
    EXPECT_NEAR(glm::length(line->StartPos() - centre), 0, 1e-4f);
    EXPECT_NEAR(glm::length(line->Dir() - engine::Vec3(-1, 0, 0)), 0, 1e-5f) << "to the left of +z";

    Step();
    auto weeds = LiveOf<SpikeWeed>();
    ASSERT_EQ(weeds.size(), 2u) << "the first pair in the first step";
    int steps = 1;
    // Counts from 1 because the step that planted the first pair is already taken. At 30 steps a
    // second the 0.1 s wait is 3 steps, so the second pair is due at about step 4.
    while (LiveOf<SpikeWeed>().size() == 2 && steps < 10) {
        Step();
        ++steps;
    }
    EXPECT_NEAR(steps, 4, 1) << "the second pair 0.1 s of battle time later";
    weeds = LiveOf<SpikeWeed>();
    ASSERT_EQ(weeds.size(), 4u);
    struct Expected {
        int side;
        float x;  ///< offset from the centre along x
        float facingX;
    };
    // In planting order. Each side starts half a unit across the centre and moves 3 units outward
    // for its next weed: side 0 goes from 0.5 to 0.5 - 3 = -2.5, side 1 is its mirror. That is why
    // the first pair crosses.
    const Expected expected[] = {{0, 0.5f, -1}, {1, -0.5f, 1}, {0, -2.5f, -1}, {1, 2.5f, 1}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(weeds[i]->Side(), expected[i].side);
        EXPECT_EQ(weeds[i]->SkillId, SpikeWeedLine) << "a weed answers as its line";
        const engine::Vec3 at = weeds[i]->Position();
        EXPECT_NEAR(at.x, centre.x + expected[i].x, 1e-4f);
        EXPECT_NEAR(at.z, centre.z, 1e-4f);
        EXPECT_NEAR(at.y, 0, 1e-4f) << "on the ground, not raised";
        EXPECT_NEAR(weeds[i]->Transform->Forward().x, expected[i].facingX, 1e-4f);
    }
    // Leaves the line time to retire; its weeds must outlive it.
    Steps(6);
    EXPECT_FALSE(Listed(line)) << "recycled once both pairs stand";
    EXPECT_EQ(LiveOf<SpikeWeed>().size(), 4u);
}

TEST_F(EarthSkillTest, ALineRunThroughLongFramesStillPlantsOnlyItsTwoPairs) {
    auto line = Cast(SpikeWeedLine, {50, 0, 30}, {0, 0, 1}, 1);
    ASSERT_TRUE(line);
    // Frames of a third of a second, the longest the engine runs: each one outlasts the wait between pairs.
    for (int i = 0; i < 4; ++i) {
        // The frame and the skill update are driven by hand here to get the long frame. A third of
        // a second holds three waits of 0.1 s, so a line that lost count of its pairs would show
        // more than four weeds.
        engine::Runtime::Get().Frame(1.0 / 3.0);
        Skills().Update();
    }
    EXPECT_FALSE(Listed(line));
    EXPECT_EQ(LiveOf<SpikeWeed>().size(), 4u);
}

struct WeedDelayCase {
    float ForceTime;
    size_t Strikes;  ///< over the weed's whole life
};

// GoogleTest finds this by the parameter's type, so it must stay in the same namespace as the
// struct; failures then name the delay instead of dumping bytes.
void PrintTo(const WeedDelayCase& c, std::ostream* out) {
    *out << "start delay " << c.ForceTime;
}

// EarthSkillTest already is a testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class WeedDelayTest : public EarthSkillTest, public ::testing::WithParamInterface<WeedDelayCase> {};

TEST_P(WeedDelayTest, AWeedStrikesOnlyInItsFirstStepAndNotAtAllWhenItsDelayOutlastsIt) {
    // The weed's own row with the case's start delay; static, since the weed keeps pointing at it.
    static game::AttackConfig row;
    const auto& configs = game::ConfigService::sharedInstance();
    // Copied afresh for every case, because the static row keeps the delay the previous case wrote
    // into it.
    row = *configs.Get<game::AttackConfig>(WeedPiece);
    row.ForceTime = GetParam().ForceTime;
    const auto* config = configs.Get<game::HeroSkillConfig>(WeedPiece);
    // The target is a hero like the caster, so the caster has to be allowed to strike players for
    // the weed to find it.
    Caster->CanAttackTagList = {"Player"};
    auto target = std::make_shared<TestHero>();
    target->Active(0);
    target->PlaceAt({50, 0, 51.5f});
    auto weed = std::make_shared<SpikeWeed>();
    game::SkillStartValue start({50, 0, 50}, {0, 0, 1}, 2);
    // Built and initialised directly, not through the skill service, so the row with the changed
    // delay is used. The test must then do the service's work itself: update the weed after each
    // frame and recycle it at the end.
    weed->Init(Caster, SpikeWeedLine, 1, 1004, row, config->ModelName, config->ABName, start, 0);
    weed->InitHurt(0);
    Frame();
    weed->Update();
    // Holds in both cases: a weed still waiting out its delay loses its chance to strike just as
    // one that has struck does.
    EXPECT_FALSE(weed->CanHit()) << "its first interval ran out in its first step";
    const float lasts = row.Durtion;
    // Runs the weed's whole life at 30 frames a second, so that a late second strike would be
    // counted too.
    for (int i = 0; i < static_cast<int>(lasts * 30) && !weed->IsEnd(); ++i) {
        Frame();
        weed->Update();
    }
    EXPECT_TRUE(weed->IsEnd());
    // Numbers and tips are added up, so a strike counts whichever of the two the target records.
    EXPECT_EQ(target->Numbers.size() + target->Tips.size(), GetParam().Strikes);
    weed->Recycle();
}

// Without a delay the weed strikes once. A delay of 0.1 s is three steps of 1/30 s, longer than
// the single step in which it can strike, so it never does.
INSTANTIATE_TEST_SUITE_P(StartDelays, WeedDelayTest,
                         ::testing::Values(WeedDelayCase{0, 1}, WeedDelayCase{0.1f, 0}));

TEST_F(EarthSkillTest, AWeedThatTakesThunderPassesItToTheLaterWeedsOfItsSideOnly) {
    const engine::Vec3 from{50, 0, 30};
    const float reach =
        game::ConfigService::sharedInstance().Get<game::AttackConfig>(SpikeWeedLine)->AttackDis;
    const engine::Vec3 centre = from + engine::Vec3(0, 0, reach * 0.5f);
    // Under the first left weed only: it runs from 0.5 right of the centre to 2.5 left of it (-x).
    auto ball = Other(10012, centre + engine::Vec3(-2, 0, 0));
    ASSERT_TRUE(ball);
    ball->ColliderFindConfig = nullptr;  // it is met, but looks for nothing itself
    auto line = Cast(SpikeWeedLine, from, {0, 0, 1}, 1);
    Step();
    auto first = LiveOf<SpikeWeed>();
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(first[0]->Side(), 0);
    EXPECT_TRUE(first[0]->IsCombineOther);
    EXPECT_TRUE(HasThunderMark(*first[0]));
    // The right weed starts at -0.5 and runs toward +x, away from the ball at -2.
    EXPECT_FALSE(first[1]->IsCombineOther) << "the right weed stands clear of the ball";
    // The ball is gone before the second pair rises: what that pair takes, it takes from its line.
    ball->IsRecycle = true;
    for (int i = 0; i < 10 && LiveOf<SpikeWeed>().size() < 4; ++i)
        Step();
    // Taken again because the first list is a snapshot; indices 2 and 3 are the second pair, left
    // then right.
    auto all = LiveOf<SpikeWeed>();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_FALSE(Listed(ball));
    EXPECT_EQ(all[2]->Side(), 0);
    EXPECT_TRUE(all[2]->IsCombineOther);
    EXPECT_TRUE(HasThunderMark(*all[2])) << "the left side's combination runs outward";
    // Reads the look from the weed's model, which shows that the passed combination reaches the
    // visuals as well as the hurt ids.
    auto lookOf = [](const SkillAiBase& weed) {
        return weed.GO->GetComponent<game::SkillEffectSwitch>()->CurElementType;
    };
    EXPECT_EQ(lookOf(*all[2]), game::ElementType::Lei) << "in the thunder look";
    EXPECT_EQ(lookOf(*all[3]), game::ElementType::Tu);
    EXPECT_FALSE(all[3]->IsCombineOther);
    EXPECT_FALSE(HasThunderMark(*all[3]));
}

TEST_F(EarthSkillTest, WindCutsAWeedDownWithinASecondAndItsSpikesGoWithIt) {
    game::SkillStartValue start({50, 0, 50}, {0, 0, 1}, 2);
    // Built from the piece's row but answering as the line, the way a weed planted by a line does.
    auto weed = std::dynamic_pointer_cast<SpikeWeed>(
        Skills().StartHeroSkill(Caster, WeedPiece, SpikeWeedLine, 1, start));
    ASSERT_TRUE(weed);
    Steps(3);  // the spikes and the burst of dirt are out
    auto* spikes =
        weed->GO->GetTransform().Find(SpikeWeed::SpikesName)->Owner().GetComponent<engine::ParticleSystem>();
    auto* dirt = weed->GO->GetTransform().Find("Low")->Owner().GetComponent<engine::ParticleSystem>();
    ASSERT_FALSE(spikes->Particles().empty());
    ASSERT_FALSE(dirt->Particles().empty());
    // A copy, not a reference, so the lifetime from before the meeting is still there to compare
    // with.
    const auto dirtBefore = dirt->Particles().front();
    // Stands at the origin, far from the weed at (50, 0, 50), so the two meet only through the
    // direct call below.
    auto blade = Other(10051, {0, 0, 0});
    weed->HitOtherSkill(*blade);
    EXPECT_TRUE(weed->IsCombineOther);
    EXPECT_FLOAT_EQ(weed->Durtion, SpikeWeed::WindEndTime);
    // What counts is the time left, lifetime minus age: a spike already 0.1 s old needs a lifetime
    // of 1.1 s to end together with the weed.
    for (const auto& particle : spikes->Particles())
        EXPECT_NEAR(particle.Lifetime - particle.Age, 1, 1e-4f) << "the spikes last as long as the weed";
    EXPECT_EQ(dirt->Particles().front().Lifetime, dirtBefore.Lifetime) << "other effects are left alone";
    blade->IsRecycle = true;
    int steps = 0;
    while (Listed(weed) && steps < 60) {
        Step();
        ++steps;
    }
    // One second at 30 steps a second.
    EXPECT_NEAR(steps, 30, 1);
}

// The falling rock -----------------------------------------------------------------------------------------

TEST_F(EarthSkillTest, TheRockFallsTowardItsAimLandsWithABigShakeAndKnocksUpWhatIsUnderItOnce) {
    // Must exist before the cast, since the fall's shake is already recorded when the cast
    // returns.
    skilltest::Shakes shakes;
    const engine::Vec3 from{50, 0, 30};
    const auto* row = game::ConfigService::sharedInstance().Get<game::AttackConfig>(Meteorite);
    const auto* config = game::ConfigService::sharedInstance().Get<game::HeroSkillConfig>(Meteorite);
    const engine::Vec3 aim = from + engine::Vec3(0, config->EffectHigh, row->AttackDis * 0.5f);
    // Stands 0.8 units beside the aim, close enough to be under the rock when it lands.
    auto under = Spawn(Slime, MathNoY(aim) + engine::Vec3(0.8f, 0, 0));
    auto rock = std::dynamic_pointer_cast<MeteoroliteSkill>(Cast(Meteorite, from, {0, 0, 1}, 0.5f));
    ASSERT_TRUE(rock);
    EXPECT_NEAR(glm::length(rock->TargetPos() - aim), 0, 1e-4f);
    // The rock starts 15 units above the caster, not above its aim, so it has to travel forward as
    // well as down.
    EXPECT_NEAR(glm::length(rock->Position() - (Caster->Position() + engine::Vec3(0, 15, 0))), 0, 1e-4f);
    EXPECT_EQ(shakes.Lines, std::vector<std::string>{"shake 0 -1"}) << "a small shake until it lands";
    const float hp = under->HP.CurrentVal;
    const float lasts = rock->Durtion;
    int steps = 0;
    while (rock->IsInDrop() && steps < 150) {
        // Checked before each step, not after: the step that ends the fall also strikes, and the
        // loop must not count that as a hit in the fall.
        EXPECT_EQ(under->HP.CurrentVal, hp) << "nothing is struck in the fall";
        Step();
        ++steps;
    }
    ASSERT_FALSE(rock->IsInDrop());
    EXPECT_FLOAT_EQ(rock->Position().y, config->EffectHigh);
    EXPECT_LT(glm::length(MathNoY(rock->Position() - aim)), 1) << "landed at its aim";
    EXPECT_FLOAT_EQ(rock->Durtion, lasts) << "its time does not run in the fall";
    EXPECT_TRUE(rock->IsJustDrop());
    // The order matters: the fall's shake has no end of its own (-1), so it is cancelled before
    // the short, strong landing shake begins.
    EXPECT_EQ(shakes.Lines, (std::vector<std::string>{"shake 0 -1", "cancel 0", "shake 2 6"}));
    EXPECT_LT(under->HP.CurrentVal, hp) << "struck in the landing step";
    ASSERT_TRUE(under->Rigidbody);
    const auto& states = under->ControlState->DeStates();
    EXPECT_NE(std::find(states.begin(), states.end(), game::DeControlStateEnum::AttackFly), states.end());
    EXPECT_GT(under->Rigidbody->Velocity().y, 0) << "and up";
    // Seven steps are about 0.23 s, just past the 0.2 s window.
    Steps(7);
    EXPECT_FALSE(rock->IsJustDrop()) << "just dropped for 0.2 s";
}

TEST_F(EarthSkillTest, ARockTakenAwayInMidFallStopsItsShake) {
    skilltest::Shakes shakes;
    auto rock = std::dynamic_pointer_cast<MeteoroliteSkill>(Cast(Meteorite, {50, 0, 20}, {0, 0, 1}, 1));
    ASSERT_TRUE(rock);
    Steps(5);
    ASSERT_TRUE(rock->IsInDrop());
    // The fall's shake was started with -1 and would run on without the rock, so recycling has to
    // cancel it even though the rock never landed.
    Skills().RecycleAll();  // the battle is left
    EXPECT_EQ(shakes.Lines, (std::vector<std::string>{"shake 0 -1", "cancel 0"}));
}

TEST_F(EarthSkillTest, ARockWhoseTimeRunsOutMidTurnRollsToItsNextTurnThenBreaksRestsAndSinks) {
    auto rock = std::dynamic_pointer_cast<MeteoroliteSkill>(Cast(Meteorite, {50, 0, 20}, {0, 0, 1}, 1));
    ASSERT_TRUE(rock);
    Land(rock);
    rock->Durtion = 1000;  // rolling on until the angle is where the case wants it
    // Rolls at 3 degrees a step: wait for 100 degrees past a whole turn, then run its time out.
    for (int i = 0; i < 200; ++i) {
        const float past = std::fmod(rock->RotateAngle(), 360.0f);
        // The window is as wide as one step of the roll, so the angle cannot jump over it. A whole
        // turn takes 360 / 3 = 120 steps, which the 200 allowed here cover from any starting
        // angle.
        if (past >= 100 && past < 103) break;
        Step();
    }
    const float past = std::fmod(rock->RotateAngle(), 360.0f);
    ASSERT_GE(past, 100);
    ASSERT_LT(past, 103);
    // From here on only the wait for the turn mark keeps the rock rolling.
    rock->Durtion = 0;
    int steps = 0;
    while (!rock->IsBroken() && steps < 200) {
        Step();
        ++steps;
    }
    ASSERT_TRUE(rock->IsBroken());
    // From 100 degrees past a turn, 260 degrees remain, about 87 steps.
    EXPECT_NEAR(steps, (360 - past) / 3, 2) << "it rolled on to the turn mark";
    // The angle is cut to one turn: the rock breaks just after passing the mark, within BreakAngle
    // of it.
    EXPECT_LE(std::fmod(rock->RotateAngle(), 360.0f), MeteoroliteSkill::BreakAngle);
    EXPECT_FALSE(rock->GO->GetComponent<engine::Collider>()->Enabled()) << "a broken rock meets nothing";
    const engine::Vec3 at = rock->Position();
    // One step short of the two seconds of rest, so no sinking can have begun.
    Steps(59);
    EXPECT_NEAR(glm::length(rock->Position() - at), 0, 1e-4f) << "it rests two seconds where it broke";
    // The count goes on from the rest, since the expected total below includes it.
    steps = 59;
    while (Listed(rock) && steps < 400) {
        Step();
        ++steps;
    }
    EXPECT_FALSE(Listed(rock));
    // SinkDepth lies below zero, so subtracting it lengthens the way down. A rock broken at height
    // 1 would take (2 + 1 + 2) × 30 = 150 steps.
    EXPECT_NEAR(steps, (MeteoroliteSkill::RestTime + at.y - MeteoroliteSkill::SinkDepth) * 30, 3)
        << "then sinks a unit a second to two below the ground";
}

struct FireCase {
    // The saved state of the player's fire wall: with 1 it counts as owned and the rock leaves
    // fire, with -1 it does not.
    int UnlockState;
    bool LeavesFire;
};

void PrintTo(const FireCase& c, std::ostream* out) {
    *out << "fire wall unlock state " << c.UnlockState;
}

class RockFireTest : public EarthSkillTest, public ::testing::WithParamInterface<FireCase> {};

TEST_P(RockFireTest, ABurningRockLeavesFirePiecesOfTheOwnedFireWallAlongItsTrack) {
    constexpr int FireWall = 10032;
    Resources->LoadBundle("FireSkill");  // the pieces are the fire skills' own kind, on the rock's model
    // Saved before the rock is cast. The level of 3 differs from the rock's own level of 1, so the
    // check on the pieces tells which of the two they took.
    game::PlayerDataServices::Instance().AddNewSkill(
        FireWall, game::HeroSkillSaveData{FireWall, GetParam().UnlockState, 3});
    auto rock = std::dynamic_pointer_cast<MeteoroliteSkill>(Cast(Meteorite, {50, 0, 20}, {0, 0, 1}, 1));
    ASSERT_TRUE(rock);
    Land(rock);
    auto wall = Other(FireWall, {0, 0, 0});
    rock->HitOtherSkill(*wall);
    // True in both cases: the meeting alone sets the rock burning, and ownership decides only
    // whether pieces are left behind.
    EXPECT_TRUE(rock->IsShootFire());
    EXPECT_TRUE(rock->IsCombineOther);
    wall->IsRecycle = true;
    // Taken after the landing, so the distance covers the roll and none of the fall.
    const float startZ = rock->Position().z;
    for (int i = 0; i < 60; ++i)
        Step();
    const float rolled = rock->Position().z - startZ;
    auto pieces = LiveOf<game::IntervalTimeSkill>();
    // The rock is an IntervalTimeSkill itself and would otherwise be counted as one of its pieces.
    std::erase_if(pieces, [&](const auto& piece) { return piece == rock; });
    if (!GetParam().LeavesFire) {
        EXPECT_TRUE(pieces.empty());
        return;
    }
    // The first piece once more than 2 units are rolled, then one every further 3.
    ASSERT_GE(rolled, 6);
    // Pieces fall at 2, 5, 8 and so on. After 6 units that gives floor(7 / 3) = 2, after 8 units
    // floor(9 / 3) = 3; one either way is allowed for the step in which a mark is crossed.
    EXPECT_NEAR(static_cast<float>(pieces.size()), std::floor((rolled + 1) / 3), 1);
    ASSERT_FALSE(pieces.empty());
    for (const auto& piece : pieces) {
        EXPECT_EQ(piece->SkillId, FireWall);
        EXPECT_EQ(piece->SkillLevel, 3) << "the saved fire wall's level";
        // rfind from position 0 can match only at the start, so this tests the name's prefix and
        // allows any suffix.
        EXPECT_EQ(piece->GO->Name().rfind("Role_skill_tu3_3", 0), 0u);
        // Pieces lie on the ground, whatever the height of the rock that drops them.
        EXPECT_NEAR(piece->Position().y, 0, 1e-4f);
        EXPECT_NEAR(piece->Position().x, 50, 1e-3f);
    }
    EXPECT_NEAR(pieces.front()->Position().z, startZ + 2, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(FireWallOwned, RockFireTest,
                         ::testing::Values(FireCase{1, true}, FireCase{-1, false}));

// The earth side of every meeting -------------------------------------------------------------------------

struct Reaction {
    int Kind;   ///< the earth skill's row
    int Other;  ///< the other skill's id
    bool Combined;
    bool Thunder;  ///< took the thunder mark
    bool Recycled;
    // Compared as a whole vector, so order counts: fire is added behind the earth type.
    std::vector<int> HurtTypes;  ///< after the meeting
};

void PrintTo(const Reaction& r, std::ostream* out) {
    *out << r.Kind << " meets " << r.Other;
}

class EarthReactionTest : public EarthSkillTest, public ::testing::WithParamInterface<Reaction> {};

TEST_P(EarthReactionTest, MeetingAnotherSkill) {
    const Reaction& r = GetParam();
    std::shared_ptr<SkillAiBase> earth;
    // Cast would give the weed the piece's own id; it has to answer as its line.
    if (r.Kind == WeedPiece) {
        game::SkillStartValue start({50, 0, 50}, {0, 0, 1}, 2);
        earth = Skills().StartHeroSkill(Caster, WeedPiece, SpikeWeedLine, 1, start);
    } else {
        earth = Cast(r.Kind, {50, 0, 50}, {0, 0, 1}, 1);
    }
    ASSERT_TRUE(earth);
    // A rock is tested in its roll, so it is landed before the other skill is brought in.
    if (auto rock = std::dynamic_pointer_cast<MeteoroliteSkill>(earth)) Land(rock);
    // Placed far from the earth skill, so the one meeting is the call below and its effects can be
    // checked without another step.
    auto other = Other(r.Other, {0, 0, 0});
    ASSERT_TRUE(other);
    // Read right before the meeting and only for the rock, so that a meeting which should leave
    // its time alone can be told from one that cuts it.
    const float durtion =
        r.Kind == Meteorite ? std::dynamic_pointer_cast<game::IntervalTimeSkill>(earth)->Durtion : 0;
    auto* looks = earth->GO->GetComponent<game::SkillEffectSwitch>();
    ASSERT_NE(looks, nullptr) << "the model can change its look";
    EXPECT_EQ(looks->CurElementType, game::ElementType::Tu);
    earth->HitOtherSkill(*other);
    // The expected look follows from the row: type 1003 among the hurt types means fire. Thunder
    // is asked first, so it would win if a row had both.
    const bool fire = std::find(r.HurtTypes.begin(), r.HurtTypes.end(), 1003) != r.HurtTypes.end();
    EXPECT_EQ(looks->CurElementType,
              r.Thunder ? game::ElementType::Lei : (fire ? game::ElementType::Huo : game::ElementType::Tu));
    EXPECT_EQ(earth->IsCombineOther, r.Combined);
    EXPECT_EQ(HasThunderMark(*earth), r.Thunder);
    EXPECT_EQ(earth->IsRecycle, r.Recycled);
    EXPECT_EQ(earth->HurtTypes, r.HurtTypes);
    if (auto rock = std::dynamic_pointer_cast<MeteoroliteSkill>(earth)) {
        const bool tornado = r.Other == 10052 || r.Other == 10053;
        // A tornado runs the rock's time out at once. The rock is not recycled by that; it still
        // rolls on to its next whole turn and breaks there.
        EXPECT_EQ(rock->Durtion, tornado ? 0 : durtion);
        EXPECT_EQ(rock->MoveSpeed(),
                  r.Other == 10051 ? MeteoroliteSkill::SlowRoll : MeteoroliteSkill::FastRoll);
        // Repeats the meeting with the same skill: a rock slowed once must keep that speed and not
        // slow further.
        rock->HitOtherSkill(*other);
        EXPECT_EQ(rock->MoveSpeed(),
                  r.Other == 10051 ? MeteoroliteSkill::SlowRoll : MeteoroliteSkill::FastRoll)
            << "a second meeting changes nothing more";
    }
    // Wind shortens a weed to one second and does not recycle it, whereas the soil bullet is
    // recycled by 10052.
    if (r.Other == 10052 || r.Other == 10053) {
        if (auto weed = std::dynamic_pointer_cast<SpikeWeed>(earth)) {
            EXPECT_FLOAT_EQ(weed->Durtion, 1);
        }
    }
}

const std::vector<int> Earth{1004};
// Kept in the order in which a meeting with fire leaves the types, because the test compares the
// vectors element by element.
const std::vector<int> EarthFire{1004, 1003};

INSTANTIATE_TEST_SUITE_P(Pairs, EarthReactionTest,
                         ::testing::Values(Reaction{SoilBullet, 10012, true, true, false, Earth},
                                           Reaction{SoilBullet, 10013, true, true, false, Earth},
                                           Reaction{SoilBullet, 10052, false, false, true, Earth},
                                           Reaction{SoilBullet, 10032, true, false, false, EarthFire},
                                           Reaction{SoilBullet, 10051, false, false, false, Earth},
                                           Reaction{SoilBullet, 10021, false, false, false, Earth},
                                           Reaction{WeedPiece, 10051, true, false, false, Earth},
                                           Reaction{WeedPiece, 10053, true, false, false, Earth},
                                           Reaction{WeedPiece, 10013, true, true, false, Earth},
                                           Reaction{WeedPiece, 10032, true, false, false, EarthFire},
                                           Reaction{WeedPiece, 10022, false, false, false, Earth},
                                           Reaction{Meteorite, 10012, true, true, false, Earth},
                                           Reaction{Meteorite, 10032, true, false, false, EarthFire},
                                           Reaction{Meteorite, 10051, false, false, false, Earth},
                                           Reaction{Meteorite, 10052, true, false, false, Earth},
                                           Reaction{Meteorite, 10023, false, false, false, Earth}));

}  // namespace
