// Monster shots on their real models: straight bullets fly their range and stop at a hero, lobbed ones arc
// onto the target and a spore lob leaves its pool, the delayed strike waits out its warning, and the ring
// widens on a copy of its hit area.

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/battle/HeroSkillServices.h"
#include "game/combat/bullets/MonsterBullets.h"
#include "game/config/AttackTables.h"
#include "game/config/ConfigService.h"
#include "tests/game/actors/MonsterFixture.h"

namespace {

using game::HeroSkillServices;
using monstertest::MonsterFixture;

// Shots are started directly through the skill service instead of waiting for a monster to choose
// an attack. The fixture's Step then drives them, 30 steps counting as one second, and the
// expected times and distances come from the same table rows the shots use.
class MonsterBulletTest : public MonsterFixture {
protected:
    /// A shot of row `attackId` from `monster`, leaving `from` along the monster's forward.
    std::shared_ptr<game::SkillAiBase> Shoot(const std::shared_ptr<game::MonsterAi>& monster, int attackId,
                                             const std::string& model, engine::Vec3 from) {
        game::SkillStartValue start;
        start.StartPos = from;
        start.Dir = monster->Forward();
        auto shot = HeroSkillServices::Instance().StartMonsterSkill(monster, attackId, 1, 0, start,
                                                                    "MonsterCommon", model);
        return shot;
    }
    // A shot counts as live while the service lists it. The test's own shared pointer outlasts
    // that, so a finished shot's position can still be read.
    static bool Listed(const std::shared_ptr<game::SkillAiBase>& shot) {
        const auto& shots = HeroSkillServices::Instance().SkillAiBases();
        return std::find(shots.begin(), shots.end(), shot) != shots.end();
    }
};

TEST_F(MonsterBulletTest, AStraightBulletFliesItsRangeThenEnds) {
    auto imp = Spawn(20005, {50, 0, 10});  // faces +z, down the tile
    auto bullet = Shoot(imp, 1000251, "fxM31005Bullet0", {50, 1, 10});
    ASSERT_TRUE(bullet);
    const float speed = bullet->AttackConfig->Speed;
    Steps(30);
    EXPECT_NEAR(bullet->Position().z, 10 + speed, 0.5f) << "one second at its speed";
    // The whole flight takes 30 * Range / speed steps and 30 are already done, so this stops 5
    // short of the end. At a speed of 10, say, that is 150 steps: 115 here make 145, and the 10
    // that follow pass the end.
    Steps(static_cast<int>(30 * (game::BulletSkill::Range / speed)) - 35);
    EXPECT_TRUE(Listed(bullet));
    Steps(10);
    EXPECT_FALSE(Listed(bullet)) << "gone after 50 units";
}

TEST_F(MonsterBulletTest, AStraightBulletStopsAtTheFirstHeroItHits) {
    PlaceHero({50, 0, 16});
    auto imp = Spawn(20005, {50, 0, 10});
    auto bullet = Shoot(imp, 1000251, "fxM31005Bullet0", {50, 1, 10});
    const float full = Hero->HP.CurrentVal;
    for (int i = 0; i < 60 && Listed(bullet); ++i)
        Step();
    EXPECT_FALSE(Listed(bullet));
    EXPECT_LT(Hero->HP.CurrentVal, full);
    EXPECT_LT(bullet->Position().z, 17.5f) << "it ended at the hero, not beyond";
}

TEST_F(MonsterBulletTest, ALobArcsOntoTheTargetAndASporeLobLeavesItsPool) {
    PlaceHero({50, 0, 60});
    auto mushroom = Spawn(20003, {50, 0, 50});
    mushroom->SetTarget(Hero, true);
    auto lob = std::dynamic_pointer_cast<game::ParabolaBulletSkill>(
        Shoot(mushroom, 1000351, "fxM31003Bullet0", {50, 0, 50}));
    ASSERT_TRUE(lob);
    const float speed = lob->AttackConfig->Speed;
    // The target is 10 units off, so 10 / speed is the flight time, and the expected upward speed
    // is 9 times that: at a speed of 10, one second and 9 units per second.
    EXPECT_NEAR(lob->Speed.y, 10 / speed * 20 * 0.45f, 1e-3f);
    Hero->PlaceAt({0, 0, 0});  // gone from the landing spot: the lob lands and leaves its pool
    float peak = 0;
    for (int i = 0; i < 90 && Listed(lob); ++i) {
        peak = std::max(peak, lob->Position().y);
        Step();
    }
    EXPECT_FALSE(Listed(lob));
    EXPECT_GT(peak, 1) << "it arced";
    const auto& shots = HeroSkillServices::Instance().SkillAiBases();
    // With the lob gone, its pool must be the only live skill; this also guards the front() calls
    // below.
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots.front()->SkillId, 1000352);
    // The hero left after the launch, yet the pool lies at z 60: the landing spot is fixed when
    // the lob starts.
    EXPECT_NEAR(shots.front()->Position().z, 60, 1.0f);
    const float lasts = shots.front()->AttackConfig->Durtion;
    Steps(static_cast<int>(lasts * 30) + 3);
    EXPECT_TRUE(HeroSkillServices::Instance().SkillAiBases().empty()) << "the pool dried up";
}

TEST_F(MonsterBulletTest, TheDelayedStrikeHarmsOnlyAfterItsWarning) {
    PlaceHero({50, 0, 55});
    auto warlord = Spawn(20008, {50, 0, 45});
    warlord->SetTarget(Hero, true);
    auto strike = Shoot(warlord, 1000381, "fxM31008Bullet1", {50, 0, 45});
    ASSERT_TRUE(strike);
    EXPECT_NEAR(strike->Position().z, 55, 1e-3f) << "at the hero's feet";
    EXPECT_FALSE(strike->GO->ActiveSelf());
    const float full = Hero->HP.CurrentVal;
    // Stops 3 steps before the warning runs out, and the next 6 end 3 steps after it. A ForceTime
    // of 1 second would give 27 and 33 steps.
    Steps(static_cast<int>(strike->AttackConfig->ForceTime * 30) - 3);
    EXPECT_EQ(Hero->HP.CurrentVal, full);
    Steps(6);
    EXPECT_TRUE(strike->GO->ActiveSelf());
    EXPECT_LT(Hero->HP.CurrentVal, full);
}

TEST_F(MonsterBulletTest, TheRingWidensOnItsOwnCopyOfTheArea) {
    auto golem = Spawn(20006);
    auto ring = std::dynamic_pointer_cast<game::RingBulletSkill>(
        Shoot(golem, 1000281, "fxM31006Bullet2", {50, 0, 50}));
    ASSERT_TRUE(ring);
    const auto* shared = game::ConfigService::sharedInstance().Get<game::ColliderFindConfig>(1000281);
    // Both numbers are copied before any step, so a ring that wrote to the table's row would show
    // up in the last check. Width follows the scale while Long minus Width stays put: a row of
    // Width 2 and Long 3 at scale 1.5 becomes 3 and 4.
    const float width = shared->Width;
    const float thickness = shared->Long - shared->Width;
    Steps(10);
    const float scale = ring->Transform->LocalScale().x;
    EXPECT_GT(scale, 1);
    EXPECT_NEAR(ring->Area().Width, width * scale, 1e-4f);
    EXPECT_NEAR(ring->Area().Long - ring->Area().Width, thickness, 1e-4f);
    EXPECT_EQ(shared->Width, width) << "the table's row is untouched";
}

}  // namespace
