/*
 * Steps particle systems at a fixed thirty frames a second and checks how many particles live and
 * how many frames pass until a system stops. The tests build their objects in the shared runtime,
 * which the fixture shuts down after each one. Frame counts allow a tolerance of one for rounding
 * at the edges of a lifetime.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"

using namespace engine;

namespace {

constexpr double Frame = 1.0 / 30.0;

/// Frames until the system stops, or `limit`.
int FramesUntilStopped(const ParticleSystem& system, int limit = 1000) {
    // Gives 0 for a system already stopped and `limit` for one that never stops, so a test fails
    // instead of hanging.
    int frames = 0;
    while (!system.IsStopped() && frames < limit) {
        Runtime::Get().Frame(Frame);
        ++frames;
    }
    return frames;
}

// Builds a burst of 12 particles that live one second, with no steady emission. The object is
// hidden meanwhile, so the effect does not start before its settings are in place.
ParticleSystem& Spark(GameObject& object) {
    object.SetActive(false);
    auto& spark = object.AddComponent<ParticleSystem>();
    spark.Duration = 0.5f;
    spark.RateOverTime = 0;
    spark.Bursts = {0, 12};
    spark.StartLifetime = {1, 1};
    object.SetActive(true);  // showing an effect starts it
    return spark;
}

class Particles : public ::testing::Test {
protected:
    void TearDown() override { Runtime::Get().Shutdown(); }
};

}  // namespace

TEST_F(Particles, AOneShotEffectBurstsAndStopsAfterItsLifetime) {
    ParticleSystem& spark = Spark(Runtime::Get().CreateObject("Spark"));
    EXPECT_TRUE(spark.IsPlaying());
    Runtime::Get().Frame(Frame);
    EXPECT_EQ(spark.Particles().size(), 12u);
    const int frames = FramesUntilStopped(spark);
    // One second is 30 frames, and the frame that made the burst has already run, which leaves 29.
    EXPECT_NEAR(frames, 29, 1) << "a one-second life, counted from the burst";
    EXPECT_FALSE(spark.IsPlaying());
}

TEST_F(Particles, SimulationSpeedPauseAndReactivation) {
    GameObject& object = Runtime::Get().CreateObject("Spark");
    ParticleSystem& spark = Spark(object);
    spark.SimulationSpeed = 2;
    // Each frame simulates 2/30 s, so one second of life takes 15.
    EXPECT_NEAR(FramesUntilStopped(spark), 15, 1) << "twice as fast, half the frames";
    object.SetActive(false);
    object.SetActive(true);
    spark.SimulationSpeed = 1;
    // The burst needs a frame to appear; without it front() would have no particle to read.
    Runtime::Get().Frame(Frame);
    spark.Pause();
    const float age = spark.Particles().front().Age;
    for (int i = 0; i < 60; ++i)
        Runtime::Get().Frame(Frame);
    EXPECT_FLOAT_EQ(spark.Particles().front().Age, age) << "a paused effect stands still";
    spark.Play();
    // One frame of life was used before the pause and none during it, so 29 remain.
    EXPECT_NEAR(FramesUntilStopped(spark), 29, 1);
}

TEST_F(Particles, LoopingEmitsUntilStoppedAndSeekSimulates) {
    GameObject& object = Runtime::Get().CreateObject("Aura");
    auto& aura = object.AddComponent<ParticleSystem>();
    aura.Looping = true;
    aura.Duration = 1;
    aura.RateOverTime = 30;
    aura.Bursts = {0, 5};
    for (int i = 0; i < 300; ++i)
        Runtime::Get().Frame(Frame);
    EXPECT_FALSE(aura.IsStopped());
    // Thirty a second living one second, plus the burst of 5, makes 35. The lifetime is the
    // component's default, as it is not set here.
    EXPECT_NEAR(aura.Particles().size(), 35, 3) << "30 a second plus a burst each cycle, one second each";
    aura.Stop();
    // Stop ends emission but lets living particles finish; the youngest has about a second, or 30
    // frames, left.
    EXPECT_NEAR(FramesUntilStopped(aura), 30, 1);
    // Moves the stopped effect to half a second without running any frames.
    aura.Simulate(0.5f);
    EXPECT_FALSE(aura.Particles().empty());
    EXPECT_NEAR(aura.CycleTime(), 0.5f, 1e-3);
}

namespace {

/// Holds the particle systems below it back as it wakes, as a staged effect's parts are held.
class HoldBack final : public Component {
protected:
    void OnEnable() override {
        for (auto* system : Owner().GetComponentsInChildren<ParticleSystem>(false))
            system->Stop();
    }
};

}  // namespace

TEST_F(Particles, AStopAsTheEffectIsShownSkipsThePlayOnAwakeButAStopWhileHiddenDoesNot) {
    GameObject& root = Runtime::Get().CreateObject("Effect");
    root.SetActive(false);
    GameObject& part = Runtime::Get().CreateObject("Part");
    part.GetTransform().SetParent(&root.GetTransform(), false);
    // Spark activates the part, but its parent is hidden, so the effect does not start yet.
    ParticleSystem& spark = Spark(part);
    // Added while the root is hidden, so OnEnable waits for the activation below.
    root.AddComponent<HoldBack>();
    root.SetActive(true);  // the parent wakes first and stops the child before it has woken
    Runtime::Get().Frame(Frame);
    EXPECT_TRUE(spark.IsStopped());
    EXPECT_TRUE(spark.Particles().empty());
    // The earlier Stop cancelled only the automatic start; an explicit Play still works.
    spark.Play();
    Runtime::Get().Frame(Frame);
    EXPECT_EQ(spark.Particles().size(), 12u) << "played when asked";

    GameObject& pooled = Runtime::Get().CreateObject("Pooled");
    ParticleSystem& other = Spark(pooled);
    pooled.SetActive(false);
    // Here the object is already hidden, so this Stop must not carry over to the next showing.
    other.Stop();
    pooled.SetActive(true);
    Runtime::Get().Frame(Frame);
    EXPECT_EQ(other.Particles().size(), 12u) << "shown again, it starts afresh";
}
