// The thunder skills on the real engine layer with the cooked tables and the LeiSkill bundle: the bolt
// strikes its caster's target wherever it stands and leaves its model to its ray, a lock-on cast without a
// live target is refused, the ball rolls at its own speed and answers the fire skills (shrinking in a wall,
// sapped by a fire ball at most every half second, put out by a phoenix), and the cloud strikes one random
// role an interval, sways over a hero standing still and bursts when a phoenix meets it.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/actors/ControlState.h"
#include "game/battle/BattleServices.h"
#include "game/battle/HeroSkillServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/combat/HeroSkill.h"
#include "game/combat/skills/RayBase.h"
#include "game/combat/skills/thunder/ThunderBallSkill.h"
#include "game/combat/skills/thunder/ThunderCloudSkill.h"
#include "game/combat/skills/thunder/ThunderboltSkill.h"
#include "game/config/AttackTables.h"
#include "game/config/ConfigService.h"
#include "game/config/SkillTables.h"
#include "game/frame/EventServices.h"
#include "game/frame/MathHelper.h"
#include "game/frame/assets/ObjectPoolHelper.h"
#include "tests/game/combat/SkillFixture.h"

namespace {

using game::HeroSkillServices;
using game::SkillAiBase;
using monstertest::TestHero;

constexpr int Thunderbolt = 10011;
constexpr int ThunderBall = 10012;
constexpr int ThunderCloud = 10013;
constexpr int FireBall = 10031;
constexpr int FireWall = 10032;
constexpr int Phoenix = 10033;
constexpr int Slime = 20001;

class ThunderSkillTest : public skilltest::SkillFixture {
protected:
    void SetUp() override {
        SkillFixture::SetUp();
        Resources->LoadBundle("LeiSkill");
        Heard = std::make_unique<skilltest::Shakes>();
    }
    void TearDown() override {
        Heard.reset();
        SkillFixture::TearDown();
    }

    template <typename T>
    static std::vector<std::shared_ptr<T>> LiveOf() {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& skill : Live())
            if (auto kind = std::dynamic_pointer_cast<T>(skill)) found.push_back(kind);
        return found;
    }
    /// The hero of the fixture, casting at monsters.
    std::shared_ptr<TestHero> Caster(engine::Vec3 at) {
        PlaceHero(at);
        Hero->CanAttackTagList = {"Monster"};
        return Hero;
    }
    /// The player's slot of a skill at level 1.
    static std::shared_ptr<game::HeroSkill> Slot(int skillId) {
        game::PlayerDataServices::Instance().AddNewSkill(skillId, game::HeroSkillSaveData{skillId, 1, 1});
        return Skills().GetSkill(skillId);
    }
    /// A skill object of a thunder kind, started as a cast piece at `at` facing `dir`.
    template <typename T>
    std::shared_ptr<T> Start(int skillId, engine::Vec3 at, engine::Vec3 dir = {0, 0, 1}) {
        game::SkillStartValue start(at, dir, 1);
        return std::dynamic_pointer_cast<T>(Skills().StartHeroSkill(Hero, skillId, skillId, 1, start));
    }
    /// Another element's skill as a plain object of its id, whose model carries the meeting collider.
    std::shared_ptr<SkillAiBase> Other(int skillId, engine::Vec3 at) {
        Skills().SetClass(skillId, [] { return std::make_shared<SkillAiBase>(); });
        game::SkillStartValue start(at, {0, 0, 1}, 1);
        auto other =
            Skills().StartHeroSkill(Hero, skillId, skillId, 1, start, "fxSporePool", "MonsterCommon");
        other->GO->SetTag("HeroSkill");
        other->GO->SetLayer(11);
        auto* body = other->GO->GetComponent<engine::SphereCollider>();
        if (body == nullptr) body = &other->GO->AddComponent<engine::SphereCollider>();
        body->SetRadius(0.8f);
        body->SetIsTrigger(true);
        return other;
    }
    /// Steps until the object has left the live list; answers the steps taken.
    static int StepsUntilGone(const std::shared_ptr<SkillAiBase>& skill, int most = 600) {
        int steps = 0;
        while (Listed(skill) && steps < most) {
            Step();
            ++steps;
        }
        return steps;
    }

    std::unique_ptr<skilltest::Shakes> Heard;  ///< the camera shakes heard since the set-up
};

// The thunderbolt ------------------------------------------------------------------------------------------

TEST_F(ThunderSkillTest, ABoltStrikesItsTargetFarOutsideAnyAreaInItsFirstStepAndLeavesItsModelToTheRay) {
    Frame();  // every step below counts a whole frame
    auto caster = Caster({20, 0, 20});
    auto target = Spawn(Slime, {60, 0, 70});
    caster->SetTarget(target, true);
    auto slot = Slot(Thunderbolt);
    ASSERT_TRUE(slot->StartSkill(caster, {20, 0, 20.2f}, 1, {0, 0, 1}));
    EXPECT_TRUE(slot->IsCDing);
    ASSERT_EQ(LiveOf<game::ThunderboltSkill>().size(), 1u);
    auto bolt = LiveOf<game::ThunderboltSkill>().front();
    auto rays = LiveOf<game::RayBase>();
    ASSERT_EQ(rays.size(), 1u);
    EXPECT_EQ(rays.front()->Model(), bolt->GO) << "the ray shows the bolt's own model";
    const float hp = target->HP.CurrentVal;

    Step();
    EXPECT_TRUE(bolt->IsHit);
    EXPECT_EQ(bolt->HitOnceIndentify, std::vector<int>{target->Identify});
    EXPECT_LT(target->HP.CurrentVal, hp);
    EXPECT_TRUE(target->ControlState->IsThunder()) << "the follow-up thunder mark came with the strike";
    const float lift = slot->HeroSkillConfig()->EffectHigh;
    // Where the target stood when the ray was stepped; the monster walks on in the frame.
    EXPECT_NEAR(glm::length(rays.front()->EndPoint() - (target->Position() + engine::Vec3(0, lift, 0))), 0,
                0.3f);
    const float afterStrike = target->HP.CurrentVal;

    const int steps = 1 + StepsUntilGone(bolt);
    EXPECT_NEAR(steps, bolt->AttackConfig->ForceTime * 30, 1) << "it lasts its start delay";
    EXPECT_EQ(target->HP.CurrentVal, afterStrike) << "struck once";
    EXPECT_TRUE(Live().empty()) << "the ray's shorter time ran out first";
    // Returned to its pool once, by the ray: two takers get two different models.
    auto& pool = game::ObjectPoolHelper::Instance();
    auto first = Resources->GetObjFromBundlePool("Role_skill_thunder1", "LeiSkill", engine::Vec3(0));
    auto second = Resources->GetObjFromBundlePool("Role_skill_thunder1", "LeiSkill", engine::Vec3(0));
    EXPECT_NE(first, second);
    pool.Push(first);
    pool.Push(second);
}

TEST_F(ThunderSkillTest, ABoltWhoseTargetIsGoneBeforeItsFirstStepStrikesNothingAndStillEndsOnTime) {
    Frame();
    auto caster = Caster({20, 0, 20});
    auto target = Spawn(Slime, {30, 0, 30});
    auto bystander = Spawn(Slime, {20, 0, 22});
    caster->SetTarget(target, true);
    auto bolt = Start<game::ThunderboltSkill>(Thunderbolt, {20, 0, 20});
    ASSERT_TRUE(bolt);
    target->Recycle();
    const float hp = bystander->HP.CurrentVal;
    const int steps = StepsUntilGone(bolt);
    EXPECT_FALSE(bolt->IsHit);
    EXPECT_TRUE(bolt->HitOnceIndentify.empty());
    EXPECT_EQ(bystander->HP.CurrentVal, hp) << "a bolt has no area: nothing else is struck";
    EXPECT_NEAR(steps, bolt->AttackConfig->ForceTime * 30, 1);
}

TEST_F(ThunderSkillTest, ALockOnCastWithoutALiveTargetMakesNothingAndDoesNotCool) {
    auto caster = Caster({20, 0, 20});
    auto slot = Slot(Thunderbolt);
    auto dead = Spawn(Slime, {30, 0, 30});
    for (const bool withDeadTarget : {false, true}) {
        if (withDeadTarget) {
            caster->SetTarget(dead, true);
            dead->Recycle();
        }
        EXPECT_FALSE(slot->StartSkill(caster, {20, 0, 20}, 1, {0, 0, 1})) << withDeadTarget;
        EXPECT_TRUE(Live().empty());
        EXPECT_FALSE(slot->IsCDing);
    }
    // A skill that aims at a point casts without any target.
    auto ball = Slot(ThunderBall);
    caster->SetTarget(nullptr, true);
    EXPECT_TRUE(ball->StartSkill(caster, {20, 0, 20}, 1, {0, 0, 1}));
    EXPECT_TRUE(ball->IsCDing);
}

// The thunder ball -----------------------------------------------------------------------------------------

TEST_F(ThunderSkillTest, ABallRollsAtItsOwnSpeedWhateverTheBattleSpeedAndStrikesWhatItPasses) {
    Frame();
    Caster({20, 0, 20});
    auto monster = Spawn(Slime, {26, 0, 28});  // on the ball's way, 10 units out
    const float hp = monster->HP.CurrentVal;
    game::BattleServices::BATTLESCALE = 2;
    auto ball = Start<game::ThunderBallSkill>(ThunderBall, {20, 0, 20}, {0.6f, 0, 0.8f});
    ASSERT_TRUE(ball);
    const float high =
        game::ConfigService::sharedInstance().Get<game::HeroSkillConfig>(ThunderBall)->EffectHigh;
    EXPECT_NEAR(ball->Position().y, high, 1e-4f) << "raised to its effect height";
    Steps(30);
    const float speed = ball->AttackConfig->Speed;
    EXPECT_NEAR(ball->Position().x, 20 + 0.6f * speed, 1e-2f);
    EXPECT_NEAR(ball->Position().z, 20 + 0.8f * speed, 1e-2f);
    Steps(30);
    EXPECT_LT(monster->HP.CurrentVal, hp) << "passed over the monster on its way";
}

TEST_F(ThunderSkillTest, ABallShrinksForASecondFromEachWallMeetingAndVanishesAtNothing) {
    Frame();
    Caster({20, 0, 20});
    auto ball = Start<game::ThunderBallSkill>(ThunderBall, {20, 0, 20});
    auto wall = Other(FireWall, {20, 0, 20});
    // The wall rides along under the ball for 1.5 s, then stays behind.
    for (int i = 0; i < 45; ++i) {
        wall->Transform->SetPosition(game::MathHelper::ToNoY(ball->Position()));
        Step();
    }
    const float inWall = ball->SizeScale();
    EXPECT_NEAR(inWall, 1 - 0.25f * (1.5f - 0.1f), 0.05f) << "shrinking from the first meeting on";
    wall->IsRecycle = true;  // the wall is gone
    Steps(35);
    const float after = ball->SizeScale();
    EXPECT_LT(after, inWall) << "the last meeting's second runs out";
    EXPECT_GT(after, inWall - 0.25f - 0.01f);
    Steps(10);
    EXPECT_EQ(ball->SizeScale(), after) << "no wall, no shrinking";

    // A ball already small shrinks away, and is gone.
    auto small = Start<game::ThunderBallSkill>(ThunderBall, {60, 0, 20});
    small->GO->GetTransform().Child(0).SetLocalScale(engine::Vec3(0.1f));
    auto wall2 = Other(FireWall, {60, 0, 20});
    int steps = 0;
    while (Listed(small) && steps < 60) {
        wall2->Transform->SetPosition(game::MathHelper::ToNoY(small->Position()));
        Step();
        ++steps;
    }
    EXPECT_FALSE(Listed(small));
    EXPECT_NEAR(steps, 3 + 0.1f / 0.25f * 30, 2) << "its start delay, then 0.4 s of shrinking";
}

TEST_F(ThunderSkillTest, FireBallsSapABallAtMostEveryHalfSecondAndAPhoenixPutsItOut) {
    Frame();
    Caster({20, 0, 20});
    auto ball = Start<game::ThunderBallSkill>(ThunderBall, {20, 0, 20});
    Steps(3);  // past its start delay
    const std::vector<float> full = ball->Hurts;
    ASSERT_FALSE(full.empty());
    auto sapped = [&](float times) {
        for (size_t i = 0; i < full.size(); ++i)
            EXPECT_NEAR(ball->Hurts[i], full[i] - 0.05f * times, 1e-5f) << times;
    };
    auto fireBallAt = [&](engine::Vec3 at) {
        auto fire = Other(FireBall, at);
        Step();
        fire->IsRecycle = true;  // it flew on
        Step();
    };
    fireBallAt(game::MathHelper::ToNoY(ball->Position()));
    sapped(1);
    Steps(5);  // a quarter of a second after the first one met it
    fireBallAt(game::MathHelper::ToNoY(ball->Position()));
    sapped(1);
    Steps(15);
    fireBallAt(game::MathHelper::ToNoY(ball->Position()));
    sapped(2);
    EXPECT_FALSE(ball->IsCombineOther) << "a fire ball does not stop its meetings";

    Other(Phoenix, game::MathHelper::ToNoY(ball->Position()));
    Step();
    EXPECT_TRUE(ball->IsCombineOther);
    EXPECT_FALSE(Listed(ball)) << "put out at once";
}

// The thunder cloud ----------------------------------------------------------------------------------------

TEST_F(ThunderSkillTest, ACloudStrikesOneRandomRoleUnderItInEachIntervalWithARay) {
    Frame();
    Caster({50, 0, 50});
    std::vector<std::shared_ptr<game::MonsterAi>> monsters;
    for (const engine::Vec3 at :
         {engine::Vec3{48, 0, 50}, engine::Vec3{52, 0, 51}, engine::Vec3{50, 0, 47.5f}})
        monsters.push_back(Spawn(Slime, at, 20));
    auto cloud = Start<game::ThunderCloudSkill>(ThunderCloud, {50, 0, 50});
    ASSERT_TRUE(cloud);
    ASSERT_FALSE(Heard->Lines.empty());
    EXPECT_EQ(Heard->Lines.back(), "shake 0 240") << "a small shake for its 8 s";
    const float high =
        game::ConfigService::sharedInstance().Get<game::HeroSkillConfig>(ThunderCloud)->EffectHigh;
    EXPECT_NEAR(cloud->Position().y, high, 1e-4f);

    Step();  // its first interval runs out within the start delay: nothing struck
    EXPECT_TRUE(cloud->HitOnceIndentify.empty());
    std::set<int> struck;
    for (int interval = 0; interval < 8; ++interval) {
        // To the step in which the interval runs out and re-arms: the struck list then holds that step's.
        int steps = 0;
        float before = 0;
        size_t rays = 0;
        do {
            before = cloud->Interval;
            rays = LiveOf<game::RayBase>().size();
            Step();
            ++steps;
            EXPECT_LE(cloud->HitOnceIndentify.size(), 1u);
        } while (cloud->Interval <= before && steps < 40);
        ASSERT_EQ(cloud->HitOnceIndentify.size(), 1u) << "interval " << interval;
        struck.insert(cloud->HitOnceIndentify.front());
        EXPECT_GE(LiveOf<game::RayBase>().size(), rays + 1) << "a ray down to the role";
    }
    EXPECT_GE(struck.size(), 2u) << "chosen anew each time";
}

TEST_F(ThunderSkillTest, ACloudOverAStillHeroCrossesToAndFroByOneStepAFrame) {
    Frame();
    Caster({50, 0, 50});
    auto cloud = Start<game::ThunderCloudSkill>(ThunderCloud, {52.05f, 0, 50});
    const float step = cloud->AttackConfig->Speed / 30;
    Steps(20);  // 2.05 units at a step of some 0.13 a frame
    float last = cloud->Position().x - 50;
    int crossings = 0;
    for (int i = 0; i < 20; ++i) {
        Step();
        const float now = cloud->Position().x - 50;
        EXPECT_LE(std::abs(now), step + 1e-4f);
        EXPECT_NE(now, 0) << "it never settles";
        crossings += (now > 0) != (last > 0) ? 1 : 0;
        last = now;
    }
    EXPECT_EQ(crossings, 20) << "from one side to the other every frame";
    const float high =
        game::ConfigService::sharedInstance().Get<game::HeroSkillConfig>(ThunderCloud)->EffectHigh;
    EXPECT_NEAR(cloud->Position().y, high, 1e-4f);
}

TEST_F(ThunderSkillTest, APhoenixMakesACloudBurstOverTheRolesUnderIt) {
    Frame();
    Caster({50, 0, 50});
    auto monster = Spawn(Slime, {51, 0, 50}, 20);
    auto cloud = Start<game::ThunderCloudSkill>(ThunderCloud, {50, 0, 50});
    Steps(12);  // past its start delay, before its first strike
    const float hp = monster->HP.CurrentVal;
    Heard->Lines.clear();
    Other(Phoenix, {50, 0, 51});
    Step();
    EXPECT_TRUE(cloud->IsCombineOther);
    EXPECT_FALSE(Listed(cloud)) << "its duration was cut to nothing";
    EXPECT_LT(monster->HP.CurrentVal, hp) << "struck by the burst";
    EXPECT_NE(std::find(Heard->Lines.begin(), Heard->Lines.end(), "shake 2 6"), Heard->Lines.end());
}

}  // namespace
