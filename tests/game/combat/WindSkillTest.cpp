// The wind skills on the real engine layer with the cooked tables and the WingSkill bundle: the cyclone's
// copies and their circling, the standing tornado, the area that shrinks with the body, the pull that a
// dodge does not escape, every reaction of the blade and the tornado, the thunder bursts, the ice lances
// after the freezing field, and the body's size given back to the pool.
//
// The other families' skills are stand-ins here: plain skill objects of their skill ids on a model that
// carries a skill collider, and a straight bullet for the ice lance the tornado shoots.

#include <gtest/gtest.h>


#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/battle/BattleServices.h"
#include "game/battle/HeroSkillServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/combat/HeroSkill.h"
#include "game/combat/bullets/MonsterBullets.h"
#include "game/combat/skills/SkillEffectSwitch.h"
#include "game/combat/skills/wind/TornadoSkill.h"
#include "game/combat/skills/wind/WindBlade.h"
#include "game/config/AttackTables.h"
#include "game/config/ConfigService.h"
#include "game/config/SkillTables.h"
#include "game/frame/MathHelper.h"
#include "tests/game/actors/MonsterFixture.h"
#include "tests/game/combat/SkillFixture.h"

namespace {

using game::HeroSkillServices;
using game::SkillAiBase;
using game::TornadoSkill;
using monstertest::TestHero;

constexpr int Blade = 10051;
constexpr int Tornado = 10052;
constexpr int Cyclone = 10053;
constexpr int Slime = 20001;

/// The ice lance a tornado shoots, standing in for the ice family's own: a straight bullet that remembers
/// every copy made.
class StandInLance final : public game::BulletSkill {
public:
    static inline std::vector<std::shared_ptr<StandInLance>> Made;
    void Init(const std::shared_ptr<game::RoleAiBase>& parent, int skillId, int skillLevel, int elementType,
              const game::AttackConfig& attackConfig, const std::string& modelName,
              const std::string& modelAb, const game::SkillStartValue& skillStartValue, int index) override {
        // The ice family's model is not in this build: the blade's stands in for it.
        (void)modelName;
        (void)modelAb;
        BulletSkill::Init(parent, skillId, skillLevel, elementType, attackConfig, "Role_skill_wind1", "WingSkill",
                          skillStartValue, index);
        Start = skillStartValue;
        Made.push_back(std::static_pointer_cast<StandInLance>(shared_from_this()));
    }
    game::SkillStartValue Start;
};

class WindSkillTest : public skilltest::SkillFixture {
protected:
    void SetUp() override {
        SkillFixture::SetUp();
        game::SkillEffectSwitch::Register();  // before the bundle is read, so its models carry their looks
        Resources->LoadBundle("WingSkill");
        Caster = std::make_shared<TestHero>();
        Caster->Active(0);
        Caster->PlaceAt({10, 0, 10});
        Caster->CanAttackTagList = {"Monster"};
    }
    void TearDown() override {
        StandInLance::Made.clear();
        Caster.reset();
        SkillFixture::TearDown();
    }

    static const game::AttackConfig& Row(int id) { return *game::ConfigService::sharedInstance().Get<game::AttackConfig>(id); }

    /// A saved record of the skill, so that a slot or a start from the record can be made.
    static void Own(int skillId, int level = 1) {
        game::PlayerDataServices::Instance().AddNewSkill(skillId, game::HeroSkillSaveData{skillId, 1, level});
    }
    /// A tornado of skill id `skillId` started outside the live list on a row of the test's own, so that its
    /// numbers can differ from the table's; stepped by hand with `Run`.
    std::shared_ptr<TornadoSkill> OwnTornado(int skillId, const game::AttackConfig& row, engine::Vec3 dir,
                                             float dis, int index = 0) {
        auto tornado = std::make_shared<TornadoSkill>();
        const auto* config = game::ConfigService::sharedInstance().Get<game::HeroSkillConfig>(skillId);
        game::SkillStartValue start(Caster->Position(), dir, dis);
        tornado->Init(Caster, skillId, 1, 1005, row, config->ModelName, config->ABName, start, index);
        tornado->InitHurt(0);
        return tornado;
    }
    /// One frame of the live list, the monsters and a tornado outside the list.
    static void Run(TornadoSkill& tornado) {
        tornado.Update();
        Step();
    }
    /// A stand-in for another family's skill `skillId` at `at`: a plain skill object that meets others at
    /// once, on a model whose root carries a skill collider.
    std::shared_ptr<SkillAiBase> StandIn(int skillId, engine::Vec3 at) {
        Skills().SetClass(skillId, [] { return std::make_shared<SkillAiBase>(); });
        game::SkillStartValue start(at, {0, 0, 1}, 0);
        auto other = Skills().StartHeroSkill(Caster, skillId, skillId, 1, start, "Role_skill_wind1", "WingSkill");
        other->ForceTime = 0;
        other->CanAttackTagList.clear();  // it only meets skills here; it strikes no one
        return other;
    }
    /// An unstarted object of another family's skill, enough for a reaction to read.
    /// The element whose look the model shows.
    static int Look(const SkillAiBase& skill) {
        const auto* looks = skill.GO ? skill.GO->GetComponent<game::SkillEffectSwitch>() : nullptr;
        return looks != nullptr ? static_cast<int>(looks->CurElementType) : 0;
    }
    static std::shared_ptr<SkillAiBase> Other(int skillId) {
        auto other = std::make_shared<SkillAiBase>();
        other->SkillId = skillId;
        other->SkillLevel = 1;
        other->HurtConfig = game::ConfigService::sharedInstance().TryGet<game::HurtConfig>(skillId);
        return other;
    }

    std::shared_ptr<TestHero> Caster;
};

// Where tornadoes start and how they move ---------------------------------------------------------------------

TEST_F(WindSkillTest, ACyclonesCopiesRiseAtTheHerosFeetAndCircleFromTheirOwnHeadings) {
    Own(Cyclone);
    auto slot = Skills().GetSkill(Cyclone);
    ASSERT_EQ(slot->HeroSkillConfig()->Num, 3);
    const engine::Vec3 dir(1, 0, 0);
    slot->StartSkill(Caster, Caster->Position() + dir * 0.2f, 0.7f, dir);
    ASSERT_EQ(Live().size(), 3u);
    std::vector<std::shared_ptr<TornadoSkill>> copies;
    for (const auto& skill : Live())
        copies.push_back(std::dynamic_pointer_cast<TornadoSkill>(skill));
    for (size_t i = 0; i < copies.size(); ++i) {
        ASSERT_TRUE(copies[i]);
        EXPECT_EQ(copies[i]->StartAngle(), 120.0f * static_cast<float>(i));
        EXPECT_EQ(copies[i]->MoveSpeed(), Row(Cyclone).Speed);
        EXPECT_NEAR(glm::length(copies[i]->Position() - Caster->Position()), 0, 1e-4f)
            << "at the hero's feet, not at the aim";
    }
    Skills().Update();
    const float dt = engine::Time::DeltaTime();
    for (const auto& copy : copies) {
        const engine::Vec3 moved = copy->Position() - Caster->Position();
        const engine::Vec3 want =
            (game::MathHelper::GetVecBySingle(copy->StartAngle() + 3) + dir) * (dt * copy->MoveSpeed());
        EXPECT_NEAR(glm::length(moved - want), 0, 1e-4f) << "circles 3 degrees and drifts along the cast";
    }
    // 3 degrees a step while no more than half a turn past the start, 1.5 from then on.
    for (int step = 2; step <= 70; ++step) {
        Skills().Update();
        const float turned = step <= 61 ? 3.0f * step : 183 + 1.5f * static_cast<float>(step - 61);
        for (const auto& copy : copies)
            ASSERT_NEAR(copy->LastAngle() - copy->StartAngle(), turned, 1e-3f) << "step " << step;
    }
}

TEST_F(WindSkillTest, AStandingTornadoRisesWhereItWasAimedAndNeverMoves) {
    Own(Tornado);
    game::SkillStartValue start(Caster->Position(), {1, 0, 0}, 0.5f);
    auto aimed = Skills().StartHeroSkill(Caster, Tornado, start);
    ASSERT_TRUE(std::dynamic_pointer_cast<TornadoSkill>(aimed));
    const engine::Vec3 want = Caster->Position() + engine::Vec3(1, 0, 0) * (Row(Tornado).AttackDis * 0.5f);
    EXPECT_NEAR(glm::length(aimed->Position() - want), 0, 1e-4f);

    game::AttackConfig fast = Row(Tornado);
    fast.Speed = 5;
    auto tornado = OwnTornado(Tornado, fast, {0, 0, 1}, 1);
    EXPECT_EQ(tornado->MoveSpeed(), 0) << "only the cyclone's copies move";
    const engine::Vec3 at = tornado->Position();
    for (int i = 0; i < 10; ++i)
        Run(*tornado);
    EXPECT_EQ(tornado->Position(), at);
}

// Area, shrinking and the pull ---------------------------------------------------------------------------------

TEST_F(WindSkillTest, ATornadoInThunderShrinksInBurstsWithItsAreaUntilNothingIsLeft) {
    game::AttackConfig lasting = Row(Tornado);
    lasting.Durtion = 30;
    auto tornado = OwnTornado(Tornado, lasting, {0, 0, 1}, 0);
    tornado->CanAttackTagList.clear();  // no pull: the monster stays where it stands
    ASSERT_FLOAT_EQ(tornado->Size(), 2) << "the body's scale is the size";
    const engine::Vec3 centre = tornado->Position();
    const float reach = game::ConfigService::sharedInstance().Get<game::ColliderFindConfig>(Tornado)->Long;
    auto far = Spawn(Slime, centre + engine::Vec3(reach * 0.9f, 0, 0));  // in at size 2, out at size 1
    auto inArea = [&](const std::shared_ptr<game::MonsterAi>& monster) {
        for (const auto& handle : tornado->GetColliders())
            if (handle && &handle->Owner() == &*monster->GO) return true;
        return false;
    };
    EXPECT_TRUE(inArea(far));
    auto cloud = StandIn(10013, centre);
    Run(*tornado);
    EXPECT_FLOAT_EQ(tornado->NextSmallTime(), 1) << "the meeting starts a burst";
    EXPECT_FALSE(tornado->IsCombineOther) << "thunder does not combine with it";
    // Each burst re-arms at the next meeting once it is over, so it shrinks by 0.25 a second throughout.
    for (int i = 0; i < 4 * 30; ++i)
        Run(*tornado);
    EXPECT_NEAR(tornado->Size(), 1, 0.05f);
    EXPECT_FALSE(inArea(far)) << "the area shrank with the body";
    int frames = 4 * 30;
    while (!tornado->IsRecycle && frames < 12 * 30) {
        Run(*tornado);
        ++frames;
    }
    EXPECT_TRUE(tornado->IsRecycle);
    EXPECT_NEAR(frames / 30.0f, 8, 0.5f) << "it ends once its size goes below 0, long before its duration";
    EXPECT_FALSE(cloud->IsCombineOther) << "the cloud is untouched";
}

TEST_F(WindSkillTest, ARoleThatDodgesTheStrikeIsPulledTowardTheCentreAllTheSame) {
    Own(Tornado);
    game::SkillStartValue start(Caster->Position(), {0, 0, 1}, 0.5f);
    auto tornado = std::dynamic_pointer_cast<TornadoSkill>(Skills().StartHeroSkill(Caster, Tornado, start));
    const engine::Vec3 centre = tornado->Position();
    const engine::Vec3 spot = centre + engine::Vec3(3, 0, 1);
    auto slime = Spawn(Slime, spot);
    slime->Dodge = game::Attribute(1e9f);  // as agile as can be: half of all strikes miss
    const engine::Vec3 offset = game::MathHelper::ToNoY(centre - spot);
    bool dodged = false;
    for (int strike = 0; strike < 40 && !dodged; ++strike) {
        slime->Transform->SetPosition(spot);
        slime->Rigidbody->SetVelocity(engine::Vec3(0));
        const float hp = slime->HP.CurrentVal;
        tornado->Interval = -1;  // the interval is over: the next step strikes again
        Skills().Update();
        ASSERT_EQ(tornado->HitOnceIndentify, std::vector<int>{slime->Identify});
        dodged = slime->HP.CurrentVal == hp;
        if (dodged) {
            const engine::Vec3 pull = game::MathHelper::ToNoY(slime->Rigidbody->Velocity());
            EXPECT_NEAR(glm::length(pull - offset * Row(Tornado).HitForce), 0, 1e-3f)
                << "pulled by the unnormalised way to the centre times the row's force";
        }
    }
    EXPECT_TRUE(dodged);
}

// Reactions -------------------------------------------------------------------------------------------------------

struct Reaction {
    int Other;
    bool Combines;
    bool Recycles;
    bool Shrinks;
    bool ShootsIce;
    int GainedElement;  ///< 0: the damage lists stay as they were
};

void PrintTo(const Reaction& r, std::ostream* out) {
    *out << "meets " << r.Other;
}

class TornadoReactionTest : public WindSkillTest, public ::testing::WithParamInterface<Reaction> {};

TEST_P(TornadoReactionTest, ATornadoReactsToTheSkillItMeets) {
    const Reaction& r = GetParam();
    Own(Tornado);
    game::SkillStartValue start(Caster->Position(), {0, 0, 1}, 0);
    auto tornado = std::dynamic_pointer_cast<TornadoSkill>(Skills().StartHeroSkill(Caster, Tornado, start));
    const auto types = tornado->HurtTypes;
    const auto hurts = tornado->Hurts;
    auto other = Other(r.Other);
    EXPECT_EQ(Look(*tornado), 1005) << "its own look at the start";
    tornado->HitOtherSkill(*other);
    EXPECT_EQ(Look(*tornado), r.GainedElement == 0 ? 1005 : r.GainedElement) << "the model has that look";
    EXPECT_EQ(tornado->IsCombineOther, r.Combines);
    EXPECT_EQ(tornado->IsRecycle, r.Recycles);
    EXPECT_EQ(tornado->NextSmallTime() > 0, r.Shrinks);
    EXPECT_EQ(tornado->IsShootIce(), r.ShootsIce);
    if (r.ShootsIce) {
        EXPECT_FLOAT_EQ(tornado->ShootTime(), Row(100533).Interval) << "one interval to the first";
    }
    if (r.GainedElement == 0) {
        EXPECT_EQ(tornado->HurtTypes, types);
        EXPECT_EQ(tornado->Hurts, hurts);
    } else {
        EXPECT_EQ(tornado->HurtTypes, (std::vector<int>{1005, r.GainedElement}));
        ASSERT_EQ(tornado->Hurts.size(), 2u);
        EXPECT_EQ(tornado->Hurts[0], hurts[0]);
        EXPECT_FLOAT_EQ(tornado->Hurts[1], game::ElementLevelDataCategory::GetSkillCombineHurtData(
                                               other->HurtConfig->ElementType, r.Other, 1));
    }
    EXPECT_FALSE(other->IsCombineOther) << "the other side decides for itself";
}

INSTANTIATE_TEST_SUITE_P(Pairs, TornadoReactionTest,
                         ::testing::Values(Reaction{10012, false, false, true, false, 0},
                                           Reaction{10013, false, false, true, false, 0},
                                           Reaction{10022, true, false, false, false, 1002},
                                           Reaction{10023, true, false, false, true, 1002},
                                           Reaction{10032, true, false, false, false, 1003},
                                           Reaction{10033, true, false, false, false, 1003},
                                           Reaction{10021, false, false, false, false, 0},
                                           Reaction{10041, false, false, false, false, 0},
                                           Reaction{10052, false, false, false, false, 0}));

class BladeReactionTest : public WindSkillTest, public ::testing::WithParamInterface<Reaction> {};

TEST_P(BladeReactionTest, ABladeReactsToTheSkillItMeets) {
    const Reaction& r = GetParam();
    Own(Blade);
    game::SkillStartValue start(Caster->Position(), {0, 0, 1}, 1);
    auto blade = Skills().StartHeroSkill(Caster, Blade, start);
    ASSERT_TRUE(std::dynamic_pointer_cast<game::WindBlade>(blade));
    const auto types = blade->HurtTypes;
    auto other = Other(r.Other);
    EXPECT_EQ(Look(*blade), 1005) << "its own look at the start";
    blade->HitOtherSkill(*other);
    EXPECT_EQ(Look(*blade), r.GainedElement == 0 ? 1005 : r.GainedElement) << "the model has that look";
    EXPECT_EQ(blade->IsCombineOther, r.Combines);
    EXPECT_EQ(blade->IsRecycle, r.Recycles);
    if (r.GainedElement == 0) {
        EXPECT_EQ(blade->HurtTypes, types);
    } else {
        EXPECT_EQ(blade->HurtTypes, (std::vector<int>{1005, r.GainedElement}));
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, BladeReactionTest,
                         ::testing::Values(Reaction{10012, true, true, false, false, 0},
                                           Reaction{10013, true, true, false, false, 0},
                                           Reaction{10032, true, false, false, false, 1003},
                                           Reaction{10033, false, false, false, false, 0},
                                           Reaction{10022, false, false, false, false, 0},
                                           Reaction{10023, false, false, false, false, 0}));

TEST_F(WindSkillTest, ABladeCrossingAThunderBallIsUsedUpAndTheBallGoesOn) {
    Own(Blade);
    auto ball = StandIn(10012, Caster->Position() + engine::Vec3(0, 0, 6));
    const auto hurts = ball->Hurts;
    game::SkillStartValue start(Caster->Position(), {0, 0, 1}, 1);
    auto blade = Skills().StartHeroSkill(Caster, Blade, start);
    int frames = 0;
    while (Listed(blade) && frames < 60) {
        Step();
        ++frames;
    }
    EXPECT_FALSE(Listed(blade));
    EXPECT_LT(frames, 15) << "ended where it met the ball, not at the end of its flight";
    EXPECT_FALSE(blade->GO) << "its model went back to its pool";
    EXPECT_TRUE(Listed(ball));
    EXPECT_FALSE(ball->IsCombineOther);
    EXPECT_EQ(ball->Hurts, hurts);
}

TEST_F(WindSkillTest, AShrunkTornadosModelGoesBackToItsPoolAtFullSize) {
    Own(Tornado);
    game::SkillStartValue start(Caster->Position(), {0, 0, 1}, 0);
    auto first = std::dynamic_pointer_cast<TornadoSkill>(Skills().StartHeroSkill(Caster, Tornado, start));
    engine::GameObject* model = &*first->GO;
    StandIn(10013, first->Position());
    while (Listed(first))
        Step();
    const auto next = std::dynamic_pointer_cast<TornadoSkill>(Skills().StartHeroSkill(Caster, Tornado, start));
    ASSERT_EQ(&*next->GO, model) << "the same pooled model";
    EXPECT_FLOAT_EQ(next->Size(), 2);
}

// The freezing field's ice lances ----------------------------------------------------------------------------

class FrozenTornadoTest : public WindSkillTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FrozenTornadoTest, AfterTheFreezingFieldATornadoShootsTheLancesThePlayerOwns) {
    const bool ownsLance = GetParam();
    constexpr int Lance = 10021;
    Skills().SetClass(Lance, [] { return std::make_shared<StandInLance>(); });
    if (ownsLance) Own(Lance, 2);
    game::AttackConfig lasting = Row(Tornado);
    lasting.Durtion = 30;
    auto tornado = OwnTornado(Tornado, lasting, {0, 0, 1}, 0.5f);
    auto field = StandIn(10023, tornado->Position());
    Run(*tornado);
    EXPECT_TRUE(tornado->IsShootIce()) << "the look and the damage change with or without a lance";
    EXPECT_EQ(tornado->HurtTypes, (std::vector<int>{1005, 1002}));
    const float interval = Row(100533).Interval;
    // The count restarts from a whole interval at each lance, so a lance comes every interval rounded up
    // to whole frames.
    const int perLance = static_cast<int>(std::ceil(interval * 30 - 1e-3f));
    const int frames = 4 * (perLance + 1);
    std::vector<int> madeAt;
    for (int i = 1; i <= frames; ++i) {
        const size_t before = StandInLance::Made.size();
        Run(*tornado);
        if (StandInLance::Made.size() > before) madeAt.push_back(i);
    }
    if (!ownsLance) {
        EXPECT_TRUE(madeAt.empty());
        return;
    }
    ASSERT_GE(madeAt.size(), 4u) << "one lance an interval, the first one interval after the meeting";
    ASSERT_LE(madeAt.size(), 5u);
    for (size_t i = 0; i < madeAt.size(); ++i) {
        const int gap = madeAt[i] - (i == 0 ? 0 : madeAt[i - 1]);
        EXPECT_GE(gap, perLance) << "lance " << i;
        EXPECT_LE(gap, perLance + 1) << "lance " << i;
    }
    const auto& flight = Row(100511);
    for (const auto& lance : StandInLance::Made) {
        EXPECT_EQ(lance->AttackConfig, &flight) << "it flies by the tornado's lance row";
        EXPECT_EQ(lance->SkillId, Lance);
        EXPECT_EQ(lance->SkillLevel, 2) << "at the saved level";
        EXPECT_NEAR(glm::length(game::MathHelper::ToNoY(lance->Start.StartPos - tornado->Position())), 0, 1e-4f);
        EXPECT_NEAR(glm::length(lance->Start.Dir), 1, 1e-4f);
        EXPECT_EQ(lance->Start.Dir.y, 0);
        EXPECT_EQ(lance->Start.Dis, 0);
    }
    // The newest lance has been stepped once by the live list since it was made; each step moves it on by
    // the lance row's speed.
    const auto& newest = StandInLance::Made.back();
    const engine::Vec3 at = newest->Position();
    ASSERT_TRUE(Listed(newest)) << newest->IsHit << " " << at.y << " " << newest->IsRecycle;
    Skills().Update();
    EXPECT_NEAR(glm::length(newest->Position() - at), flight.Speed * engine::Time::DeltaTime(), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Record, FrozenTornadoTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "OwnsTheLance" : "NeverLearntIt"; });

}  // namespace
