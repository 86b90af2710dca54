/*
 * Runs tweens through whole frames and reads the values their setters write, then checks the
 * easing curves and the random source. The setters capture locals of the test by reference, so a
 * tween must be finished, killed or shut down before those locals go. Scaled tweens follow the
 * time scale and unscaled ones ignore it, and the tests tell them apart by pausing the game
 * halfway.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Tween.h"

using namespace engine;

namespace {
constexpr double Frame = 1.0 / 30.0;
void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        Runtime::Get().Frame(Frame);
}
}  // namespace

TEST(Tweens, MoveOverTheirDurationOnScaledOrRealTime) {
    float scaled = 0, real = 0;
    bool done = false;
    Tweens::To(0.0f, 10.0f, 1.0f, [&](float v) { scaled = v; })->SetEase(Ease::Linear).OnComplete([&] {
        done = true;
    });
    Tweens::To(0.0f, 10.0f, 1.0f, [&](float v) { real = v; })->SetEase(Ease::Linear).SetUnscaled(true);
    // Half a second of a one-second linear tween from 0 to 10, so both stand at 5.
    RunFrames(15);
    EXPECT_NEAR(scaled, 5, 0.01);
    Time::SetTimeScale(0);
    RunFrames(15);
    EXPECT_NEAR(scaled, 5, 0.01) << "a paused game holds scaled tweens";
    EXPECT_FLOAT_EQ(real, 10) << "the UI keeps moving on real time";
    Time::SetTimeScale(1);
    // The held tween has 15 frames to go; the sixteenth keeps rounding in the summed time from
    // leaving it just short of its end.
    RunFrames(16);
    EXPECT_FLOAT_EQ(scaled, 10);
    EXPECT_TRUE(done);
    // Finished tweens are dropped, the scaled and the unscaled one alike.
    EXPECT_EQ(Tweens::Count(), 0u);
    Runtime::Get().Shutdown();
}

TEST(Tweens, DieQuietlyWithTheirTargetAndKillCanComplete) {
    GameObject& widget = Runtime::Get().CreateObject("Widget");
    int writes = 0;
    bool completed = false;
    Tweens::To(0.0f, 1.0f, 1.0f, [&](float) { ++writes; })
        ->SetTarget(Handle<Object>(&widget))
        .OnComplete([&] { completed = true; });
    RunFrames(3);
    GameObject::Destroy(widget);
    RunFrames(1);  // the widget goes at the end of this frame
    const int before = writes;
    // Longer than the whole one-second tween, so a tween that had outlived its target would have
    // written and completed by now.
    RunFrames(40);
    EXPECT_EQ(writes, before);
    EXPECT_FALSE(completed);

    float value = 0;
    auto tween = Tweens::To(0.0f, 4.0f, 1.0f, [&](float v) { value = v; });
    // With true, Kill writes the end value at once, with no frame in between; without it the value
    // stays where the last frame left it.
    tween->Kill(true);
    EXPECT_FLOAT_EQ(value, 4);
    auto quiet = Tweens::To(0.0f, 4.0f, 1.0f, [&](float v) { value = v; });
    RunFrames(1);
    quiet->Kill();
    const float stopped = value;
    RunFrames(40);
    EXPECT_FLOAT_EQ(value, stopped);
    Runtime::Get().Shutdown();
}

TEST(Tweens, YoyoLoopsReturnAndEasingsEndWhereTheyShould) {
    float value = 0;
    // One pass takes 0.5 s, or 15 frames. The second loop runs backwards, so the value is 1 after
    // 15 frames and 0 again after 30.
    Tweens::To(0.0f, 1.0f, 0.5f, [&](float v) { value = v; })->SetEase(Ease::Linear).SetLoops(2, true);
    RunFrames(15);
    EXPECT_NEAR(value, 1, 0.01);
    RunFrames(15);
    EXPECT_NEAR(value, 0, 0.01);
    // Walks the enum by number from 0 to InOutBack, so an easing added after that one needs a new
    // upper bound here.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBack); ++e) {
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0), 0, 1e-4) << e;
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1), 1, 1e-4) << e;
    }
    Runtime::Get().Shutdown();
}

TEST(Random, OneSeedOneSequenceAndRangesExcludeTheTop) {
    Random a(5), b(5), c(6);
    EXPECT_EQ(a.Next(), b.Next());
    EXPECT_NE(a.Next(), c.Next());
    std::set<int> seen;
    // With 2000 draws over four possible values, missing one is practically impossible, and the
    // fixed seed makes the run repeat exactly.
    for (int i = 0; i < 2000; ++i) {
        const int v = a.Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        seen.insert(v);
        const float f = a.Value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
    EXPECT_EQ(seen.size(), 4u);
    // An empty range answers its lower bound.
    EXPECT_EQ(a.Range(4, 4), 4);
    Runtime::Get().SetSeed(9);
    Random expected(9);
    EXPECT_EQ(Random::Engine().Next(), expected.Next()) << "the engine's source starts from the host's seed";
}
