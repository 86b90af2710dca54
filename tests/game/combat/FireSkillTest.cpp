// The hero's fire skills on the real engine layer and the cooked FireSkill bundle: the wall's pieces rise
// together along the aim, a role in two pieces burns from one at a time (guarded even when the strike does
// not land), the phoenix strikes once in its whole flight, drops side pieces only for a player who owns
// the wall and at that skill's saved level, dissolves on its own copy of the material, and the fire
// objects answer the skills they meet.

#include <gtest/gtest.h>

#include <variant>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "game/actors/ControlState.h"
#include "game/battle/HeroSkillServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/combat/HeroSkill.h"
#include "game/combat/buffs/BurningBuff.h"
#include "game/combat/skills/fire/FireBall.h"
#include "game/combat/skills/fire/FireWall.h"
#include "game/combat/skills/fire/Phoenix.h"
#include "game/config/AttackTables.h"
#include "game/config/ConfigService.h"
#include "game/config/SkillTables.h"
#include "game/frame/EventServices.h"
#include "game/frame/save/DataSaveHelper.h"
#include "tests/game/combat/SkillFixture.h"

namespace {

using game::FireWall;
using game::HeroSkillServices;
using game::Phoenix;
using game::SkillAiBase;
using monstertest::TestHero;

// The wall and its pieces have separate ids. A piece is started under Piece but handed
// FireWallSkill as its skill id, so whatever it strikes or meets sees the wall's id.
constexpr int FireWallSkill = 10032;
constexpr int Piece = 100321;
constexpr int PhoenixSkill = 10033;

// Shared ground for the fire tests: an empty save, the loaded bundle and one caster. Times in the
// tests are counted in steps of 1/30 s, so 0.3 s is 9 steps and 2.5 s is 75.
class FireSkillTest : public skilltest::SkillFixture {
protected:
    void SetUp() override {
        SkillFixture::SetUp();
        // The save is loaded once a process: each test starts from an empty one, whatever ran before it.
        game::DataSaveHelper::ReWriteAllData("");
        // Read again after the rewrite, so that the skill list held in memory follows the emptied
        // save and a wall owned in one test does not carry over into the next.
        game::PlayerDataServices::Instance().HeroSkillSaveDatas.ReGetData();
        Resources->LoadBundle("FireSkill");
        // The caster stands apart and is no target of its own skills: only roles tagged "Player" are.
        Caster = MakeHero({10, 0, 10});
        Caster->GO->SetTag("Untagged");
        Caster->CanAttackTagList = {"Player"};
        Frame();  // every step below counts a whole frame
    }

    // Picks the live skills of one class, in the order Live() gives them. Tests index the result:
    // piece i of a wall is expected at place i, and newly dropped pieces at the end. The pointers
    // share ownership, so an object can still be read after it leaves the list.
    template <typename T>
    static std::vector<std::shared_ptr<T>> LiveOf() {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& skill : Live())
            if (auto typed = std::dynamic_pointer_cast<T>(skill)) found.push_back(typed);
        return found;
    }
    static std::shared_ptr<TestHero> MakeHero(engine::Vec3 at) {
        auto hero = std::make_shared<TestHero>();
        hero->Active(0);
        hero->PlaceAt(at);
        return hero;
    }
    /// A piece of the wall laid at `at`, as the wall lays them.
    std::shared_ptr<FireWall> LayPiece(engine::Vec3 at, int level = 1) {
        // The cast gives null if the object started under Piece is not a FireWall, so a wrong
        // class shows up as a null piece.
        game::SkillStartValue start(at, {0, 0, 1}, 1);
        return std::dynamic_pointer_cast<FireWall>(
            Skills().StartHeroSkill(Caster, Piece, FireWallSkill, level, start));
    }
    // Starts from where the caster stands at the time of the call, so a test that wants the bird
    // elsewhere must move the caster first.
    std::shared_ptr<Phoenix> CastPhoenix(engine::Vec3 dir = {0, 0, 1}) {
        game::SkillStartValue start(Caster->Position(), dir, 1);
        return std::dynamic_pointer_cast<Phoenix>(
            Skills().StartHeroSkill(Caster, PhoenixSkill, PhoenixSkill, 1, start));
    }
    // The guard is a control state on the role, not on the piece. That is how one piece's burn can
    // hold off another piece.
    static bool Guarded(const game::RoleAiBase& role) { return role.ControlState->IsNoFireWall(); }
    // Gives -1 when the material has no such value, which can't be mistaken for the whole body's
    // 1. A value of another type than float makes std::get throw.
    static float ThresholdOf(const engine::Material& material) {
        const engine::ShaderValue* value = material.Find(Phoenix::Threshold);
        return value != nullptr ? std::get<float>(*value) : -1;
    }

    std::shared_ptr<TestHero> Caster;
};

// The wall --------------------------------------------------------------------------------------------------

TEST_F(FireSkillTest, AWallRaisesAllItsPiecesInOneStepAlongTheAimATenthOfASecondAfterTheCast) {
    const engine::Vec3 from(30, 0, 30);
    const engine::Vec3 dir(1, 0, 0);
    game::SkillStartValue start(from, dir, 0.5f);
    auto wall = Skills().StartHeroSkill(Caster, FireWallSkill, FireWallSkill, 2, start);
    ASSERT_TRUE(std::dynamic_pointer_cast<game::FireWallSkill>(wall));
    EXPECT_FALSE(wall->GO) << "the wall itself has no model";
    int steps = 0;
    // The limit of 10 steps turns a wall that never rises into a failed check instead of an
    // endless loop.
    while (LiveOf<FireWall>().empty() && steps < 10) {
        Step();
        ++steps;
    }
    // The tolerance is a step and a half, 0.05 s, so 2, 3 or 4 steps pass (0.067 to 0.133 s) while
    // 1 or 5 fail.
    EXPECT_NEAR(steps / 30.0f, 0.1f, 1.5f / 30) << "a tenth of a second of battle time";
    const auto pieces = LiveOf<FireWall>();
    ASSERT_EQ(pieces.size(), 4u) << "a reach of 10 holds four pieces";
    for (size_t i = 0; i < pieces.size(); ++i) {
        // Pieces stand 2.5 apart and the first is on the cast point: with a reach of 10 they are
        // at x 30, 32.5, 35 and 37.5, so the last one stands short of the full reach.
        const engine::Vec3 want = from + dir * (2.5f * static_cast<float>(i));
        EXPECT_NEAR(glm::length(pieces[i]->Position() - want), 0, 1e-4f) << "piece " << i;
        EXPECT_EQ(pieces[i]->SkillId, FireWallSkill) << "it answers as the wall";
        EXPECT_EQ(pieces[i]->SkillLevel, 2);
        EXPECT_LT(pieces[i]->Durtion, pieces[i]->AttackConfig->Durtion) << "stepped in the pass that made it";
    }
    // The wall is still listed in the step that raises its pieces and leaves one step later. The
    // pieces must outlive it, hence the second count.
    EXPECT_TRUE(Listed(wall));
    Step();
    EXPECT_FALSE(Listed(wall)) << "the wall ends in the step after";
    EXPECT_EQ(LiveOf<FireWall>().size(), 4u);
}

TEST_F(FireSkillTest, AWallsReachIsCountedInPiecesToTheNearestWholeNumberHalvesToEven) {
    const auto& row = *game::ConfigService::sharedInstance().Get<game::AttackConfig>(FireWallSkill);
    // Reach is divided by the 2.5 spacing: 6.25 gives 2.5 and rounds to 2, 8.75 gives 3.5 and
    // rounds to 4, and 1 gives 0.4, so no piece at all. The 6.25 case is the one that tells halves
    // to even from halves up, which would give 3. These numbers are exact in float, so the halves
    // are true halves.
    for (const auto& [reach, pieces] :
         std::vector<std::pair<float, int>>{{10, 4}, {6.25f, 2}, {8.75f, 4}, {1, 0}}) {
        // A copy of the row, so that changing the reach does not touch the config that other tests
        // read.
        game::AttackConfig attack = row;
        attack.AttackDis = reach;
        game::FireWallSkill wall;
        // Init is called on a plain local object rather than through the skill services, because
        // only the count is wanted and nothing has to be raised.
        wall.Init(Caster, FireWallSkill, 1, 1003, attack, "", "", game::SkillStartValue(), 0);
        EXPECT_EQ(wall.PiecesToRaise(), pieces) << "reach " << reach;
    }
}

TEST_F(FireSkillTest, ARoleInTwoPiecesBurnsFromOneAtATimeAndIsGuardedWhateverTheStrikeDid) {
    auto standing = MakeHero({20, 0, 20});
    auto invincible = MakeHero({21, 0, 20});
    invincible->ControlState->AddState(game::ControlStateEnum::Invincible);
    // The pieces are half a unit apart, so both roles are within reach of either. Only the guard,
    // not distance, can keep the second piece from striking.
    auto first = LayPiece({20, 0, 20});
    auto second = LayPiece({20.5f, 0, 20});
    // The order in which a piece meets the two roles is not part of the rule, so ids are sorted
    // before they are compared.
    auto sorted = [](std::vector<int> ids) {
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    const std::vector<int> both = sorted({standing->Identify, invincible->Identify});
    // A single pass updates both pieces. The first puts its guard on before the second looks for
    // targets, so the guard has to work within the same pass and not from the next one.
    Skills().Update();
    EXPECT_EQ(sorted(first->HitOnceIndentify), both);
    EXPECT_TRUE(second->HitOnceIndentify.empty()) << "the second piece passes over guarded roles";
    EXPECT_EQ(standing->Numbers.size(), 1u);
    EXPECT_TRUE(invincible->Numbers.empty());
    EXPECT_TRUE(Guarded(*standing));
    EXPECT_TRUE(Guarded(*invincible)) << "guarded though the strike did not land";

    // The guard runs on the role's own buff time and lasts 0.3 s. (The invincible role carries nothing else:
    // no burn came with a strike that did not land.) Once it is off, the next piece takes its turn.
    int turn = 0;
    for (int step = 1; step <= 30 && turn == 0; ++step) {
        // The role's buffs are advanced by hand, one step's time before each skill step, so a
        // guard that runs out is already off when the second piece looks. 0.3 s is 9 steps, and
        // the check allows steps 9 to 11. If no turn comes, turn stays 0 and fails.
        invincible->BuffFactory->Update(1.0f / 30);
        Step();
        if (second->IsTargetHitted(invincible->Identify)) turn = step;
    }
    EXPECT_NEAR(turn, 10, 1) << "0.3 s later";
    EXPECT_TRUE(Guarded(*invincible)) << "and guarded again";
}

// The phoenix -----------------------------------------------------------------------------------------------

TEST_F(FireSkillTest, APhoenixStrikesARoleOnceInItsWholeFlightThenFadesFliesOnHoldsAndGoes) {
    // Set up before the cast, since the shake is expected as soon as the bird exists, before any
    // step is taken.
    skilltest::Shakes shakes;
    auto bird = CastPhoenix();
    ASSERT_TRUE(bird);
    EXPECT_NEAR(glm::length(bird->Position() - engine::Vec3(10, 1.5f, 11)), 0, 1e-4f)
        << "a unit ahead of the caster, at the row's effect height";
    EXPECT_EQ(shakes.Lines, std::vector<std::string>{"shake 0 75"}) << "a small shake through the flight";
    ASSERT_FALSE(bird->Renderers().empty()) << "the body under Fenix5";
    auto& body = *bird->Renderers().front();
    // The material registered under the body's key, kept to show two things: the bird does not
    // draw with it, and its threshold is still 1 after the bird has faded.
    const auto shared = engine::RenderAssets::Get().MaterialOf(body.MaterialKeys.front());
    ASSERT_NE(body.Materials.front(), shared) << "its own copy of the material";
    EXPECT_EQ(ThresholdOf(*body.Materials.front()), 1);

    auto prey = MakeHero({10, 0, 14});
    const float perStep = bird->AttackConfig->Speed / 30;
    int steps = 0;
    float lastZ = bird->Position().z;
    // IsInHide gives the phase of the bird, not a yes or no: it is compared with Flying here and
    // with Fading further down.
    while (bird->IsInHide() == Phoenix::Flying && steps < 200) {
        Step();
        ++steps;
        EXPECT_NEAR(bird->Position().z - lastZ, perStep, 1e-3f);
        lastZ = bird->Position().z;
        // From the first strike on, the role is put back one unit ahead of the bird and 1.5 below
        // it, on the ground, after every step. The bird therefore keeps meeting it, and only its
        // list of struck roles prevents a second number.
        if (!prey->Numbers.empty())
            prey->PlaceAt(bird->Position() + engine::Vec3(0, -1.5f, 1));  // in its path again
    }
    EXPECT_NEAR(steps, 75, 1) << "it flies for the row's duration";
    EXPECT_EQ(prey->Numbers.size(), 1u) << "struck once, though met all the way";
    EXPECT_EQ(bird->HitOnceIndentify, std::vector<int>{prey->Identify});

    float lastThreshold = 1;
    int fading = 0;
    while (bird->IsInHide() == Phoenix::Fading && fading < 100) {
        Step();
        ++fading;
        EXPECT_FALSE(bird->IsCheckOtherSkill()) << "nothing meets it while it fades";
        EXPECT_GT(bird->Position().z, lastZ) << "it flies on as it fades";
        lastZ = bird->Position().z;
        const float threshold = ThresholdOf(*body.Materials.front());
        EXPECT_LE(threshold, lastThreshold);
        lastThreshold = threshold;
    }
    EXPECT_NEAR(fading, 30, 1) << "a second of fading";
    // The last threshold seen need not be exactly 0. One step of a 30-step fade is 1/30, about
    // 0.033, which the limit of 0.05 leaves room for.
    EXPECT_LT(lastThreshold, 0.05f) << "all but gone";
    EXPECT_EQ(ThresholdOf(*shared), 1) << "other birds keep the whole body";
    int holding = 0;
    const engine::Vec3 held = bird->Position();
    while (Listed(bird) && holding < 100) {
        Step();
        ++holding;
        // The step that recycles the bird is counted, but its position is no longer compared. Half
        // a second is 15 steps, and that last one makes 16.
        if (Listed(bird)) {
            EXPECT_EQ(bird->Position(), held);
        }
    }
    EXPECT_NEAR(holding, 16, 1) << "held half a second, then recycled";
}

struct SideCase {
    bool OwnsWall;
    int WallLevel;
};

// GoogleTest finds this by the argument's type and uses it to show the parameter in words when a
// test fails.
void PrintTo(const SideCase& c, std::ostream* out) {
    *out << (c.OwnsWall ? "owns the wall at level " + std::to_string(c.WallLevel) : "no wall");
}

// The fixture already brings in the GoogleTest base, so only the parameter interface is added.
// TestWithParam would bring in a second test base.
class PhoenixSideTest : public FireSkillTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(PhoenixSideTest, APhoenixDropsAPairOfPiecesEveryIntervalOfFlightOnlyForAnOwnerOfTheWall) {
    // The wall has to be in the save before the bird is cast. The bird itself is cast at level 1,
    // so pieces at level 3 can only have taken their level from the save.
    if (GetParam().OwnsWall)
        game::PlayerDataServices::Instance().AddNewSkill(
            FireWallSkill, game::HeroSkillSaveData{FireWallSkill, 1, GetParam().WallLevel});
    auto bird = CastPhoenix({1, 0, 0});
    std::vector<int> pairSteps;
    size_t known = 0;
    int step = 0;
    int flightEnd = 0;
    while (Listed(bird) && step < 200) {
        Step();
        ++step;
        // Noted before the pieces are looked at, so a pair dropped in the very step that ends the
        // flight also fails the check below.
        if (flightEnd == 0 && bird->IsInHide() != Phoenix::Flying) flightEnd = step;
        const auto pieces = LiveOf<FireWall>();
        // This relies on pieces outlasting the bird: the count may stay or grow by two, and a
        // piece going out in the meantime would fail the next check.
        if (pieces.size() == known) continue;
        ASSERT_EQ(pieces.size(), known + 2) << "a pair at a time";
        EXPECT_EQ(flightEnd, 0) << "none once it fades";
        pairSteps.push_back(step);
        const engine::Vec3 under(bird->Position().x, 0, bird->Position().z);
        // For flight along x with y up, the cross product is (0, 0, 1), so the first piece of a
        // pair lies on the +z side and the second on the -z side, both on the ground beneath the
        // bird.
        const engine::Vec3 side = glm::cross(engine::Vec3(1, 0, 0), engine::Up) * Phoenix::SidePieceOffset;
        EXPECT_NEAR(glm::length(pieces[known]->Position() - (under + side)), 0, 1e-3f);
        EXPECT_NEAR(glm::length(pieces[known + 1]->Position() - (under - side)), 0, 1e-3f);
        for (size_t i = known; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i]->SkillId, FireWallSkill);
            EXPECT_EQ(pieces[i]->SkillLevel, GetParam().WallLevel) << "the wall's saved level";
        }
        known = pieces.size();
    }
    if (!GetParam().OwnsWall) {
        EXPECT_TRUE(pairSteps.empty());
        return;
    }
    ASSERT_FALSE(pairSteps.empty());
    EXPECT_EQ(pairSteps.front(), 1) << "the first pair in its first step";
    // 0.6 s is 18 steps, and 18 or 19 pass, as the interval may end just after a step. In a flight
    // of 75 steps, pairs 18 apart fall at steps 1, 19, 37, 55 and 73.
    for (size_t i = 1; i < pairSteps.size(); ++i)
        EXPECT_NEAR(pairSteps[i] - pairSteps[i - 1], 18.5, 0.5) << "one pair every 0.6 s";
    // At most one interval may lie between the last pair and the end of the flight. Without this,
    // a bird that stopped dropping halfway would still pass.
    EXPECT_LE(flightEnd - pairSteps.back(), 19) << "every interval of the flight";
}

INSTANTIATE_TEST_SUITE_P(Owners, PhoenixSideTest, ::testing::Values(SideCase{false, 0}, SideCase{true, 3}));

// Meetings --------------------------------------------------------------------------------------------------

enum class Outcome { None, PutOut, Blast };

// One meeting: which fire object reacts, what it meets and how it should answer. Name also becomes
// the test's suffix, so it may hold only letters, digits and underscores.
struct MeetingCase {
    const char* Name;
    int Reacting;  ///< 100321 a piece, 10033 the phoenix
    int Other;     ///< the other skill's id
    Outcome Expected;
};

void PrintTo(const MeetingCase& c, std::ostream* out) {
    *out << c.Name;
}

class FireMeetingTest : public FireSkillTest, public ::testing::WithParamInterface<MeetingCase> {};

TEST_P(FireMeetingTest, AFireObjectAnswersTheSkillItMeetsByThatSkillsId) {
    const MeetingCase& c = GetParam();
    auto standing = MakeHero({20, 0, 20});
    std::shared_ptr<game::IntervalTimeSkill> fire;
    if (c.Reacting == Piece) {
        fire = LayPiece({20, 0, 20});
    } else {
        Caster->PlaceAt({20, 0, 19});  // the bird starts a unit ahead: over the role
        fire = CastPhoenix();
    }
    ASSERT_TRUE(fire);
    // The first strike is taken before the other skill exists. The role is then on the fire's
    // struck list, so a second number can come only from a blast.
    Skills().Update();
    ASSERT_EQ(standing->Numbers.size(), 1u) << "struck once before the meeting";

    // The other skill is a plain object of that id on a model that can meet, cast by a role with no targets.
    Skills().SetClass(c.Other, [] { return std::make_shared<SkillAiBase>(); });
    auto bystander = MakeHero({0, 0, 0});
    bystander->CanAttackTagList.clear();
    // A little ahead, so that the bird still overlaps it when a freezing field's start delay is over.
    game::SkillStartValue at(fire->Position() + engine::Vec3(0, 0, c.Reacting == Piece ? 0 : 1.5f), {0, 0, 1},
                             1);
    auto other = Skills().StartHeroSkill(bystander, c.Other, c.Other, 1, at, "Role_skill_fire1", "FireSkill");
    ASSERT_TRUE(other);
    // Set up after the casts, so the phoenix's own flight shake is not recorded and a blast must
    // leave exactly one line.
    skilltest::Shakes shakes;
    // Stops in the pass where the fire answers, without a further frame. Durtion is then read just
    // as the answer set it, which the exact comparison with PutOutTime needs. Until then each turn
    // lets a frame pass, so a delayed skill can start.
    for (int i = 0; i < 12 && !fire->IsCombineOther; ++i) {
        Skills().Update();
        if (!fire->IsCombineOther) Frame();
    }
    switch (c.Expected) {
        case Outcome::None:
            EXPECT_FALSE(fire->IsCombineOther);
            EXPECT_TRUE(shakes.Lines.empty());
            EXPECT_EQ(standing->Numbers.size(), 1u);
            break;
        case Outcome::PutOut:
            EXPECT_TRUE(fire->IsCombineOther);
            EXPECT_FLOAT_EQ(fire->Durtion, FireWall::PutOutTime) << "out within half a second";
            EXPECT_TRUE(Listed(fire));
            EXPECT_TRUE(shakes.Lines.empty());
            EXPECT_EQ(standing->Numbers.size(), 1u);
            break;
        case Outcome::Blast:
            EXPECT_TRUE(fire->IsCombineOther);
            EXPECT_LE(fire->Durtion, 0);
            EXPECT_EQ(shakes.Lines, std::vector<std::string>{"shake 2 6"}) << "a big shake";
            EXPECT_EQ(standing->Numbers.size(), 2u) << "the blast strikes a role struck before";
            break;
    }
}

// The answer depends on the pair, not on the other skill alone: a freezing field puts out a piece
// but makes the phoenix blast, while an ice road makes a piece blast and leaves the phoenix alone.
INSTANTIATE_TEST_SUITE_P(Reactions, FireMeetingTest,
                         ::testing::Values(MeetingCase{"PieceIceLance", Piece, 10021, Outcome::PutOut},
                                           MeetingCase{"PieceFreezingField", Piece, 10023, Outcome::PutOut},
                                           MeetingCase{"PieceStandingTornado", Piece, 10052, Outcome::PutOut},
                                           MeetingCase{"PieceSpiralTornado", Piece, 10053, Outcome::PutOut},
                                           MeetingCase{"PieceIceRoad", Piece, 10022, Outcome::Blast},
                                           MeetingCase{"PieceThunderBall", Piece, 10012, Outcome::None},
                                           MeetingCase{"PhoenixFreezingField", PhoenixSkill, 10023,
                                                       Outcome::Blast},
                                           MeetingCase{"PhoenixIceRoad", PhoenixSkill, 10022, Outcome::None}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FireSkillTest, APieceAlmostOutIsNotLengthenedByIce) {
    auto piece = LayPiece({20, 0, 20});
    // Less than the half second that ice leaves a piece. Being put out may only shorten the time
    // left: the piece must still answer, yet go on counting down from 0.3 instead of being set up
    // to 0.5.
    piece->Durtion = 0.3f;
    Skills().SetClass(10021, [] { return std::make_shared<SkillAiBase>(); });
    auto bystander = MakeHero({0, 0, 0});
    bystander->CanAttackTagList.clear();
    game::SkillStartValue at(piece->Position(), {0, 0, 1}, 1);
    ASSERT_TRUE(Skills().StartHeroSkill(bystander, 10021, 10021, 1, at, "Role_skill_fire1", "FireSkill"));
    Skills().Update();
    EXPECT_TRUE(piece->IsCombineOther);
    EXPECT_LT(piece->Durtion, 0.3f);
}

// The fire ball ---------------------------------------------------------------------------------------------

TEST_F(FireSkillTest, AFireBallCastFromTheHerosSlotSetsTheFirstRoleItReachesBurningAndEndsThere) {
    // The skill is put into the save before its slot is asked for. This test casts through the
    // hero's slot, unlike the others, which start the skill object directly.
    game::PlayerDataServices::Instance().AddNewSkill(10031, game::HeroSkillSaveData{10031, 1, 1});
    auto slot = Skills().GetSkill(10031);
    ASSERT_TRUE(slot);
    // Both roles stand on the ball's line, 6 and 10 units ahead of the caster. A ball that flew on
    // after its first strike would reach the second one and give it a number.
    auto near = MakeHero({10, 0, 16});
    auto beyond = MakeHero({10, 0, 20});
    slot->StartSkill(Caster, Caster->Position(), 0.5f, {0, 0, 1});
    // The slot is not the flying object, so the ball is looked up among the live skills. Holding
    // it lets the test ask later whether it is still listed.
    auto balls = LiveOf<game::FireBall>();
    ASSERT_EQ(balls.size(), 1u);
    auto ball = balls.front();
    EXPECT_NEAR(ball->Position().y, slot->HeroSkillConfig()->EffectHigh, 1e-4f);
    for (int i = 0; i < 60 && Listed(ball); ++i)
        Step();
    EXPECT_FALSE(Listed(ball)) << "it ends at its first strike";
    EXPECT_EQ(near->Numbers.size(), 1u);
    EXPECT_TRUE(near->BuffFactory->GetBuff<game::BurningBuff>()) << "set burning";
    EXPECT_TRUE(beyond->Numbers.empty());
}

}  // namespace
