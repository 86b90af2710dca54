// The ice skills on the real engine layer and the cooked content: the road's squares laid one by one, a
// square's single damage pass and its control passes after it, the freezing field's chill gathered over
// consecutive passes until its role freezes, the field lasting until its last shard has landed, and what
// each ice skill does when it meets the skills it reacts to.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "game/actors/ControlState.h"
#include "game/battle/BattleServices.h"
#include "game/combat/buffs/AddValueBuff.h"
#include "game/combat/skills/SkillEffectSwitch.h"
#include "game/combat/skills/earth/MeteoroliteSkill.h"
#include "game/combat/skills/ice/FreezingFieldSkill.h"
#include "game/combat/skills/ice/IceLanceSkill.h"
#include "game/combat/skills/ice/IceRoadSkill.h"
#include "game/config/AttackTables.h"
#include "game/config/ConfigService.h"
#include "game/config/SkillTables.h"
#include "game/frame/EventServices.h"
#include "tests/game/combat/SkillFixture.h"

namespace {

using game::DeControlStateEnum;
using game::SkillAiBase;
using monstertest::TestHero;

constexpr int IceRoad = 10022;
// A square has a config row of its own but no skill id of its own: the tests start row 100221
// under skill id 10022, so its numbers come from the square's row while other skills meet it as
// the road.
constexpr int IceSqure = 100221;
constexpr int FreezingField = 10023;
constexpr int IceLance = 10021;

// The caster is kept apart from the struck roles: Tick() steps the buffs of Targets, and Caster is
// not among them. A test that needs a role's buffs to run down must make it with Target(), not
// MakeRole().
class IceSkillTest : public skilltest::SkillFixture {
protected:
    void SetUp() override {
        SkillFixture::SetUp();
        game::SkillEffectSwitch::Register();
        Resources->LoadBundle("BingSkill");
        // The caster stands far off, aiming at "Player" roles: the stand-ins below.
        Caster = MakeRole({5, 0, 5});
        Caster->CanAttackTagList = {"Player"};
    }
    // The roles are let go before the base tear-down, the reverse of SetUp, so that the references
    // held here do not outlive what the base set up for them.
    void TearDown() override {
        Targets.clear();
        Caster.reset();
        SkillFixture::TearDown();
    }

    static std::shared_ptr<TestHero> MakeRole(engine::Vec3 at) {
        auto role = std::make_shared<TestHero>();
        role->Active(0);
        role->PlaceAt(at);
        return role;
    }
    std::shared_ptr<TestHero> Target(engine::Vec3 at) {
        Targets.push_back(MakeRole(at));
        return Targets.back();
    }
    /// A battle frame; the stand-in roles step their own buffs, as a role's update does.
    void Tick() {
        // Buffs run on scaled AI time and are stepped before the skills' step, so a buff that
        // lands within Step() is first aged on the next Tick(). Swapping the two would take a
        // frame off each new buff before a test could read it.
        for (const auto& role : Targets)
            role->BuffFactory->Update(engine::Time::DeltaTime() * game::AiBase::GetAiTimeScale());
        Step();
    }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i)
            Tick();
    }
    /// A skill of row `configId` under the skill id `skillId`, started by the caster at `at` along +z.
    std::shared_ptr<SkillAiBase> Start(int configId, int skillId, engine::Vec3 at, float dis = 0) {
        // The last value is a share of the skill's reach, not a length: the field test passes 0.5
        // and finds its field at 30 + 0.5 * AttackDis.
        game::SkillStartValue start(at, {0, 0, 1}, dis);
        return Skills().StartHeroSkill(Caster, configId, skillId, 1, start);
    }
    static bool Has(const game::RoleAiBase& role, DeControlStateEnum state) {
        return role.ControlState->HasDe(state);
    }
    // A role without the buff reads as 0, so chill that never gathered and chill used up by a
    // freeze look the same here. Tests that need to tell them apart check Frozen as well.
    static float Chill(const game::RoleAiBase& role) {
        auto chill = role.BuffFactory->GetBuff<game::AddValueBuff>();
        return chill ? chill->Value() : 0;
    }

    std::shared_ptr<TestHero> Caster;
    std::vector<std::shared_ptr<TestHero>> Targets;
};

// The road ----------------------------------------------------------------------------------------------------

struct RoadCase {
    float AttackDis;
    // How many whole steps of three units fit in the reach: 12 gives 4, 10 gives 3 with one unit
    // left over, 7.5 gives 2, and 1 gives none.
    int Squares;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of RoadCase; without it the report would show raw bytes.
void PrintTo(const RoadCase& c, std::ostream* out) {
    *out << "reach " << c.AttackDis;
}

class IceRoadTest : public IceSkillTest, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(IceRoadTest, LaysASquareEveryTenthOfASecondThreeUnitsApartAndEndsAfterTheLast) {
    game::BattleServices::BATTLESCALE = 2;  // battle time: a square every 0.05 s of frame time
    const auto& configs = game::ConfigService::sharedInstance();
    // A copy, so that changing the reach leaves the shared table as it was for the other tests. It
    // is declared before the road and therefore destroyed after the test's own reference to it.
    game::AttackConfig row = *configs.Get<game::AttackConfig>(IceRoad);
    row.AttackDis = GetParam().AttackDis;
    // Built by hand and not through the skill service, because the changed row has to be handed to
    // Init. The road is thus not in Live(), which leaves the squares alone in that list, and the
    // loop below must call its Update itself.
    auto road = std::make_shared<game::IceRoadSkill>();
    game::SkillStartValue start({20, 0, 20}, {1, 0, 0}, 1);
    road->Init(Caster, IceRoad, 3, 1002, row, "", "BingSkill", start, 0);
    road->InitHurt(0);
    EXPECT_TRUE(road->IsActive()) << "without a model";

    std::vector<int> madeAtFrame;
    int frame = 0;
    // The limit of 60 frames turns a road that never ends into failed checks instead of a hanging
    // test.
    while (!road->IsRecycle && frame < 60) {
        // New squares are noticed by the growth of the list, which works as long as no square
        // leaves it while the road is still laying. The count checked after the loop relies on the
        // same thing.
        const size_t before = Live().size();
        road->Update();
        Frame();
        for (size_t i = before; i < Live().size(); ++i)
            madeAtFrame.push_back(frame);
        ++frame;
    }
    ASSERT_EQ(Live().size(), static_cast<size_t>(GetParam().Squares));
    const auto& squareRow = *configs.Get<game::HeroSkillConfig>(IceSqure);
    for (size_t i = 0; i < Live().size(); ++i) {
        auto square = std::dynamic_pointer_cast<game::IceSqureSkill>(Live()[i]);
        ASSERT_TRUE(square);
        EXPECT_EQ(square->SkillId, IceRoad) << "a square answers as its road";
        EXPECT_EQ(square->SkillLevel, 3);
        // The first square lies one step ahead of the start, not on it: from x = 20 a reach of 12
        // gives squares at 23, 26, 29 and 32, the last one exactly at the end of the reach.
        EXPECT_NEAR(square->Position().x, 20 + 3.0f * static_cast<float>(i + 1), 1e-4f);
        EXPECT_NEAR(square->Position().y, squareRow.EffectHigh, 1e-4f) << "its row's effect height";
        EXPECT_NEAR(glm::dot(square->Transform->Forward(), engine::Vec3(1, 0, 0)), 1, 1e-4f);
    }
    // This case has to return here: madeAtFrame is empty, and calling front() or back() on an
    // empty vector is undefined.
    if (GetParam().Squares == 0) {
        EXPECT_EQ(frame, 1) << "a reach too short for a square ends the road at once";
        return;
    }
    EXPECT_EQ(madeAtFrame.front(), 0) << "the first in the road's first step";
    // At 30 frames a second and double battle speed, 0.1 s of battle time is 1.5 frames, so the
    // gaps come out as 1 or 2. The tolerance of 0.51 admits both and refuses 0 and 3.
    for (size_t i = 1; i < madeAtFrame.size(); ++i)
        EXPECT_NEAR(madeAtFrame[i] - madeAtFrame[i - 1], 1.5, 0.51) << "0.1 s of battle time apart";
    // The counter is raised once more after the frame in which the road ends. With the last square
    // made in frame 4, the road ends in frame 5 and the loop leaves the counter at 6, hence the 2.
    EXPECT_EQ(frame, madeAtFrame.back() + 2) << "it ends in the step after its last square";
}

// The reaches cover an exact multiple of the step, two with a remainder, and one shorter than a
// single step, where the loop must end without laying anything.
INSTANTIATE_TEST_SUITE_P(Reaches, IceRoadTest,
                         ::testing::Values(RoadCase{12, 4}, RoadCase{10, 3}, RoadCase{7.5f, 2}, RoadCase{1, 0}));

TEST_F(IceSkillTest, ASquareDamagesOnceThenOnlyHoldsItsControlAndOverlappingSquaresDamageOnce) {
    auto inBoth = Target({20, 0, 20});
    auto first = Start(IceSqure, IceRoad, {20, 0, 20});
    auto second = Start(IceSqure, IceRoad, {20, 0, 21});
    ASSERT_TRUE(first && second);
    // At most one role a pass: the control passes still reach both.
    game::HurtConfig one = *first->HurtConfig;
    // With room for one role, the first square's damage pass takes inBoth, and the role beside it
    // is left to the second square. The square holds a pointer to this local copy, so the copy has
    // to last while the square still strikes; the loop at the end ticks until the square has left
    // the list.
    one.HitNum = 1;
    first->HurtConfig = &one;
    auto beside = Target({21, 0, 20});
    const float factor = first->AttackConfig->AttackControlTime;

    // Two ticks are 0.067 s, short of the tenth of a second before the damage pass; the two after
    // them bring the time to 0.133 s, just past it.
    Ticks(2);
    EXPECT_TRUE(inBoth->Numbers.empty()) << "nothing in the first tenth of a second";
    Ticks(2);
    EXPECT_EQ(inBoth->Numbers.size(), 1u) << "one square damages it, the other passes it over";
    EXPECT_TRUE(Has(*inBoth, DeControlStateEnum::SlowSpped));
    EXPECT_EQ(beside->Numbers.size(), 1u) << "struck by the second square";

    // Taken before the waiting starts, so that the comparison afterwards sees damage from the
    // control passes alone.
    const size_t damaged = inBoth->Numbers.size() + beside->Numbers.size();
    for (const auto& role : Targets)
        role->BuffFactory->Clear();  // the slows gone, to see the control passes bring them back
    // One control interval in frames, and two more for the fraction the cast cuts off and for the
    // frame in which the pass itself falls.
    Ticks(static_cast<int>(factor * 30) + 2);
    EXPECT_EQ(inBoth->Numbers.size() + beside->Numbers.size(), damaged) << "control passes do no damage";
    EXPECT_TRUE(Has(*inBoth, DeControlStateEnum::SlowSpped));
    EXPECT_TRUE(Has(*beside, DeControlStateEnum::SlowSpped)) << "past HitNum, by the first square";
    EXPECT_TRUE(first->HitOnceIndentify.empty()) << "control passes strike no one into the list";

    int frames = 0;
    while (Listed(first) && frames < 300) {
        Tick();
        ++frames;
    }
    // The 0.2 s is made of the six ticks outside the control interval: two, two and the extra two,
    // at 30 a second. Together with factor it is the part of the duration already used up before
    // this loop starts counting.
    EXPECT_NEAR(frames, (first->AttackConfig->Durtion - 0.2f - factor) * 30, 3) << "it lasts its duration";
}

TEST_F(IceSkillTest, ASquareWhoseStartDelayOutlastsItsFirstTenthMakesNoDamagePass) {
    auto role = Target({20, 0, 20});
    game::AttackConfig row = *game::ConfigService::sharedInstance().Get<game::AttackConfig>(IceSqure);
    // Twice the length of the damage pass, so the delay is still running when that pass expires.
    // The six frames of the first loop are the same 0.2 s.
    row.ForceTime = 0.2f;
    auto square = std::make_shared<game::IceSqureSkill>();
    game::SkillStartValue start({20, 0, 20}, {0, 0, 1}, 2);
    square->Init(Caster, IceRoad, 1, 1002, row, "Role_skill_ice2", "BingSkill", start, 0);
    square->InitHurt(0);
    for (int i = 0; i < 6; ++i) {
        role->BuffFactory->Update(1.0f / 30);
        square->Update();
        Frame();
    }
    EXPECT_TRUE(square->IsControlPass()) << "the first expiry ends the damage pass, delay or not";
    // Unlike the loop above, this one does not step the role's buffs, so a slow put on by a
    // control pass is not run down by the loop before it is looked for.
    for (int i = 0; i < static_cast<int>(row.AttackControlTime * 30) + 2; ++i) {
        square->Update();
        Frame();
    }
    EXPECT_TRUE(role->Numbers.empty());
    EXPECT_TRUE(Has(*role, DeControlStateEnum::SlowSpped)) << "but its control passes come";
    // The square was made outside the skill service, so the test ends it itself.
    square->Recycle();
}

// The freezing field -----------------------------------------------------------------------------------------

TEST_F(IceSkillTest, ChillGathersOverConsecutivePassesUntilTheRoleFreezes) {
    auto staying = Target({30, 0, 30});
    auto leaving = Target({31, 0, 31});
    auto field = std::dynamic_pointer_cast<game::FreezingFieldSkill>(Start(FreezingField, FreezingField, {30, 0, 30}));
    ASSERT_TRUE(field);
    const float interval = field->AttackConfig->Interval;
    // Chill grows by one interval a pass, so with another interval in the table the expected 1, 2,
    // 3 would be wrong for a reason unrelated to the skill. The test stops here in that case.
    ASSERT_EQ(interval, 1) << "the numbers below count one interval a second";

    // Passes come every second, the first once the start delay is over.
    auto untilPass = [&] {
        // A pass is recognised by a new damage number on the role that stays, so that role must
        // remain inside throughout. The limit of 40 frames is longer than the 30 of one interval;
        // if no pass comes, the loop still ends and the readings that follow fail.
        const size_t struck = staying->Numbers.size();
        for (int i = 0; i < 40 && staying->Numbers.size() == struck; ++i)
            Tick();
    };
    std::vector<float> stayingChill;
    std::vector<float> leavingChill;
    for (int pass = 1; pass <= 3; ++pass) {
        untilPass();
        stayingChill.push_back(Chill(*staying));
        leavingChill.push_back(Chill(*leaving));
        if (pass == 1) leaving->PlaceAt({60, 0, 60});  // away for the second pass
        if (pass == 2) {
            leaving->PlaceAt({31, 0, 31});
            Tick();
            // An additional reading inside the second round, which is why leavingChill ends up one
            // entry longer than stayingChill.
            leavingChill.push_back(Chill(*leaving));  // struck at once on its return
        }
    }
    EXPECT_EQ(stayingChill, (std::vector<float>{1, 2, 3}));
    EXPECT_FALSE(Has(*staying, DeControlStateEnum::Frozen));
    // In order: 1 after the first pass; still 1 after the second, which missed the role but did
    // not take the buff away; 1 again when it comes back, started anew and not raised to 2; then 2
    // after the third pass, now consecutive again.
    EXPECT_EQ(leavingChill, (std::vector<float>{1, 1, 1, 2}))
        << "away for a pass, it starts again from one interval's worth";

    // The role that stayed holds 3 at this point. The next pass would make it 4, and that is where
    // the chill turns into a freeze and its buff goes.
    untilPass();
    EXPECT_TRUE(Has(*staying, DeControlStateEnum::Frozen)) << "the fourth consecutive pass freezes";
    EXPECT_EQ(Chill(*staying), 0) << "the chill that froze it is gone";
    untilPass();
    EXPECT_TRUE(Has(*staying, DeControlStateEnum::Frozen));
    EXPECT_EQ(Chill(*staying), 0) << "struck while frozen, it gathers nothing";
}

TEST_F(IceSkillTest, AFieldRainsShardsWhileItLastsAndEndsWhenTheLastHasLanded) {
    std::vector<std::pair<int, int>> shakes;
    // The callback writes to a local vector by reference, so it must be taken off before the test
    // returns. It is added before the field starts because the shake is sent during the start.
    game::EventCallBack<int, int> listener(game::ListenerToken::Make(),
                                           [&](int type, int frames) { shakes.emplace_back(type, frames); });
    game::EventServices::AddListener(game::CustomEventType::CameraShack, listener);
    auto field = std::dynamic_pointer_cast<game::FreezingFieldSkill>(
        Start(FreezingField, FreezingField, {40, 0, 30}, 0.5f));
    game::EventServices::RemoveListener(game::CustomEventType::CameraShack, listener);
    ASSERT_TRUE(field);
    const float reach = field->AttackConfig->AttackDis;
    EXPECT_NEAR(field->Position().z, 30 + 0.5f * reach, 1e-4f) << "where the stick aimed";
    // The shake is given in frames, the duration in seconds times 30. This has to be read before
    // the first tick, since Durtion counts down while the field runs.
    EXPECT_EQ(shakes, (std::vector<std::pair<int, int>>{{0, static_cast<int>(field->Durtion * 30)}}));

    size_t most = 0;
    std::vector<engine::GameObject*> falling;
    while (field->Durtion > 0) {
        Tick();
        most = std::max(most, field->Shards().size());
        for (const auto& shard : field->Shards()) {
            const engine::Vec3 at = shard->GetTransform().Position();
            // The distance is measured flat, with y set to 0, because a shard's height changes as
            // it falls. The point subtracted is the field's centre written out from the start
            // values.
            EXPECT_LE(glm::length(engine::Vec3(at.x - 40, 0, at.z - 30 - 0.5f * reach)),
                      field->ColliderFindConfig->Long + 1e-3f);
            EXPECT_LT(shard->GetTransform().Forward().y, -0.999f) << "it falls point down";
        }
    }
    // A fall takes 15 / 35 = 0.43 s and a shard comes every 0.15 s, so about three are in the air
    // together; 2 and 4 leave room for whole frames.
    EXPECT_GE(most, 2u);
    EXPECT_LE(most, 4u) << "15 units at 35 a second, one every 0.15 s";
    ASSERT_FALSE(field->Shards().empty()) << "the last shards are still falling";
    // Kept with plain pointers to the objects, because the field's own list is emptied as the
    // shards land. Looking at them afterwards relies on the pool switching its objects off and not
    // destroying them.
    const size_t last = field->Shards().size();
    for (const auto& shard : field->Shards())
        falling.push_back(&*shard);
    int frames = 0;
    // A fall of 0.43 s is about 13 frames, so 30 is ample for the last shard; a field still listed
    // after that fails the check below.
    while (Listed(field) && frames < 30) {
        EXPECT_LE(field->Shards().size(), last) << "no new shard once the duration is over";
        Tick();
        ++frames;
    }
    EXPECT_FALSE(Listed(field));
    EXPECT_GT(frames, 0) << "it waited for them";
    for (engine::GameObject* shard : falling)
        EXPECT_FALSE(shard->ActiveSelf()) << "back in its pool";
}

// Meetings ---------------------------------------------------------------------------------------------------

/// What one ice skill does when another skill of the given id meets it.
struct MeetCase {
    // Used as the ending of the test's name, so it must be unique in the list and made of letters,
    // digits or underscores.
    const char* Name;
    int IceConfig;  ///< the ice skill's row (a square: 100221)
    int OtherId;
    // Recycled and Combined are separate outcomes: a lance on spike weed has both, a square in a
    // tornado is recycled without combining, and a lance on a thunder ball combines and lives on.
    bool Recycled;
    bool Combined;
    bool Thunder;  ///< strikes bring the thunder mark from now on
};

void PrintTo(const MeetCase& c, std::ostream* out) {
    *out << c.Name;
}

class IceMeetTest : public IceSkillTest, public ::testing::WithParamInterface<MeetCase> {};

TEST_P(IceMeetTest, TheIceSkillReactsToTheOthersId) {
    const MeetCase& c = GetParam();
    // The other skill is a plain object on a model that others can meet, under the id it would have.
    Skills().SetClass(c.OtherId, [] { return std::make_shared<SkillAiBase>(); });
    const engine::Vec3 at{30, 1, 30};
    game::SkillStartValue start(at, {0, 0, 1}, 0);
    auto other = Skills().StartHeroSkill(Caster, c.OtherId, c.OtherId, 1, start, "Role_skill_ice2", "BingSkill");
    ASSERT_TRUE(other);
    // The start delay is taken off both skills, here and below, so that they can meet in the
    // single Skills().Update() that follows. With a delay left on either one, nothing might have
    // happened yet when the results are read.
    other->ForceTime = 0;
    const int skillId = c.IceConfig == IceSqure ? IceRoad : c.IceConfig;
    auto ice = Start(c.IceConfig, skillId, {30, 0, 30});
    ASSERT_TRUE(ice);
    ice->ForceTime = 0;
    Skills().Update();
    EXPECT_EQ(!Listed(ice), c.Recycled);
    EXPECT_EQ(ice->IsCombineOther, c.Combined);
    const bool thunder = std::find(ice->EndHurtIds.begin(), ice->EndHurtIds.end(),
                                   SkillAiBase::ThunderMarkHurt) != ice->EndHurtIds.end();
    EXPECT_EQ(thunder, c.Thunder);
    // An object without the switch component counts as Pu, a look no case expects, so a lost
    // component shows up as a failed comparison and not as a null dereference.
    auto look = [](engine::GameObject& go) {
        auto* looks = go.GetComponent<game::SkillEffectSwitch>();
        return looks != nullptr ? looks->CurElementType : game::ElementType::Pu;
    };
    if (auto field = std::dynamic_pointer_cast<game::FreezingFieldSkill>(ice)) {
        EXPECT_EQ(look(*field->GO), game::ElementType::Bing) << "the field keeps its own look";
        // A shard comes every 0.15 s and six ticks are 0.2 s, so one is due within the loop. The
        // newest is looked at, as it was made after the meeting.
        for (int i = 0; i < 6 && field->Shards().empty(); ++i)
            Tick();
        ASSERT_FALSE(field->Shards().empty());
        EXPECT_EQ(look(*field->Shards().back()), c.Thunder ? game::ElementType::Lei : game::ElementType::Bing)
            << "its shards";
    } else if (!c.Recycled) {
        EXPECT_EQ(look(*ice->GO), c.Thunder ? game::ElementType::Lei : game::ElementType::Bing);
        // The child is expected on the model in either case; thunder merely switches it on, so the
        // test reads its active state and not its presence.
        engine::Transform* crackle = ice->GO->GetTransform().Find("Crackle");
        ASSERT_NE(crackle, nullptr);
        EXPECT_EQ(crackle->Owner().ActiveSelf(), c.Thunder) << "thunder crackles about it";
    }
}

// Some pairs are here to show that nothing happens, such as the lance with the wind blade. The
// last one gives the rock's id to a plain SkillAiBase, which the field ignores: the id alone does
// not make it burst.
INSTANTIATE_TEST_SUITE_P(
    Pairs, IceMeetTest,
    ::testing::Values(MeetCase{"LanceThunderBall", IceLance, 10012, false, true, true},
                      MeetCase{"LanceThunderCloud", IceLance, 10013, false, true, true},
                      MeetCase{"LanceSpikeWeed", IceLance, 10042, true, true, false},
                      MeetCase{"LanceRock", IceLance, 10043, true, true, false},
                      MeetCase{"LanceWindBlade", IceLance, 10051, false, false, false},
                      MeetCase{"SqureTornado", IceSqure, 10052, true, false, false},
                      MeetCase{"SqureEarthBullet", IceSqure, 10041, true, false, false},
                      MeetCase{"SqureThunderCloud", IceSqure, 10013, false, true, true},
                      MeetCase{"SqureFireWall", IceSqure, 10032, false, false, false},
                      MeetCase{"FieldThunderBall", FreezingField, 10012, false, true, true},
                      MeetCase{"FieldOtherAsRock", FreezingField, 10043, false, false, false}),
    [](const ::testing::TestParamInfo<MeetCase>& info) { return std::string(info.param.Name); });

TEST_F(IceSkillTest, ASquareShatteredByATornadoStillTakesThunderInTheSameStep) {
    Skills().SetClass(10052, [] { return std::make_shared<SkillAiBase>(); });
    Skills().SetClass(10012, [] { return std::make_shared<SkillAiBase>(); });
    game::SkillStartValue start({30, 1, 30}, {0, 0, 1}, 0);
    auto tornado = Skills().StartHeroSkill(Caster, 10052, 10052, 1, start, "Role_skill_ice2", "BingSkill");
    auto ball = Skills().StartHeroSkill(Caster, 10012, 10012, 1, start, "Role_skill_ice2", "BingSkill");
    auto square = Start(IceSqure, IceRoad, {30, 0, 30});
    // With the three delays gone, the tornado and the ball both meet the square in one update.
    // Being recycled by one meeting must not cut off the other, and the shared pointer held here
    // keeps the square readable after it has left the list.
    tornado->ForceTime = ball->ForceTime = square->ForceTime = 0;
    Skills().Update();
    EXPECT_FALSE(Listed(square));
    EXPECT_NE(std::find(square->EndHurtIds.begin(), square->EndHurtIds.end(), SkillAiBase::ThunderMarkHurt),
              square->EndHurtIds.end());
}

TEST_F(IceSkillTest, AFieldBurstsOnARockJustLandedInItStrikingWhatIsInsideAndDroppingItsShards) {
    Resources->LoadBundle("TuSkill");
    Skills().SetClass(10043, [] { return std::make_shared<game::MeteoroliteSkill>(); });  // the real rock
    const auto& configs = game::ConfigService::sharedInstance();
    const engine::Vec3 from{30, 0, 20};
    const float dis = 0.5f;
    // Worked out from the rock's own reach and the same share it is started with below, so the
    // rock comes down on the field's centre whatever the table says.
    const engine::Vec3 aim = from + engine::Vec3(0, 0, configs.Get<game::AttackConfig>(10043)->AttackDis * dis);
    auto inside = Target(aim + engine::Vec3(2, 0, 0));
    auto field = std::dynamic_pointer_cast<game::FreezingFieldSkill>(Start(FreezingField, FreezingField, aim));
    ASSERT_TRUE(field);
    Ticks(12);  // the start delay over, and shards falling
    ASSERT_FALSE(field->Shards().empty());
    std::vector<engine::GameObject*> shards;
    for (const auto& shard : field->Shards())
        shards.push_back(&*shard);

    std::vector<std::pair<int, int>> shakes;
    game::EventCallBack<int, int> listener(game::ListenerToken::Make(),
                                           [&](int type, int frames) { shakes.emplace_back(type, frames); });
    // Added after the field has started, so the long shake of its opening is not among those
    // recorded.
    game::EventServices::AddListener(game::CustomEventType::CameraShack, listener);
    auto rock = std::dynamic_pointer_cast<game::MeteoroliteSkill>(Start(10043, 10043, from, dis));
    ASSERT_TRUE(rock);
    size_t struck = 0;
    bool justDropped = false;
    for (int i = 0; i < 150 && Listed(field); ++i) {
        // Both records are renewed before every tick, so after the loop they describe the last
        // tick alone, the one in which the field left the list. Damage from the field's ordinary
        // passes before that cannot pass for the burst.
        struck = inside->Numbers.size();
        shakes.clear();
        Tick();
        justDropped = rock->IsJustDrop();
    }
    game::EventServices::RemoveListener(game::CustomEventType::CameraShack, listener);

    EXPECT_FALSE(Listed(field));
    EXPECT_TRUE(justDropped) << "it burst in the moment after the rock's landing";
    EXPECT_FALSE(field->IsCombineOther) << "a burst is not a combination";
    // Searched for and not compared as a whole list, so that another shake sent in the same tick
    // does no harm to the check.
    EXPECT_NE(std::find(shakes.begin(), shakes.end(), std::make_pair(2, 6)), shakes.end());
    EXPECT_GT(inside->Numbers.size(), struck) << "struck again by the burst";
    for (engine::GameObject* shard : shards)
        EXPECT_FALSE(shard->ActiveSelf()) << "the falling shards went back to their pool";
}

}  // namespace
