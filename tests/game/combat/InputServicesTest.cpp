// The input service: stick vectors on the screen become directions on the ground, the flick test, and the
// six input events with their arguments.

#include <gtest/gtest.h>

#include "game/combat/input/InputServices.h"
#include "tests/game/combat/CombatFixture.h"

using game::InputServices;

namespace {

void ExpectVec(engine::Vec3 actual, engine::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6f);
    EXPECT_NEAR(actual.y, expected.y, 1e-6f);
    EXPECT_NEAR(actual.z, expected.z, 1e-6f);
}

}  // namespace

TEST(InputServicesTest, StickVectorsBecomeGroundDirections) {
    auto& input = InputServices::Instance();
    input.SetInput({3, 4, 0}, 1);
    ExpectVec(input.MoveDirection, {0.6f, 0, -0.8f});
    EXPECT_EQ(input.MoveDistance, 1);
    input.SetInput({0, 0, 0}, 0);
    ExpectVec(input.MoveDirection, {0, 0, 0});
    EXPECT_EQ(input.MoveDistance, 0);

    input.SetSkillInput({0, -10, 0}, 0.25f);
    ExpectVec(input.SkillDirection, {0, 0, 1});
    EXPECT_EQ(input.SkillDistance, 0.25f);
    // A world direction is taken as it is, only made unit length.
    input.ForceSkillInput({0, 0, 5}, 0.5f);
    ExpectVec(input.SkillDirection, {0, 0, 1});
    EXPECT_EQ(input.SkillDistance, 0.5f);
    input.ForceSkillInput({0, 0, 0}, 0);
    ExpectVec(input.SkillDirection, {0, 0, 0});
}

// A flick is the squared displacement growing by more than the square of the flick distance between the
// move before and the latest one; the value replaced is kept as the last distance.
TEST(InputServicesTest, AFlickIsTheGrowthBetweenTwoMoves) {
    struct Case {
        float Before, After;
        bool Flick;
    };
    for (const Case& c : {Case{100, 800, true}, Case{100, 700, false}, Case{0, 625, false},
                          Case{0, 626, true}, Case{800, 100, false}}) {
        auto& input = InputServices::Instance();
        input.SetSqrAbsMoveDistance(c.Before);
        input.SetSqrAbsMoveDistance(c.After);
        EXPECT_EQ(input.LastDistance(), c.Before);
        EXPECT_EQ(input.sqrAbsMoveDistance(), c.After);
        EXPECT_EQ(input.SetRemote2Dodge(25), c.Flick) << c.Before << " to " << c.After;
    }
}

TEST(InputServicesTest, RaisesEachInputEventWithItsArgument) {
    combattest::InputEvents events;
    auto& input = InputServices::Instance();
    input.TouchBegin();
    input.ClickInput();
    input.SetInput({-2, 0, 0}, 1);
    input.SetIsDodge();
    EXPECT_EQ(input.MoveDistance, 0) << "a roll stops the walk";
    ExpectVec(input.MoveDirection, {-1, 0, 0});
    input.TouchEnd();
    input.TouchSkillBegin(2);
    input.TouchSkillEnd(false);
    input.TouchSkillEnd(true);
    EXPECT_EQ(events.Joined(), "begin, attack, roll -1.00 0.00 0.00, end, skill 2, cancel, cast");
}
