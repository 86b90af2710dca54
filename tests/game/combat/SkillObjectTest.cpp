// Skill objects on the real engine layer and the cooked content: the live list's index pass, casts from a
// hero's skill slot, strikes once per role up to HitNum and again each interval, follow-up hurts only after
// a landed strike, the thunder chain between marked monsters, the thunder ray between two moving roles, and
// a battle left with skills still live.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/actors/ControlState.h"
#include "game/battle/BattleServices.h"
#include "game/battle/HeroSkillServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/combat/HeroSkill.h"
#include "game/combat/attacks/AttackBase.h"
#include "game/combat/buffs/BuffKinds.h"
#include "game/combat/buffs/BurningBuff.h"
#include "game/combat/bullets/MonsterBullets.h"
#include "game/combat/skills/IntervalTimeSkill.h"
#include "game/combat/skills/RayBase.h"
#include "game/combat/skills/RaySkill.h"
#include "game/combat/skills/SkillMonoBase.h"
#include "game/config/AttackTables.h"
#include "game/config/ConfigService.h"
#include "game/config/SkillTables.h"
#include "game/frame/save/DataSaveHelper.h"
#include "tests/game/combat/SkillFixture.h"

namespace {

using game::HeroSkillServices;
using game::SkillAiBase;
using monstertest::TestHero;

constexpr int SporePool = 1000352;  // an interval pool: radius 2, HitNum 4, interval 1 s, 4 s
constexpr int Slime = 20001;

/// A kind that remembers which copy of a cast it was: the element kinds come with their own code, so a cast
/// test names this plain interval object for a skill id.
class CopyOfCast final : public game::IntervalTimeSkill {
public:
    // -1 stands for a copy that was never initialised; the indices of a cast start at 0.
    int Index = -1;
    // The base sets the object up first; the override only notes two of the arguments, so the copy
    // otherwise behaves as a plain interval object.
    void Init(const std::shared_ptr<game::RoleAiBase>& parent, int skillId, int skillLevel, int elementType,
              const game::AttackConfig& attackConfig, const std::string& modelName,
              const std::string& modelAb, const game::SkillStartValue& skillStartValue, int index) override {
        IntervalTimeSkill::Init(parent, skillId, skillLevel, elementType, attackConfig, modelName, modelAb,
                                skillStartValue, index);
        Index = index;
        EffectHigh = skillStartValue.EffectHigh;
    }
    float EffectHigh = -1;
};

// Runs on the fixture's world and live list, with two helpers: a pool cast by a monster, and
// heroes besides the fixture's own to be struck by it.
class SkillObjectTest : public skilltest::SkillFixture {
protected:
    /// A monster's pool set down at `at`.
    std::shared_ptr<SkillAiBase> Pool(const std::shared_ptr<game::RoleAiBase>& shooter, engine::Vec3 at) {
        game::SkillStartValue start(at, {0, 0, 1}, 0);
        return Skills().StartMonsterSkill(shooter, SporePool, 1, 1000, start, "MonsterCommon", "fxSporePool");
    }
    static std::shared_ptr<TestHero> MakeHero(engine::Vec3 at) {
        auto hero = std::make_shared<TestHero>();
        hero->Active(0);
        hero->PlaceAt(at);
        return hero;
    }
    /// Struck: a damage number or a dodge tip was shown.
    static size_t Struck(const TestHero& hero) { return hero.Numbers.size() + hero.Tips.size(); }
};

// The live list ---------------------------------------------------------------------------------------------

TEST_F(SkillObjectTest, APoolLeftByALandingLobIsSteppedInTheSamePass) {
    // The hero stands 10 away as the mushroom's target while the lob is launched, and is sent off
    // to the origin before the first pass.
    PlaceHero({50, 0, 60});
    auto mushroom = Spawn(20003, {50, 0, 50});
    mushroom->SetTarget(Hero, true);
    game::SkillStartValue start({50, 0, 50}, mushroom->Forward(), 0);
    auto lob =
        Skills().StartMonsterSkill(mushroom, 1000351, 1, 1000, start, "MonsterCommon", "fxM31003Bullet0");
    ASSERT_TRUE(lob);
    Hero->PlaceAt({0, 0, 0});
    // A frame runs only while the lob is still listed. The loop therefore stops right after the
    // pass in which the lob ended, and the pool it left has had no later pass that could have
    // stepped it. The count keeps a lob that never lands from hanging the test.
    for (int i = 0; i < 90 && Listed(lob); ++i) {
        Skills().Update();
        if (Listed(lob)) Frame();
    }
    ASSERT_FALSE(Listed(lob));
    ASSERT_EQ(Live().size(), 1u);
    auto pool = std::dynamic_pointer_cast<game::IntervalTimeSkill>(Live().front());
    ASSERT_TRUE(pool);
    // Durtion counts down from the configured value, so anything less means at least one step.
    EXPECT_LT(pool->Durtion, pool->AttackConfig->Durtion) << "the pass that made it stepped it";
}

TEST_F(SkillObjectTest, NeighboursEndingInOnePassAreAllRecycledInIt) {
    // The pools sit side by side in the list and run out together. A pass that removed entry 0 and
    // then went on to index 1 would skip the second pool, which had moved into place 0, and leave
    // it for the next pass; the size check inside the loop would see that.
    auto goblin = Spawn(Slime);
    std::vector<std::shared_ptr<SkillAiBase>> pools;
    for (int i = 0; i < 3; ++i)
        pools.push_back(Pool(goblin, {20.0f + 5 * i, 0, 20}));
    const float lasts = pools.front()->AttackConfig->Durtion;
    int passes = 0;
    while (!Live().empty() && passes < 300) {
        Step();
        ++passes;
        if (!Live().empty()) {
            EXPECT_EQ(Live().size(), 3u) << "they end together, in one pass";
        }
    }
    EXPECT_TRUE(Live().empty());
    // At 30 passes a second, 4 s come to about 120.
    EXPECT_NEAR(passes, lasts * 30, 2);
    for (const auto& pool : pools)
        EXPECT_FALSE(pool->GO) << "its model went back to its pool";
}

// Casts from a slot -----------------------------------------------------------------------------------------

TEST_F(SkillObjectTest, ACastOfSeveralMakesEachCopyFromOneRecordAndStartsTheCooldownOnce) {
    constexpr int Cyclone = 10053;  // three objects a cast
    Resources->LoadBundle("WingSkill");
    // Binds a kind to the skill id. This has to come before the cast, which makes its objects from
    // the bound kind.
    Skills().SetClass(Cyclone, [] { return std::make_shared<CopyOfCast>(); });
    game::PlayerDataServices::Instance().AddNewSkill(Cyclone, game::HeroSkillSaveData{Cyclone, 1, 2});
    auto slot = Skills().GetSkill(Cyclone);
    ASSERT_TRUE(slot);
    // The battle's own bonus, kept in the slot and not in the saved record.
    slot->TempLevel = 1;
    auto hero = MakeHero({50, 0, 50});
    slot->StartSkill(hero, {50, 0, 51}, 0.5f, {0, 0, 1});

    const auto* row = slot->HeroSkillConfig();
    // Count and height are compared with the config row, so the test follows the content when it
    // changes.
    ASSERT_EQ(Live().size(), static_cast<size_t>(row->Num));
    for (size_t i = 0; i < Live().size(); ++i) {
        auto copy = std::dynamic_pointer_cast<CopyOfCast>(Live()[i]);
        ASSERT_TRUE(copy);
        // The live list holds the copies in the order of their index.
        EXPECT_EQ(copy->Index, static_cast<int>(i));
        EXPECT_EQ(copy->SkillLevel, 3) << "saved level 2 and the battle's 1";
        EXPECT_EQ(copy->SkillId, Cyclone);
        EXPECT_EQ(copy->EffectHigh, row->EffectHigh);
        EXPECT_EQ(copy->Parent, hero);
    }
    EXPECT_TRUE(slot->IsCDing);
    // The time counts down from MaxCDTime, so equal values mean that none of it has run yet.
    EXPECT_EQ(slot->CurrentCDTime, slot->MaxCDTime) << "the cooldown starts, not runs, at the cast";

    // Empties the live list, so that the size check at the end counts the next cast alone.
    Skills().RecycleAll();
    game::SkillStartValue start({50, 0, 51}, {0, 0, 1}, 0.5f);
    // This call goes past the slot: it reads the saved record, makes a single object whatever the
    // row's count is, and knows nothing of TempLevel.
    auto fromRecord = Skills().StartHeroSkill(hero, Cyclone, start);
    ASSERT_TRUE(fromRecord);
    EXPECT_EQ(fromRecord->SkillLevel, 2) << "the record's level, without the battle's bonus";
    EXPECT_EQ(Live().size(), 1u);
}

TEST_F(SkillObjectTest, ASkillWithoutAKindMakesNothingAndDoesNotCool) {
    constexpr int Tornado = 10052;
    // The record alone gives a slot. No kind is bound to the id, so the cast has nothing to make
    // and must not cost the player a cooldown.
    game::PlayerDataServices::Instance().AddNewSkill(Tornado, game::HeroSkillSaveData{Tornado, 1, 1});
    auto slot = Skills().GetSkill(Tornado);
    ASSERT_TRUE(slot);
    slot->StartSkill(MakeHero({50, 0, 50}), {50, 0, 50}, 1, {0, 0, 1});
    EXPECT_TRUE(Live().empty());
    EXPECT_FALSE(slot->IsCDing);
    game::SkillStartValue start;
    // A start that cannot be carried out returns null, for heroes and monsters alike, so callers
    // have to test the result.
    EXPECT_FALSE(Skills().StartHeroSkill(Hero, 99999, start)) << "no saved record";
    EXPECT_FALSE(Skills().StartMonsterSkill(Hero, 99999, 1, 1000, start, "MonsterCommon", "fxSporePool"));
}

TEST_F(SkillObjectTest, TheCooldownRunsInEngineTime) {
    game::PlayerDataServices::Instance().AddNewSkill(10011, game::HeroSkillSaveData{10011, 1, 1});
    auto slot = Skills().GetSkill(10011);
    ASSERT_TRUE(slot);
    // Set by hand, so the frame counts below do not depend on the skill's config.
    slot->MaxCDTime = slot->CurrentCDTime = 5;
    slot->IsCDing = true;
    engine::Time::SetTimeScale(0);
    // Two seconds' worth of frames, which would bring the time down to 3 if it ran.
    for (int i = 0; i < 60; ++i) {
        Frame();
        slot->Update();
    }
    EXPECT_EQ(slot->CurrentCDTime, 5) << "the pause window's time scale stops it";
    engine::Time::SetTimeScale(1);
    game::BattleServices::BATTLESCALE = 2;  // the battle speed does not hurry it
    int frames = 0;
    while (slot->IsCDing && frames < 400) {
        Frame();
        slot->Update();
        ++frames;
    }
    // 5 s at 30 frames a second. Had the battle speed counted, it would have taken 75.
    EXPECT_NEAR(frames, 150, 1);
    // Once it has run out, the time is set back to full, ready for the next cast.
    EXPECT_EQ(slot->CurrentCDTime, 5);
}

// Strikes ---------------------------------------------------------------------------------------------------

TEST_F(SkillObjectTest, ARoleIsStruckOnceThoughTwoOfItsCollidersAreInTheArea) {
    auto goblin = Spawn(Slime);
    auto twoBodies = MakeHero({20, 0, 20});
    // A second collider for the same hero, as a child with a player's tag and layer. It sits half
    // a unit from the middle of the pool, whose radius is 2, so the area query meets this hero
    // twice.
    engine::GameObject& shield = engine::Runtime::Get().CreateObject("Shield");
    shield.SetTag("Player");
    shield.SetLayer(9);
    shield.GetTransform().SetParent(&twoBodies->GO->GetTransform(), false);
    shield.GetTransform().SetLocalPosition({0.5f, 1, 0});
    shield.AddComponent<engine::SphereCollider>().SetRadius(0.4f);
    // 1.5 from the middle, still within the radius.
    auto other = MakeHero({21.5f, 0, 20});
    auto pool = Pool(goblin, {20, 0, 20});
    Step();
    EXPECT_EQ(Struck(*twoBodies), 1u);
    EXPECT_EQ(Struck(*other), 1u);
    // The list holds role ids, not colliders: two entries for three colliders. This is what keeps
    // the first hero from being struck twice.
    EXPECT_EQ(pool->HitOnceIndentify.size(), 2u);
    EXPECT_TRUE(pool->IsHit);
}

// A battle speed and the frames that the pool's interval of 1 s takes at it: 30 at normal speed,
// 15 at double.
struct IntervalCase {
    float BattleScale;
    int FramesPerInterval;  ///< engine frames between two re-arms
};

// GoogleTest finds this by its name and shows the case in words instead of raw bytes.
void PrintTo(const IntervalCase& c, std::ostream* out) {
    *out << "battle speed " << c.BattleScale;
}

// SkillObjectTest already derives from Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SkillIntervalTest : public SkillObjectTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(SkillIntervalTest, APoolStrikesItsFirstHitNumRolesAgainInEveryInterval) {
    // Set before the pool is made, so that its whole life runs at this speed. TearDown puts it
    // back to 1.
    game::BattleServices::BATTLESCALE = GetParam().BattleScale;
    auto goblin = Spawn(Slime);
    std::vector<std::shared_ptr<TestHero>> heroes;
    // On a ring around the pool, apart enough that the bodies do not push each other away.
    for (int i = 0; i < 5; ++i) {
        // Five heroes 72 degrees apart on a ring of 1.2 stand about 1.4 from each other, all
        // within the radius of 2.
        const float angle = glm::radians(72.0f * static_cast<float>(i));
        heroes.push_back(MakeHero({20 + 1.2f * std::cos(angle), 0, 20 + 1.2f * std::sin(angle)}));
    }
    auto pool = Pool(goblin, {20, 0, 20});
    const int hitNum = pool->HurtConfig->HitNum;
    // With no more heroes than HitNum nobody could be spared, and the last check would prove
    // nothing.
    ASSERT_LT(hitNum, 5);
    auto total = [&] {
        size_t sum = 0;
        for (const auto& hero : heroes)
            sum += Struck(*hero);
        return sum;
    };
    Step();
    EXPECT_EQ(total(), static_cast<size_t>(hitNum)) << "the first step re-arms and strikes HitNum roles";
    // At normal speed this makes 29 steps in all, just short of the second strike, and the three
    // that follow make 32, just past it. The margin allows for a frame of rounding either way; at
    // double speed the counts are 14 and 17.
    Steps(GetParam().FramesPerInterval - 2);
    EXPECT_EQ(total(), static_cast<size_t>(hitNum)) << "nothing more within the interval";
    Steps(3);
    EXPECT_EQ(total(), static_cast<size_t>(2 * hitNum)) << "struck again once the interval ran out";
    size_t spared = 0;
    for (const auto& hero : heroes)
        spared += Struck(*hero) == 0 ? 1 : 0;
    // With HitNum 4, one hero is left out both times. Had the second strike picked afresh, the
    // spared one could have been struck then.
    EXPECT_EQ(spared, static_cast<size_t>(5 - hitNum)) << "the same roles, the first of the query";
}

INSTANTIATE_TEST_SUITE_P(BattleSpeeds, SkillIntervalTest,
                         ::testing::Values(IntervalCase{1, 30}, IntervalCase{2, 15}));

TEST_F(SkillObjectTest, FollowUpHurtsComeOnlyWithALandedStrike) {
    constexpr int FireBall = 10031;  // follow-up: the burn 100311, with flames
    Resources->LoadBundle("FireSkill");
    // The plain base is enough here: striking and the follow-up hurts are its work, not that of a
    // special kind.
    Skills().SetClass(FireBall, [] { return std::make_shared<SkillAiBase>(); });
    auto caster = MakeHero({40, 0, 40});
    // The tags a caster may strike; its skills look for monsters through this.
    caster->CanAttackTagList = {"Monster"};
    auto landed = Spawn(Slime, {50, 0, 50});
    // About 28 away from the first target, so each ball reaches only the monster it is set on.
    auto invincible = Spawn(Slime, {70, 0, 70});
    invincible->ControlState->AddState(game::ControlStateEnum::Invincible);
    // Taken before the casts, so the last check counts only the loops that they add.
    const size_t loops = game::ParticleService::Instance().LoopParticleCount();

    for (const auto& target : {landed, invincible}) {
        game::SkillStartValue start(target->Position(), {0, 0, 1}, 1);
        // The last two strings stand in the opposite order to those of StartMonsterSkill.
        auto ball =
            Skills().StartHeroSkill(caster, FireBall, FireBall, 1, start, "fxSporePool", "MonsterCommon");
        ASSERT_TRUE(ball);
        Skills().Update();
        // True for the invincible monster as well. IsHit and the struck list record that a role
        // was met, not that the strike landed, so they cannot decide about follow-ups.
        EXPECT_TRUE(ball->IsHit);
        EXPECT_EQ(ball->HitOnceIndentify, std::vector<int>{target->Identify});
    }
    auto burn = [](const game::RoleAiBase& role) { return role.BuffFactory->GetBuff<game::BurningBuff>(); };
    auto burning = burn(*landed);
    ASSERT_TRUE(burning) << "a landed strike brings the burn";
    ASSERT_TRUE(burning->Effect());
    EXPECT_EQ(burning->Effect()->GetTransform().Parent(), &*landed->Transform) << "flames ride the role";
    EXPECT_FALSE(burn(*invincible)) << "a strike that did not land brings nothing";
    // One loop for two casts: the burn that was refused must not have started its flames first.
    EXPECT_EQ(game::ParticleService::Instance().LoopParticleCount(), loops + 1)
        << "no flames left at the origin";
}

TEST_F(SkillObjectTest, TheThunderChainJumpsBetweenMarkedMonstersDepthFirstAndDrawsItsRays) {
    constexpr int Cloud = 10013;  // its follow-up is the thunder mark
    Resources->LoadBundle("LeiSkill");
    Skills().SetClass(Cloud, [] { return std::make_shared<SkillAiBase>(); });
    auto caster = MakeHero({10, 0, 10});
    caster->CanAttackTagList = {"Monster"};
    // The distances noted beside the monsters are squared: `near` is 10 from the struck one, and
    // `beyond` is 10 further on. A jump of 10 is within reach and one of 20 is not, so `beyond`
    // can be reached only by way of `near`, and `far`, 20 from its closest marked neighbour, not
    // at all.
    auto struck = Spawn(Slime, {50, 0, 50});
    auto near = Spawn(Slime, {60, 0, 50});      // 100 from the struck one
    auto beyond = Spawn(Slime, {70, 0, 50});    // 400 from the struck one, 100 from `near`
    auto far = Spawn(Slime, {50, 0, 70});       // 400 from all but `beyond` (500)
    auto unmarked = Spawn(Slime, {55, 0, 55});  // outside the cloud, within the chain's reach, unmarked
    // The chain jumps only to monsters that carry the mark, so the marks are set before the cloud
    // strikes.
    for (const auto& monster : {struck, near, beyond, far})
        monster->ControlState->AddDeState(game::DeControlStateEnum::Thunder);
    std::map<int, float> hp;
    // The struck monster is left out, since the cloud itself hurts it.
    for (const auto& monster : {near, beyond, far, unmarked})
        hp[monster->Identify] = monster->HP.CurrentVal;

    game::SkillStartValue start({50, 0, 50}, {0, 0, 1}, 1);
    auto cloud = Skills().StartHeroSkill(caster, Cloud, Cloud, 1, start, "fxSporePool", "MonsterCommon");
    ASSERT_TRUE(cloud);
    // Stops at the very step that struck, so that the chain's rays are looked at while they are
    // still live.
    for (int i = 0; i < 30 && cloud->HitOnceIndentify.empty(); ++i)
        Step();
    ASSERT_EQ(cloud->HitOnceIndentify, std::vector<int>{struck->Identify});
    // The order of the visits, starting with the struck monster. Each id appears once, though
    // `near` has the marked struck monster within reach again: the chain does not turn back.
    EXPECT_EQ(cloud->ThunderIdentify, (std::vector<int>{struck->Identify, near->Identify, beyond->Identify}));
    EXPECT_LT(near->HP.CurrentVal, hp[near->Identify]);
    EXPECT_LT(beyond->HP.CurrentVal, hp[beyond->Identify]) << "reached through `near`";
    EXPECT_EQ(far->HP.CurrentVal, hp[far->Identify]);
    EXPECT_EQ(unmarked->HP.CurrentVal, hp[unmarked->Identify]);
    std::vector<std::shared_ptr<game::RayBase>> rays;
    for (const auto& skill : Live())
        if (auto ray = std::dynamic_pointer_cast<game::RayBase>(skill)) rays.push_back(ray);
    // One ray for each jump, in the order of the jumps: 50 to 60, then 60 to 70. The cloud may
    // share the live list, hence the cast.
    ASSERT_EQ(rays.size(), 2u);
    EXPECT_NEAR(rays[0]->EndPoint().x, 60, 1e-3f);
    EXPECT_NEAR(rays[1]->StartPoint().x, 60, 1e-3f);
    EXPECT_NEAR(rays[1]->EndPoint().x, 70, 1e-3f);
}

TEST_F(SkillObjectTest, EndingASkillEarlyShortensItButNeverLengthensIt) {
    auto slime = Spawn(Slime);
    auto pool = std::dynamic_pointer_cast<game::IntervalTimeSkill>(Pool(slime, {20, 0, 20}));
    ASSERT_TRUE(pool);
    Step();
    // Nearly 4 s are left at this point, so the call cuts the time down.
    pool->EndSkill(0.5f);
    EXPECT_FLOAT_EQ(pool->Durtion, 0.5f);
    // Five steps leave 0.5 - 5/30, about 0.33 s. The second call asks for 0.5 again and must not
    // raise it.
    Steps(5);
    const float left = pool->Durtion;
    pool->EndSkill(0.5f);
    EXPECT_EQ(pool->Durtion, left) << "less than 0.5 s was left already";
    // Starts at 5 to count the steps already run since the first call; 0.5 s are 15 frames.
    int frames = 5;
    while (Listed(pool) && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_NEAR(frames, 15, 1) << "over half a second after it was ended";
}

TEST_F(SkillObjectTest, AnExplosionStrikesRolesStruckBeforeAtHalfAFactorUpToHitNum) {
    auto slime = Spawn(Slime);
    std::vector<std::shared_ptr<TestHero>> heroes;
    for (int i = 0; i < 5; ++i) {
        const float angle = glm::radians(72.0f * static_cast<float>(i));
        heroes.push_back(MakeHero({20 + 1.2f * std::cos(angle), 0, 20 + 1.2f * std::sin(angle)}));
    }
    auto pool = Pool(slime, {20, 0, 20});
    Step();
    // A copy, so it can be compared with the list as the explosion leaves it.
    const auto struck = pool->HitOnceIndentify;
    const int hitNum = pool->HurtConfig->HitNum;
    ASSERT_EQ(struck.size(), static_cast<size_t>(hitNum));
    // The first strike's numbers are dropped, so that only the explosion's are counted.
    for (const auto& hero : heroes)
        hero->Numbers.clear();
    // Called directly, with no step in between, so no interval can re-arm the pool and add strikes
    // of its own. The explosion passes over the struck list, which would otherwise spare these
    // roles, but keeps to HitNum.
    pool->BoomHurt();
    size_t total = 0;
    for (const auto& hero : heroes) {
        total += hero->Numbers.size();
        if (!hero->Numbers.empty()) {
            EXPECT_NE(std::find(struck.begin(), struck.end(), hero->Identify), struck.end())
                << "the same first roles";
        }
    }
    EXPECT_EQ(total, static_cast<size_t>(hitNum)) << "struck again, at most HitNum";
    EXPECT_EQ(pool->HitOnceIndentify, struck) << "the struck list is left as it was";
}

/// A kind that records every meeting, as (reacting object, other object).
class MeetingPool final : public game::IntervalTimeSkill {
public:
    // Shared by every object of the kind, so the order of meetings between different objects can
    // be seen. It has to be cleared by hand between passes.
    static inline std::vector<std::pair<int, int>> Meetings;
    // The base is not called, so a meeting is only noted and the pools stay uncombined.
    void HitOtherSkill(SkillAiBase& otherSkill) override {
        Meetings.emplace_back(Identify, otherSkill.Identify);
    }
};

TEST_F(SkillObjectTest, TwoOverlappingSkillsMeetFromBothSidesUntilOneHasCombined) {
    Skills().SetClass(SporePool, [] { return std::make_shared<MeetingPool>(); });
    auto slime = Spawn(Slime);
    auto a = Pool(slime, {20, 0, 20});
    // The centres are 0.5 apart and the bodies below have a radius of 0.5, so the two overlap.
    auto b = Pool(slime, {20.5f, 0, 20});
    for (const auto& skill : {a, b}) {
        // The tag, layer and trigger body that let one skill find another are put on the pools'
        // models by hand.
        skill->GO->SetTag("HeroSkill");
        skill->GO->SetLayer(11);
        auto& body = skill->GO->AddComponent<engine::SphereCollider>();
        body.SetRadius(0.5f);
        body.SetIsTrigger(true);
        // A query meets only a collider; this component on the model is the way from there to the
        // skill object.
        EXPECT_EQ(skill->GO->GetComponent<game::SkillMonoBase>()->Parent(), skill) << "the model leads back";
    }
    Skills().Update();
    using Meeting = std::pair<int, int>;
    // One pass gives four meetings. When `a` is checked it finds `b`, which reacts first, and then
    // `a` does; when `b` is checked the same happens with the sides swapped.
    const std::vector<Meeting> both{{b->Identify, a->Identify},
                                    {a->Identify, b->Identify},
                                    {a->Identify, b->Identify},
                                    {b->Identify, a->Identify}};
    EXPECT_EQ(MeetingPool::Meetings, both) << "in each check the other reacts first";
    MeetingPool::Meetings.clear();
    // Only `a` is marked, yet `b` must stay silent too: its own check finds `a` and passes it
    // over.
    a->IsCombineOther = true;
    Skills().Update();
    EXPECT_TRUE(MeetingPool::Meetings.empty()) << "a combined skill neither looks nor answers";
}

TEST_F(SkillObjectTest, AMergeRaisesTheFactorOfAnElementFoundAndAppendsTheOthers) {
    const auto& configs = game::ConfigService::sharedInstance();
    const auto& fire = *configs.Get<game::HurtConfig>(10031);       // [1003]
    const auto& wolfBite = *configs.Get<game::HurtConfig>(100009);  // [1000, 1002]
    // One merge: the hurt merged in, the element list and factors before it, and those expected
    // after it. The factor x comes from a table, so the expected factors are written as a fixed
    // part plus a number of x.
    struct Case {
        const game::HurtConfig& other;
        int otherSkillId;
        std::vector<int> types;
        std::vector<float> hurts;
        std::vector<int> mergedTypes;
        std::vector<float> mergedWithoutX;  ///< the merged factors less the combination factor x where added
        std::vector<float> xCount;          ///< how many x each merged factor gained
    };
    // In the first case 1003 is not in the list, so it is appended with x alone: 1.2 and x. In the
    // second 1002 is found and rises to 1.0 + x in its place, while 1000 is appended with x.
    const std::vector<Case> cases{
        {fire, 10031, {1004}, {1.2f}, {1004, 1003}, {1.2f, 0}, {0, 1}},
        {wolfBite, 10021, {1002}, {1.0f}, {1002, 1000}, {1.0f, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        const float x =
            game::ElementLevelDataCategory::GetSkillCombineHurtData(c.other.ElementType, c.otherSkillId, 2);
        // With x at 0, a merge that added nothing to the factors would pass as well.
        ASSERT_GT(x, 0);
        // Copies, because the merge changes both lists in place; they run in parallel, one factor
        // to each element.
        std::vector<int> types = c.types;
        std::vector<float> hurts = c.hurts;
        HeroSkillServices::GetHeroCombineHurt(c.other, c.otherSkillId, 2, types, hurts);
        EXPECT_EQ(types, c.mergedTypes);
        ASSERT_EQ(hurts.size(), c.mergedWithoutX.size());
        for (size_t i = 0; i < hurts.size(); ++i)
            EXPECT_FLOAT_EQ(hurts[i], c.mergedWithoutX[i] + c.xCount[i] * x) << "entry " << i;
    }
}

// Rays and the end of a battle ------------------------------------------------------------------------------

TEST_F(SkillObjectTest, AThunderRayFollowsTwoMovingRolesAndEndsWhenItsTimeRunsOut) {
    Resources->LoadBundle("LeiSkill");
    Frame();  // every step below counts a whole frame
    auto from = MakeHero({10, 0, 10});
    auto to = MakeHero({14, 0, 10});
    const engine::Vec3 lift(0, 1, 0);
    // The ray is given the two transforms with an offset for each, not fixed points, so it can
    // follow them.
    auto ray = Skills().ShowRay({}, from->Transform, lift, to->Transform, lift, 0.2f);
    ASSERT_TRUE(ray->Model());
    // Asks only that the name starts so, which leaves room for a suffix on the instance.
    EXPECT_EQ(ray->Model()->Name().rfind("Role_skill_thunder1", 0), 0u);
    for (int i = 0; i < 3; ++i) {
        // Both ends move before the step, in different directions, so a ray that kept its first
        // points would miss the checks at once.
        from->PlaceAt(from->Position() + engine::Vec3(0, 0, 1));
        to->PlaceAt(to->Position() + engine::Vec3(1, 0, 0));
        Step();
        EXPECT_NEAR(glm::length(ray->StartPoint() - (from->Position() + lift)), 0, 1e-4f);
        EXPECT_NEAR(glm::length(ray->EndPoint() - (to->Position() + lift)), 0, 1e-4f);
    }
    auto* line =
        ray->Model()->GetTransform().Find("LineEffect")->Owner().GetComponent<engine::LineRenderer>();
    ASSERT_EQ(line->Points.size(), 2u);
    // The drawn line gets the ray's own end point, not one worked out separately.
    EXPECT_EQ(line->Points[1], ray->EndPoint());
    const engine::Vec3 last = ray->EndPoint();
    to->Recycle();
    // Taken while the ray still has its model; the object stays in the pool afterwards, so it can
    // be asked about at the end.
    engine::GameObject& model = *ray->Model();
    Steps(2);
    EXPECT_EQ(ray->EndPoint(), last) << "a recycled end stays where it was";
    Steps(2);  // 7 frames of 1/30 s: the first in which less than nothing is left
    EXPECT_TRUE(Live().empty());
    EXPECT_FALSE(model.ActiveSelf()) << "the model went back to its pool";
}

TEST_F(SkillObjectTest, AWatchersBeamGrowsFromItsEyeToItsReachAndGoesBackWhenTheAttackEnds) {
    constexpr int Watcher = 20013;  // its one attack is a beam
    auto watcher = Spawn(Watcher, {50, 0, 40});
    // Chooses the attack; CurAttack is read after it.
    watcher->CheckAttack();
    auto beam = std::dynamic_pointer_cast<game::RayAttack>(watcher->CurAttack());
    ASSERT_TRUE(beam);
    watcher->PlayAttack();  // the attack clip fires the shot
    // The ray appears only when the clip reaches its shot, so the test waits for it, for at most 3
    // s.
    for (int i = 0; i < 90 && !beam->Ray(); ++i)
        Step();
    ASSERT_TRUE(beam->Ray());
    EXPECT_TRUE(Live().empty()) << "the beam row names no bullet, and its body stays with the attack";
    const float reach = beam->AttackConfig.AttackDis;
    const float perFrame = beam->AttackConfig.Speed / 30;
    auto length = [&] { return glm::length(beam->Ray()->EndPoint() - beam->Ray()->StartPoint()); };
    float last = length();
    // The beam starts with no length at all; its growth is counted from here.
    EXPECT_NEAR(last, 0, 1e-4f);
    for (int i = 0; i < 60 && beam->IsInUse; ++i) {
        Step();
        // The attack may end in the step above and give its ray back, so the length must not be
        // read after that.
        if (!beam->IsInUse) break;
        const float now = length();
        // Whether the beam grows depends on its length before the step, so the last growth may
        // carry it past the reach. With a reach of 10 and a growth of 3 it would measure 3, 6, 9,
        // 12 and then stay at 12.
        if (last < reach) {
            EXPECT_NEAR(now, last + perFrame, 0.05f) << "frame " << i;
        } else {
            EXPECT_NEAR(now, last, 1e-3f) << "at full length it only follows the eye";
        }
        last = now;
    }
    EXPECT_GE(last, reach);
    EXPECT_LT(last, reach + perFrame + 0.05f) << "at most one frame's growth beyond its reach";
    // Ending the attack clears Ray(), so the model is noted first.
    engine::GameObject& model = *beam->Ray()->Model();
    watcher->OnAttackEnd();
    EXPECT_FALSE(beam->Ray());
    EXPECT_FALSE(model.ActiveSelf()) << "the beam went back to its pool";
}

TEST_F(SkillObjectTest, AStrikingRayGrowsAlongItsCastersFacingThenEndsWithItsDuration) {
    constexpr int Beam = 100019;  // no kind of its own: a striking ray stands in for it here
    // Binds the ray kind to the id, so StartMonsterSkill gives back a RaySkill and the cast below
    // succeeds.
    Skills().SetClass(Beam, [] { return std::make_shared<game::RaySkill>(); });
    auto watcher = Spawn(20013, {50, 0, 40});
    game::SkillStartValue start(watcher->Position() + engine::Vec3(0, 2, 0), watcher->Forward(), 0);
    auto ray = std::dynamic_pointer_cast<game::RaySkill>(
        Skills().StartMonsterSkill(watcher, Beam, 1, 1000, start, "MonsterCommon", "fxM31012Bullet0"));
    ASSERT_TRUE(ray);
    const float reach = ray->AttackConfig->AttackDis;
    const float perFrame = ray->AttackConfig->Speed / 30;
    float last = 0;
    int frames = 0;
    while (Listed(ray) && frames < 200) {
        Step();
        ++frames;
        // A ray that ended in this step is not measured any more.
        if (!Listed(ray)) break;
        const float now = glm::length(ray->EndPoint() - ray->StartPoint());
        EXPECT_NEAR(now, last < reach ? last + perFrame : last, 0.05f) << "frame " << frames;
        // Two unit directions have a product of 1 only when they point the same way. The ray has
        // grown by one frame before it is first normalised, so its length is not zero.
        EXPECT_NEAR(glm::dot(glm::normalize(ray->EndPoint() - ray->StartPoint()), watcher->Forward()), 1,
                    1e-3f);
        last = now;
    }
    EXPECT_GE(last, reach);
    // The ray stays at full length until its time is up; reaching its limit does not end it.
    EXPECT_NEAR(frames, ray->AttackConfig->Durtion * 30, 2) << "it lasts its duration";
}

TEST_F(SkillObjectTest, LeavingABattleRecyclesEveryLiveSkill) {
    Resources->LoadBundle("LeiSkill");
    auto goblin = Spawn(Slime);
    auto pool = Pool(goblin, {20, 0, 20});
    auto from = MakeHero({10, 0, 10});
    // Neither the ray with its 5 s nor the pool with its 4 s can run out by itself here, as no
    // step comes before the recycling.
    auto ray = Skills().ShowRay({}, from->Transform, {}, goblin->Transform, {}, 5);
    // Recycling takes the models from their skills, so both are noted beforehand.
    engine::GameObject& poolModel = *pool->GO;
    engine::GameObject& rayModel = *ray->Model();
    // Called on the battle, not on the skill service, to show that leaving a battle reaches the
    // skills too.
    game::BattleServices::Instance().RecycleAll();
    EXPECT_TRUE(Live().empty());
    EXPECT_FALSE(poolModel.ActiveSelf());
    EXPECT_FALSE(rayModel.ActiveSelf());
    Step();  // nothing of it runs on at home
    EXPECT_TRUE(Live().empty());
}

TEST_F(SkillObjectTest, ABulletKeepsItsShooterButLandsNothingOnceTheShooterIsRecycled) {
    PlaceHero({50, 0, 16});
    // Watches the imp without keeping it alive. The block below drops the test's own reference,
    // which leaves the monster service and the bullet as holders.
    std::weak_ptr<game::MonsterAi> shooter;
    {
        auto imp = Spawn(20005, {50, 0, 10});
        shooter = imp;
        game::SkillStartValue start({50, 1, 10}, imp->Forward(), 0);
        ASSERT_TRUE(
            Skills().StartMonsterSkill(imp, 1000251, 1, 1003, start, "MonsterCommon", "fxM31005Bullet0"));
    }
    // The service lets the imp go while the bullet is still on its way, so the bullet is now the
    // last to hold it.
    game::MonsterServices::Instance().RecycleAll();
    EXPECT_FALSE(shooter.expired()) << "the bullet holds its shooter";
    const float full = Hero->HP.CurrentVal;
    // Up to 2 s for the 6 units to the hero.
    for (int i = 0; i < 60 && !Live().empty(); ++i)
        Step();
    EXPECT_TRUE(Live().empty()) << "it struck the hero and ended";
    // The bullet met the hero and took nothing, because its shooter had been recycled by then.
    EXPECT_EQ(Hero->HP.CurrentVal, full);
    EXPECT_TRUE(shooter.expired()) << "and let its shooter go";
}

}  // namespace
