// The buff kinds that need no role: the timers with their effect and end, the condition buffs and the
// gathered amount, on the buff list as the roles step it.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/combat/buffs/AddValueBuff.h"
#include "game/combat/buffs/BuffFactory.h"
#include "game/combat/buffs/ConditionBuffs.h"
#include "game/combat/buffs/TimerBuffs.h"

using namespace game;

namespace {

/// Counts a buff's effects and end actions.
struct Counts {
    int Effects = 0;
    int Ends = 0;
    // The returned action holds a pointer to this object, so the counter must outlive the buff's
    // last step and must not be moved meanwhile.
    BuffBase::Act Effect() {
        return [this] { ++Effects; };
    }
    BuffBase::Act End() {
        return [this] { ++Ends; };
    }
};

// One run of a timer that starts at 1: the state after Steps equal steps, then what one further
// step does.
struct TimerCase {
    const char* Name;
    float Step;
    int Steps;            ///< steps taken before the check
    float Left;           ///< the time left then
    int Effects;          ///< effects run by then
    bool EndsAtNextStep;  ///< whether the next list step ends it
};

// From 1, steps of 0.3 leave 0.1 after three and -0.2 after four, where the effect runs. Four
// steps of 0.25 are exact in binary and leave exactly 0, which runs no effect but still counts as
// over at the next step.
TEST(TimerBuffs, ATimersEffectComesOnlyPastZeroAndItEndsAtTheNextStep) {
    const std::vector<TimerCase> cases{
        {"steps of 0.3", 0.3f, 3, 0.1f, 0, false},
        {"fourth step past zero", 0.3f, 4, -0.2f, 1, true},
        {"landing on zero runs no effect", 0.25f, 4, 0, 0, true},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Counts counts;
        auto timer = std::make_shared<TimeBuff>(1, nullptr, counts.Effect(), counts.End());
        BuffFactory list(nullptr);
        list.AddBuff(timer);
        for (int i = 0; i < c.Steps; ++i)
            list.Update(c.Step);
        EXPECT_NEAR(timer->Duration(), c.Left, 1e-5f);
        EXPECT_EQ(counts.Effects, c.Effects);
        EXPECT_EQ(counts.Ends, 0);
        // The step that takes the time below zero only runs the effect. The first case goes from
        // 0.1 to -0.2 here and stays listed, while the other two start at or below zero and are
        // removed with one end action.
        list.Update(c.Step);
        EXPECT_EQ(list.Count(), c.EndsAtNextStep ? 0u : 1u);
        EXPECT_EQ(counts.Ends, c.EndsAtNextStep ? 1 : 0);
    }
}

// Unlike the plain timer above, an interval timer with exactly 0 left survives one more step.
TEST(TimerBuffs, IntervalTimersRunTheirFirstEffectAtOnceAndEndOnlyBelowZero) {
    Counts counts;
    auto roll = std::make_shared<IntervalTimeBuff>(0, 0.5f, nullptr, counts.Effect(), counts.End());
    BuffFactory list(nullptr);
    list.AddBuff(roll);
    for (int i = 0; i < 4; ++i)
        list.Update(0.125f);
    EXPECT_EQ(counts.Effects, 4) << "a period of 0 runs the effect every step";
    EXPECT_FLOAT_EQ(roll->Duration(), 0);
    list.Update(0.125f);
    EXPECT_EQ(list.Count(), 1u) << "0 left is not over yet";
    EXPECT_FLOAT_EQ(roll->Duration(), -0.125f);
    // This step finds -0.125 left and removes the buff. The fifth and sixth steps together add
    // just one effect, giving 5.
    list.Update(0.125f);
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(counts.Ends, 1);
    EXPECT_EQ(counts.Effects, 5);

    // A period of 1: the first step already runs it, then one a second, at most one a step.
    Counts every;
    auto ticking = std::make_shared<IntervalBuff>(1, nullptr, every.Effect(), nullptr);
    list.AddBuff(ticking);
    list.Update(0.1f);
    EXPECT_EQ(every.Effects, 1);
    EXPECT_FLOAT_EQ(ticking->DelayTime(), 0.1f);
    // Two and a half periods pass in this one step, yet it adds a single effect: missed periods
    // are not made up.
    list.Update(2.5f);
    EXPECT_EQ(every.Effects, 2);
    EXPECT_FALSE(ticking->IsEnd());
}

TEST(TimerBuffs, ConditionsEndBuffsAndSwitchTheirEffect) {
    bool over = false, on = false;
    std::vector<bool> changes;
    Counts counts;
    BuffFactory list(nullptr);
    // The first condition switches the effect, the second ends the buff.
    auto watch = std::make_shared<ConditionEffectBuff>([&] { return on; }, [&] { return over; }, nullptr,
                                                       nullptr, counts.End());
    watch->SetEffectChange([&](bool effect) { changes.push_back(effect); });
    auto pulse = std::make_shared<ConditionEffectBuffTimeBuff>([&] { return on; }, 0.5f, nullptr,
                                                               counts.Effect(), nullptr);
    // Its 10 seconds are far from spent by the last step, about 1.2 in, so only the condition can
    // end it there.
    auto timed = std::make_shared<IntervalTimeConditionBuff>(
        1, 10, [&] { return over; }, nullptr, nullptr, counts.End());
    list.AddBuff(watch);
    list.AddBuff(pulse);
    list.AddBuff(timed);
    list.AddBuff(std::make_shared<ConditionBuff>(nullptr, nullptr, nullptr, nullptr));

    list.Update(0.5f);
    EXPECT_EQ(counts.Effects, 0) << "the pulse waits while its condition is off";
    on = true;
    list.Update(0.25f);
    list.Update(0.25f);
    EXPECT_EQ(counts.Effects, 1) << "its first effect after a whole period";
    on = false;
    list.Update(0.1f);
    // Four steps gave two reports: the starting off state and the second step with the condition
    // on are not reported, only the changes.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    over = true;
    // Both buffs watching this flag end in the same step, each running its end action once.
    list.Update(0.1f);
    EXPECT_EQ(counts.Ends, 2);
    EXPECT_EQ(list.Count(), 2u) << "the pulse and the buff without a condition stay";
}

TEST(TimerBuffs, AChillAddsTheOldAmountUnlessItStartsClean) {
    BuffFactory list(nullptr);
    list.AddBuff(
        std::make_shared<AddValueBuff>(DeControlStateEnum::Frozen, 2.5f, true, nullptr, nullptr, nullptr));
    // The list keeps one buff of a kind: the newcomer replaces the old one and, not starting
    // clean, takes over its amount, 1 + 2.5 = 3.5.
    auto added =
        std::make_shared<AddValueBuff>(DeControlStateEnum::Frozen, 1, false, nullptr, nullptr, nullptr);
    list.AddBuff(added);
    EXPECT_EQ(list.Count(), 1u);
    EXPECT_FLOAT_EQ(added->Value(), 3.5f);
    auto clean =
        std::make_shared<AddValueBuff>(DeControlStateEnum::Frozen, 1, true, nullptr, nullptr, nullptr);
    list.AddBuff(clean);
    EXPECT_EQ(list.Count(), 1u);
    EXPECT_FLOAT_EQ(clean->Value(), 1);
    list.AddBuff(
        std::make_shared<AddValueBuff>(DeControlStateEnum::SlowSpped, 4, false, nullptr, nullptr, nullptr));
    EXPECT_EQ(list.Count(), 2u) << "another kind of chill stands beside it";
    // Starting from 1 also shows that the other kind's 4 was not mixed in.
    EXPECT_FLOAT_EQ(clean->AddValue(0.5f), 1.5f);
    list.Update(100);
    EXPECT_EQ(list.Count(), 2u) << "a chill stays until its owner removes it";
}

}  // namespace
