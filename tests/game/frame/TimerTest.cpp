/*
 * Checks the countdown and count-up clocks of TimerService and the delayed actions of
 * CoroutineHelper against a simulated runtime. Time passes only through Runtime::Frame, called
 * with a thirtieth of a second; the fixed steps inside those frames reach a driver component,
 * which counts them and steps the service. Tests therefore measure clocks in fixed steps of 0.02 s
 * and delays in frames. Callbacks write to locals of the test body, which the assertions read once
 * enough steps or frames have run.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/frame/CoroutineHelper.h"
#include "game/frame/TimerService.h"
#include "tests/game/frame/LogCapture.h"

using engine::Runtime;
using game::CoroutineHelper;
using game::TimerService;

namespace {

constexpr double Frame = 1.0 / 30.0;

/// Steps the clocks on every fixed step and counts the steps, as the game controller does.
class ClockDriver final : public engine::Component {
public:
    int Steps = 0;

protected:
    void FixedUpdate() override {
        // The count goes up before the clocks are stepped, so a callback reads the number of the
        // step it runs in: a clock ending on the first step after its creation sees start + 1.
        ++Steps;
        TimerService::Instance().Update();
    }
};

class Clocks : public ::testing::Test {
protected:
    void SetUp() override { driver = &Runtime::Get().CreateObject("Driver").AddComponent<ClockDriver>(); }
    void TearDown() override {
        // Put back here so that the next test does not depend on a test body reaching its own
        // reset; a failed ASSERT leaves the body early.
        engine::Time::SetTimeScale(1);
        Runtime::Get().Shutdown();
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            Runtime::Get().Frame(Frame);
    }
    /// Runs until `steps` fixed steps have passed.
    void RunSteps(int steps) {
        // The target is relative to the steps already taken, so calls can follow one another. A
        // frame of 0.033 s can hold two steps of 0.02 s, so the count may end one past the target.
        // At time scale 0 no step comes and the loop would not end.
        int until = driver->Steps + steps;
        while (driver->Steps < until)
            Runtime::Get().Frame(Frame);
    }

    ClockDriver* driver = nullptr;
};

}  // namespace

TEST_F(Clocks, ACountDownCompletesOnceAtTheStepItsFloatTimeReachesZero) {
    struct Case {
        float Seconds;
        int Step;
    };
    // 0.5 s is 25 steps of 0.02 s, as expected, but 1.2 s takes 61 and 0.6 s takes 31 instead of
    // 60 and 30: repeated float subtraction leaves a sliver above zero after the exact number,
    // which costs one more step.
    for (Case c : {Case{0.5f, 25}, Case{1.2f, 61}, Case{0.6f, 31}}) {
        std::vector<int> completedAt;
        // The callback refers to completedAt, which lives for one pass of the loop, so the clock
        // has to finish within that pass. The ten extra steps below ensure this and would also
        // reveal a second completion.
        TimerService::Instance().Decrease(c.Seconds, [&] { completedAt.push_back(driver->Steps); });
        const int start = driver->Steps;
        RunSteps(c.Step + 10);
        ASSERT_EQ(completedAt.size(), 1u) << c.Seconds;
        EXPECT_EQ(completedAt[0] - start, c.Step) << c.Seconds;
    }
}

TEST_F(Clocks, IntervalCallbacksFireEachSecondAndTrueEndsTheClock) {
    int ticks = 0, completions = 0;
    // 200 steps are 4 s, which outlasts the 3.5 s clock. Its interval of 1 s fits three times, at
    // 1, 2 and 3 s, and the remaining half second brings the completion but no fourth tick. The
    // comma expression counts and then answers false, which keeps the clock going.
    TimerService::Instance().Decrease(
        3.5f, [&] { ++completions; }, 1, [&] { return ++ticks, false; });
    RunSteps(200);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(completions, 1);

    // An interval callback answering true ends a count-down without its completion, and ends a count-up.
    int early = 0, upTicks = 0;
    TimerService::Instance().Decrease(
        10, [&] { ++early; }, 0.5f, [] { return true; });
    // The third tick, at about 0.3 s, answers true. The kept pointer still gives the time at which
    // the clock stopped, hence the bounds of 0.3 and 0.4 below.
    auto up = TimerService::Instance().Increase(0, 0.1f, [&] { return ++upTicks == 3; });
    // 600 steps are 12 s, beyond the 10 s count-down, so its completion would have shown if the
    // early end had not prevented it.
    RunSteps(600);
    EXPECT_EQ(early, 0);
    EXPECT_EQ(upTicks, 3);
    EXPECT_GT(up->Time(), 0.3f);
    EXPECT_LT(up->Time(), 0.4f);
    EXPECT_EQ(TimerService::Instance().IncreaseCount(), 1u);  // only the service's own tick is left
    EXPECT_EQ(TimerService::Instance().DecreaseCount(), 0u);
}

TEST_F(Clocks, TheServicesOwnTickCallsTheHookOnceASecond) {
    int seconds = 0;
    TimerService::Instance().OneSecondIncrease = [&] { ++seconds; };
    // 525 steps are 10.5 s: the spare half second absorbs rounding in the tenth tick without
    // reaching an eleventh.
    RunSteps(50 * 10 + 25);
    EXPECT_EQ(seconds, 10);
}

TEST_F(Clocks, TerminatedAndPausedClocksRunNothing) {
    int called = 0;
    // Both callbacks of this clock add 1 and that of the paused one adds 100, so the total tells
    // which of them ran.
    auto cancelled = TimerService::Instance().Decrease(
        0.1f, [&] { ++called; }, 0.01f, [&] { return ++called, false; });
    cancelled->SetIsTerminate(true);
    auto paused = TimerService::Instance().Decrease(0.1f, [&] { called += 100; });
    paused->Pause();
    RunSteps(20);
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(paused->IsPause());
    EXPECT_FLOAT_EQ(paused->Time(), 0.1f);
    // The terminated clock has left the list, while the paused one keeps its place and its full
    // 0.1 s.
    EXPECT_EQ(TimerService::Instance().DecreaseCount(), 1u);

    paused->Resume();
    // Ten steps are 0.2 s, enough for the 0.1 s that was still to run.
    RunSteps(10);
    EXPECT_EQ(called, 100);
}

TEST_F(Clocks, AClockMadeDuringAWalkOfItsListIsSteppedInThatWalk) {
    std::vector<float> seen;
    // A clock of 0.02 s ends on its first step, so its callback runs while the service is still
    // walking the list, and the new clock is added in the middle of that walk.
    TimerService::Instance().Decrease(0.02f, [&] {
        auto inner = TimerService::Instance().Decrease(1, {});
        seen.push_back(inner->Time());
    });
    std::shared_ptr<game::Clock> made;
    TimerService::Instance().Decrease(0.02f, [&] { made = TimerService::Instance().Decrease(1, {}); });
    RunSteps(1);
    ASSERT_TRUE(made);
    EXPECT_LT(made->Time(), 1.0f);  // already stepped once
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FLOAT_EQ(seen[0], 1.0f);  // read before its step
}

TEST_F(Clocks, ACallbackThatThrowsIsLoggedAndItsClockDropped) {
    gametest::LogCapture log;
    int after = 0;
    // Added ahead of the counting clock, so after == 1 shows that the walk carries on past the
    // exception.
    TimerService::Instance().Decrease(0.02f, [] { throw std::runtime_error("bad clock"); });
    TimerService::Instance().Decrease(0.02f, [&] { ++after; });
    RunSteps(3);
    EXPECT_EQ(after, 1);
    // Three steps but one error: a clock that stayed listed after throwing could have thrown again
    // on the next step.
    ASSERT_EQ(log.Errors.size(), 1u);
    EXPECT_EQ(log.Errors[0], "bad clock");
    EXPECT_EQ(TimerService::Instance().DecreaseCount(), 0u);
}

TEST_F(Clocks, AtTimeScaleZeroOnlyRealTimeDelaysGoOn) {
    engine::Time::SetTimeScale(0);
    bool clockDone = false, scaledDone = false, realDone = false;
    auto clock = TimerService::Instance().Decrease(0.1f, [&] { clockDone = true; });
    auto& host = game::CoroutineMonoHelper::Instance();
    // The last argument picks the time base: false waits in scaled time, true in real time.
    CoroutineHelper::DelayToDo(
        host, 0.1f, [&] { scaledDone = true; }, false);
    CoroutineHelper::DelayToDo(
        host, 0.1f, [&] { realDone = true; }, true);
    // 30 frames are a full second of real time, ten times the delay, yet without a single fixed
    // step.
    RunFrames(30);
    EXPECT_EQ(driver->Steps, 0);
    EXPECT_FALSE(clockDone);
    EXPECT_FALSE(scaledDone);
    EXPECT_TRUE(realDone);
    EXPECT_FLOAT_EQ(clock->Time(), 0.1f);

    engine::Time::SetTimeScale(1);
    RunFrames(10);
    EXPECT_TRUE(clockDone);
    EXPECT_TRUE(scaledDone);
}

TEST_F(Clocks, DelayedActionsRunWhenTheirWaitIsOver) {
    auto& host = game::CoroutineMonoHelper::Instance();
    std::vector<std::string> order;
    // A real-time delay of zero does not wait for a frame: the action has already run when the
    // call returns its handle.
    auto realNow = CoroutineHelper::DelayToDo(
        host, 0, [&] { order.push_back("real 0"); }, true);
    EXPECT_EQ(order, (std::vector<std::string>{"real 0"}));  // inside the call
    EXPECT_TRUE(realNow.Ran());

    auto scaledZero = CoroutineHelper::DelayToDo(
        host, 0, [&] { order.push_back("scaled 0"); }, false);
    CoroutineHelper::DelayToDo(host, game::DELAY::WaitForEndOfFrame,
                               [&] { order.push_back("end of frame"); });
    CoroutineHelper::DelayToDo(host, game::DELAY::WaitForNextFrame, [&] { order.push_back("next frame"); });
    CoroutineHelper::DelayToDo(host, game::DELAY::WaitForFixedUpdate, [&] { order.push_back("fixed step"); });
    EXPECT_FALSE(scaledZero.Ran());
    EXPECT_EQ(order.size(), 1u);
    // The actions run by phase of the frame rather than in the order requested: the fixed-step one
    // was asked for last and runs first, and the end-of-frame one comes after both frame waits.
    RunFrames(1);
    EXPECT_TRUE(scaledZero.Ran());
    EXPECT_EQ(order,
              (std::vector<std::string>{"real 0", "fixed step", "scaled 0", "next frame", "end of frame"}));

    bool late = false;
    CoroutineHelper::DelayToDo(
        host, 0.5f, [&] { late = true; }, false);
    // 14 frames are 0.47 s and 16 are 0.53 s, so the checks lie on either side of 0.5 s and avoid
    // frame 15, where rounding would decide.
    RunFrames(14);
    EXPECT_FALSE(late);
    RunFrames(2);
    EXPECT_TRUE(late);
}

TEST_F(Clocks, ADelayedActionDiesWithItsHostOrWhenCancelled) {
    auto& other = Runtime::Get().CreateObject("Other").AddComponent<ClockDriver>();
    bool ran = false, cancelledRan = false;
    CoroutineHelper::DelayToDo(
        other, 0.1f, [&] { ran = true; }, false);
    auto cancelled = CoroutineHelper::DelayToDo(
        game::CoroutineMonoHelper::Instance(), 0.1f, [&] { cancelledRan = true; }, true);
    cancelled.Cancel();
    engine::GameObject::Destroy(other.Owner());
    // Ten frames are 0.33 s, past both 0.1 s delays, so neither action is merely still waiting.
    RunFrames(10);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(cancelledRan);
    EXPECT_FALSE(cancelled.Ran());
}

TEST_F(Clocks, TheRoutineHostPersistsAndIsRemadeAfterATearDown) {
    auto& host = game::CoroutineMonoHelper::Instance();
    EXPECT_EQ(&host, &game::CoroutineMonoHelper::Instance());
    EXPECT_EQ(host.Owner().Name(), "CoroutineMonoHelper");
    EXPECT_EQ(&host.Owner().GetScene(), &Runtime::Get().PersistentScene());
    // After this, host and driver belong to the runtime that was torn down. The rest uses the new
    // host and RunFrames, which does not read the driver as RunSteps does.
    Runtime::Get().Shutdown();
    auto& again = game::CoroutineMonoHelper::Instance();
    bool ran = false;
    CoroutineHelper::DelayToDo(again, game::DELAY::WaitForNextFrame, [&] { ran = true; });
    RunFrames(1);
    EXPECT_TRUE(ran);
}

TEST(Texts, IsNullOrEntry) {
    EXPECT_TRUE(CoroutineHelper::IsNullOrEntry(std::optional<std::string>{}));
    EXPECT_TRUE(CoroutineHelper::IsNullOrEntry(std::optional<std::string>{""}));
    EXPECT_TRUE(CoroutineHelper::IsNullOrEntry(static_cast<const char*>(nullptr)));
    // A single space counts as text; there is no trimming.
    EXPECT_FALSE(CoroutineHelper::IsNullOrEntry(std::optional<std::string>{" "}));
}
