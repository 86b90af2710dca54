/*
 * Checks when routines resume, how long they wait and what ends them, by running frames and
 * reading what the coroutines wrote. A routine runs up to its first co_await inside StartRoutine,
 * and from there on the frames move it forward. The coroutines write to logs, flags and counters
 * owned by the test, so these must outlive the routines. Time scale and log hooks are shared
 * between tests and are set back before a test ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

constexpr double Frame = 1.0 / 30.0;

// Adds nothing to Component; it only gives the routines an owner whose life they share.
class Host final : public Component {};

// The name is taken by value, so the coroutine keeps its own copy across the co_await. The log is
// a reference and must outlive the routine.
Routine Mark(std::vector<std::string>& log, std::string name) {
    log.push_back(name + " begins");
    co_await NextFrame{};
    log.push_back(name + " ends");
}

/// Runs frames until `done` or a limit, and answers the frames run.
int FramesUntil(const bool& done, int limit = 1000) {
    int frames = 0;
    // The flag is a reference that a routine changes inside Frame, so it is read afresh on each
    // pass. The limit stops a wait that never ends, and an answer equal to it means the flag may
    // still be false.
    while (!done && frames < limit) {
        Runtime::Get().Frame(Frame);
        ++frames;
    }
    return frames;
}

}  // namespace

TEST(Routines, TheFirstStepRunsInsideTheStartingCall) {
    std::vector<std::string> log;
    Host& host = Runtime::Get().CreateObject("H").AddComponent<Host>();
    host.StartRoutine(Mark(log, "a"));
    EXPECT_EQ(log, (std::vector<std::string>{"a begins"}));
    Runtime::Get().Frame(Frame);
    EXPECT_EQ(log, (std::vector<std::string>{"a begins", "a ends"}));
    // A finished routine is no longer counted on its host.
    EXPECT_EQ(host.RoutineCount(), 0u);
    Runtime::Get().Shutdown();
}

TEST(Routines, WaitsCountScaledAndRealTime) {
    Host& host = Runtime::Get().CreateObject("H").AddComponent<Host>();
    bool scaledDone = false, realDone = false;
    // The flag comes in as a parameter, not a capture: captures live in the lambda object, while
    // parameters are kept in the coroutine's own frame.
    auto scaled = [](bool& done) -> Routine {
        co_await WaitSeconds{1.0};
        done = true;
    };
    auto real = [](bool& done) -> Routine {
        co_await WaitRealSeconds{1.0};
        done = true;
    };
    Time::SetTimeScale(0.5f);
    host.StartRoutine(scaled(scaledDone));
    host.StartRoutine(real(realDone));
    const int realFrames = FramesUntil(realDone);
    // Both waits began together, so the frames spent on the real one count for the scaled one too.
    // A frame adds 1/60 s of scaled time at half speed: about 30 frames for the first, 60 in all.
    const int scaledFrames = realFrames + FramesUntil(scaledDone);
    EXPECT_NEAR(realFrames, 30, 1);
    EXPECT_NEAR(scaledFrames, 60, 1) << "at half speed a scaled second takes two";
    Time::SetTimeScale(0);
    bool frozen = false;
    host.StartRoutine(scaled(frozen));
    // An answer of 100 is the limit itself, so the flag was never set.
    EXPECT_EQ(FramesUntil(frozen, 100), 100) << "time scale 0 stands scaled waits still";
    Time::SetTimeScale(1);
    Runtime::Get().Shutdown();
}

TEST(Routines, FixedStepEndOfFrameAndNestedRoutines) {
    std::vector<std::string> log;
    Host& host = Runtime::Get().CreateObject("H").AddComponent<Host>();
    auto outer = [](std::vector<std::string>& log) -> Routine {
        co_await WaitEndOfFrame{};
        log.push_back("end of frame " + std::to_string(Time::FrameCount()));
        co_await WaitFixedStep{};
        log.push_back(std::string("fixed ") + (Time::InFixedStep() ? "inside" : "outside"));
        // Awaiting a routine runs it to its end before the outer one goes on, so "outer ends"
        // comes after "inner ends".
        co_await Mark(log, "inner");
        log.push_back("outer ends");
    };
    host.StartRoutine(outer(log));
    // Read before any frame runs. The routine has only reached its first wait, which ends in the
    // next frame, hence start + 1 in the expected line.
    const uint64_t start = Time::FrameCount();
    for (int i = 0; i < 4; ++i)
        Runtime::Get().Frame(Frame);
    EXPECT_EQ(log, (std::vector<std::string>{"end of frame " + std::to_string(start + 1), "fixed inside",
                                             "inner begins", "inner ends", "outer ends"}));
    Runtime::Get().Shutdown();
}

TEST(Routines, EndWithTheirHostAndAnErrorEndsOnlyItsOwn) {
    Log::SetEcho(false);
    int errors = 0;
    // The comparison adds 1 for an error and 0 for any other level.
    Log::SetListener([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
    GameObject& object = Runtime::Get().CreateObject("H");
    Host& host = object.AddComponent<Host>();
    int ticks = 0;
    auto ticker = [](int& ticks) -> Routine {
        // Never ends by itself, so only its host can stop it.
        for (;;) {
            co_await NextFrame{};
            ++ticks;
        }
    };
    auto thrower = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("bad step");
    };
    host.StartRoutine(ticker(ticks));
    host.StartRoutine(thrower());
    Runtime::Get().Frame(Frame);
    Runtime::Get().Frame(Frame);
    // The throw comes in the first frame; the second adds no error because the failed routine is
    // gone. The ticker ran in both.
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(host.RoutineCount(), 1u);
    object.SetActive(false);  // deactivation ends what the object hosts
    // Waking the object again does not bring back the routines it hosted.
    object.SetActive(true);
    Runtime::Get().Frame(Frame);
    EXPECT_EQ(ticks, 2);
    // The new ticker stops at its first co_await, so ticks is still 2 before the frames run.
    host.StartRoutine(ticker(ticks));
    GameObject::Destroy(object);
    // This frame covers a host that is marked but still there, the next one a host that is gone.
    Runtime::Get().Frame(Frame);
    Runtime::Get().Frame(Frame);
    EXPECT_EQ(ticks, 2) << "a host marked for destruction steps no routine";
    Log::SetListener({});
    Log::SetEcho(true);
    Runtime::Get().Shutdown();
}
