/*
 * Exercises ParticleService on three small prefabs written to a bundle: showing one-shot and
 * looping effects, changing their speed, pausing them and returning them to a pool. The service
 * collects finished effects on a clock that ticks once a second, so the fixture adds a matching
 * clock of its own and runs frames until a given number of ticks has passed. Many tests show an
 * effect, have it returned and show it again. Getting the same instance back proves reuse, and its
 * speeds, pause and loop flags then tell whether the return undid every change.
 */
#include <memory>
#include <string>

#include "MediaFixture.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/host/Device.h"
#include "engine/particles/ParticleSystem.h"
#include "game/frame/Define.h"
#include "game/frame/media/ParticleService.h"

using engine::BundleWriter;
using engine::EntryType;
using game::ParticleService;

namespace {

constexpr const char* Bundle = "TestFx";

// A half-second burst with an animator at half speed and the three quality parts.
constexpr const char* SparkPrefab = R"({"name": "Spark",
  "components": [
    {"class": "ParticleSystem", "Duration": 0.5, "RateOverTime": 0, "Bursts": [0, 5],
     "StartLifetime": [0.5, 0.5], "SimulationSpeed": 1.5},
    {"class": "Animator", "Speed": 0.5}],
  "children": [
    {"name": "Low", "components": [{"class": "ParticleSystem", "RateOverTime": 5}]},
    {"name": "Middle", "components": [{"class": "ParticleSystem", "RateOverTime": 5}]},
    {"name": "High", "components": [{"class": "ParticleSystem", "RateOverTime": 5}]},
    {"name": "Glow"}]})";

// Gives no speeds, so its system and animator both run at 1 and the scale passed to a show call
// can be read straight off them.
constexpr const char* AuraPrefab = R"({"name": "Aura",
  "components": [{"class": "ParticleSystem", "Looping": true, "RateOverTime": 20},
                 {"class": "Animator"}]})";

// Has a child but none of the three quality parts, for the case where trimming finds nothing to
// switch off.
constexpr const char* PlainPrefab = R"({"name": "Plain",
  "components": [{"class": "ParticleSystem", "Duration": 0.2, "RateOverTime": 0, "Bursts": [0, 1],
                  "StartLifetime": [0.2, 0.2]}],
  "children": [{"name": "Glow"}]})";

/// The tier the phone rules give each set of facts.
engine::DeviceFacts Tier(int tier) {
    // Tier 1 gives 2000 MHz and 3500 MB, tier 2 gives 2400 MHz and 3500 MB, tier 3 gives 3000 MHz
    // and 8192 MB. Tiers 1 and 2 thus differ by clock speed alone.
    engine::DeviceFacts facts;
    facts.ProcessorMHz = tier == 1 ? 2000 : tier == 2 ? 2400 : 3000;
    facts.MemoryMB = tier == 3 ? 8192 : 3500;
    return facts;
}

// Base of the particle tests. It starts on the top tier, where all quality parts stay on, so a
// test that cares about trimming sets other facts itself.
class Particles : public mediatest::MediaFixture {
protected:
    void SetUp() override {
        MediaFixture::SetUp();
        engine::Device::SetFacts(Tier(3));
        BundleWriter w;
        w.AddText("Spark", EntryType::Json, SparkPrefab);
        w.AddText("Aura", EntryType::Json, AuraPrefab);
        w.AddText("Plain", EntryType::Json, PlainPrefab);
        Write("testfx", w);
        // The first use of the service has to come before the clock below is added, because clocks
        // are stepped in list order and Ticks must rise after the collection of the same step.
        Service = &ParticleService::Instance();
        // Made after the service's collector, so it ticks in the same fixed step, just after it.
        game::TimerService::Instance().Increase(0, 1, [this] {
            // Answering false keeps the clock running; true would end it, and RunTicks would then
            // wait without end.
            ++Ticks;
            return false;
        });
    }

    /// Runs until `count` more ticks of the collector have passed.
    void RunTicks(int count) {
        // Counts ticks, not seconds since the call: if 0.4 s of the current second has passed, the
        // first tick comes after 0.6 s.
        const int until = Ticks + count;
        while (Ticks < until)
            Frame();
    }
    ParticleService::Effect Spark(float speed = 1) {
        return Service->ShowParticle("Spark", Bundle, {1, 2, 3}, {0, 90, 0}, speed, true);
    }
    ParticleService::Effect Aura(float speed = 1) {
        return Service->ShowLoopParticle("Aura", Bundle, {0, 0, 0}, {0, 0, 0}, speed, true);
    }
    static engine::ParticleSystem& System(const ParticleService::Effect& effect) {
        // Works only for effects whose root carries the component, as the pointer is not checked.
        // That holds for the system in all three prefabs and for the animator in Spark and Aura.
        return *effect->GetComponent<engine::ParticleSystem>();
    }
    static engine::Animator& Animation(const ParticleService::Effect& effect) {
        return *effect->GetComponent<engine::Animator>();
    }
    static bool PartActive(const ParticleService::Effect& effect, const char* name) {
        // The name must be a child of the prefab. The result is the child's own flag, whatever the
        // state of its parents.
        return effect->GetTransform().Find(name)->Owner().ActiveSelf();
    }

    ParticleService* Service = nullptr;
    int Ticks = 0;
};

}  // namespace

TEST_F(Particles, AnEffectIsPlacedUnderTheEffectRootAndTrimmedToTheTier) {
    struct Case {
        int Tier;
        bool Low, Middle, High;
    };
    for (const Case& c :
         {Case{1, true, false, false}, Case{2, true, true, false}, Case{3, true, true, true}}) {
        // Set before the effect is shown, since the parts are chosen at that moment. No frame runs
        // between the cases, so nothing is collected and a case does not get an instance trimmed
        // for an earlier one.
        engine::Device::SetFacts(Tier(c.Tier));
        auto effect = Spark();
        ASSERT_TRUE(effect);
        EXPECT_EQ(PartActive(effect, "Low"), c.Low) << "tier " << c.Tier;
        EXPECT_EQ(PartActive(effect, "Middle"), c.Middle) << "tier " << c.Tier;
        EXPECT_EQ(PartActive(effect, "High"), c.High) << "tier " << c.Tier;
        EXPECT_TRUE(PartActive(effect, "Glow")) << "other children are left alone";
        EXPECT_EQ(effect->GetTransform().Parent(), &game::Define::Effect().GetTransform());
        EXPECT_EQ(effect->GetTransform().Position(), engine::Vec3(1, 2, 3));
        // Compared with a tolerance because the angle is computed back from the stored rotation.
        EXPECT_NEAR(effect->GetTransform().LocalEulerAngles().y, 90, 1e-3);
        EXPECT_TRUE(System(effect).IsPlaying());
    }
    // The lowest tier switches off the most, so it is the strictest test for a prefab without
    // parts.
    engine::Device::SetFacts(Tier(1));
    auto plain = Service->ShowParticle("Plain", Bundle, {}, {}, 1, true);
    EXPECT_TRUE(plain->GetTransform().Find("Glow")->Owner().ActiveSelf()) << "no parts: unchanged";
}

TEST_F(Particles, AFinishedEffectGoesBackAtTheTickAndComesBackAtItsOwnSpeed) {
    auto fast = Spark(2);
    // The scale multiplies what the prefab sets: 1.5 * 2 = 3 for the system, and 0.5 * 2 = 1 for
    // the animator.
    EXPECT_FLOAT_EQ(System(fast).SimulationSpeed, 3);
    EXPECT_FLOAT_EQ(Animation(fast).Speed(), 1);
    EXPECT_EQ(Service->ParticleCount(), 1u);
    // At simulation speed 3 the half-second burst and its half-second particles are over in about
    // 0.17 s, well before the first tick.
    RunTicks(1);
    EXPECT_FALSE(fast->ActiveSelf()) << "stopped within the first second, so collected at the first tick";
    EXPECT_EQ(Service->ParticleCount(), 0u);

    auto again = Spark(1);
    EXPECT_TRUE(again == fast) << "the pooled instance is reused";
    EXPECT_FLOAT_EQ(System(again).SimulationSpeed, 1.5f);
    EXPECT_FLOAT_EQ(Animation(again).Speed(), 0.5f);
    // Two changes in a row: the return has to lead back to the prefab's speeds, not just to those
    // before the last change.
    Service->ChangeSpeed(again, 2);
    Service->ChangeSpeed(again, 3);
    again->SetActive(false);  // hidden by other code: still listed, and still undone when it goes back
    RunTicks(1);
    EXPECT_EQ(Service->ParticleCount(), 1u) << "an inactive effect is not collected";
    // Unlike the collector, this also takes back the listed effect that is inactive.
    Service->RecycleAll();
    EXPECT_EQ(Service->ParticleCount(), 0u);
    auto third = Spark(1);
    EXPECT_TRUE(third == fast);
    EXPECT_FLOAT_EQ(System(third).SimulationSpeed, 1.5f) << "both speed-ups undone";
    EXPECT_FLOAT_EQ(Animation(third).Speed(), 0.5f);
}

TEST_F(Particles, ADelayedReturnWaitsWholeTicksAndUndoesTheSpeed) {
    auto aura = Aura(3);
    EXPECT_FLOAT_EQ(System(aura).SimulationSpeed, 3);
    Service->DelayRecycleEffect(aura, 2.5f);
    // The effect leaves the loop list at the request, not when it finally goes back to the pool.
    EXPECT_EQ(Service->LoopParticleCount(), 0u);
    // After two ticks half a second of the 2.5 s is still open, so the return falls on the third.
    RunTicks(2);
    EXPECT_TRUE(aura->ActiveSelf()) << "2.5 s covers three ticks";
    EXPECT_TRUE(System(aura).IsStopped()) << "stopped at the request: its last particles have died";
    RunTicks(1);
    EXPECT_FALSE(aura->ActiveSelf());
    EXPECT_EQ(Service->DelayRecycleCount(), 0u);

    auto reused = Aura(1);
    ASSERT_TRUE(reused == aura);
    EXPECT_FLOAT_EQ(System(reused).SimulationSpeed, 1) << "a reused effect keeps no earlier scale";
}

TEST_F(Particles, AStaleDelayedReturnDoesNotTakeBackAReusedEffect) {
    auto aura = Aura();
    Service->DelayRecycleEffect(aura, 1);
    // The request made above is still waiting when the effect goes back and is handed out again,
    // so one instance now has an old request and a new user.
    Service->RecycleLoop(aura);  // the owner returns it at once after all
    EXPECT_FALSE(aura->ActiveSelf());
    auto reused = Aura();
    ASSERT_TRUE(reused == aura);
    // Two ticks go past the 1 s of the old request, which must have lapsed by then.
    RunTicks(2);
    EXPECT_TRUE(reused->ActiveSelf()) << "its new owner still has it";
    EXPECT_EQ(Service->LoopParticleCount(), 1u);
}

TEST_F(Particles, PauseFreezesEveryListedEffectAndResumeRestoresAnimatorSpeeds) {
    auto spark = Spark();
    auto aura = Aura(2);
    Frames(2);
    Service->Pause();
    // The second pause meets animators already at speed 0. Storing that as the speed to restore
    // would leave them still after Resume.
    Service->Pause();
    EXPECT_FLOAT_EQ(Animation(spark).Speed(), 0);
    EXPECT_TRUE(System(aura).IsPaused());
    auto late = Spark();  // shown during the pause: starts frozen
    // Shown during the pause and then given ten frames: an unchanged particle count and cycle time
    // prove that it is held, not just flagged as paused.
    const size_t lateCount = System(late).Particles().size();
    const float lateTime = System(late).CycleTime();
    Frames(10);
    EXPECT_TRUE(System(late).IsPaused());
    EXPECT_EQ(System(late).Particles().size(), lateCount);
    EXPECT_EQ(System(late).CycleTime(), lateTime);
    // The timer clocks go on while the effects are paused, so the collector does tick here and
    // must pass over the frozen effect.
    RunTicks(2);
    EXPECT_TRUE(spark->ActiveSelf()) << "a frozen effect never finishes";

    // One Resume ends the pause although Pause was called twice; the calls are not counted.
    Service->Resume();
    EXPECT_FLOAT_EQ(Animation(spark).Speed(), 0.5f) << "the speed it had before the pause";
    EXPECT_FLOAT_EQ(Animation(aura).Speed(), 2);
    EXPECT_FALSE(System(late).IsPaused());
    EXPECT_FALSE(System(aura).IsPaused());
    Frames(3);
    EXPECT_GT(System(late).CycleTime(), lateTime);
}

TEST_F(Particles, AnEffectReturnedDuringThePauseComesBackUnfrozen) {
    auto aura = Aura(2);
    auto delayed = Aura();
    Service->Pause();
    Service->RecycleLoop(aura);
    // Five seconds keep this effect waiting through the Resume below, when it is on neither list
    // and not yet in the pool. That also leaves the other aura as the one to be reused.
    Service->DelayRecycleEffect(delayed, 5);
    Service->Resume();
    EXPECT_FLOAT_EQ(Animation(delayed).Speed(), 1) << "waiting off the lists, yet not left frozen";

    auto reused = Aura();
    ASSERT_TRUE(reused == aura);
    // 1 rules out both leftovers: 0 from the pause and 2 from the earlier speed.
    EXPECT_FLOAT_EQ(Animation(reused).Speed(), 1);
    EXPECT_FALSE(System(reused).IsPaused());
    EXPECT_FLOAT_EQ(System(reused).SimulationSpeed, 1);
}

TEST_F(Particles, MissingAndDestroyedEffectsAreHandledQuietly) {
    EXPECT_FALSE(Service->ShowParticle("Nope", Bundle, {}, {}, 1, true));
    EXPECT_TRUE(Logged("error: ShowParticle 未找到特效 Nope TestFx"));
    EXPECT_FALSE(Service->ShowLoopParticle("Nope", Bundle, {}, {}, 1, true));
    EXPECT_TRUE(Logged("error: ShowLoopParticle 未找到特效 Nope TestFx"));

    auto spark = Spark();
    // The handle is dropped at once, yet the effect stays listed; it is the one counted at the
    // end.
    Aura();
    engine::GameObject::Destroy(*spark);
    // One frame lets the destruction take effect while the service still lists the effect.
    Frame();
    // Drops the two errors logged above, so the empty check below speaks for the pause, the resume
    // and the tick alone.
    Lines.clear();
    Service->Pause();
    Service->Resume();
    RunTicks(1);
    EXPECT_EQ(Service->ParticleCount(), 0u);
    EXPECT_TRUE(Lines.empty());
    // Empty handles are accepted and change nothing: the loop count is still 1 afterwards.
    Service->RecycleLoop({});
    Service->DelayRecycleEffect({}, 1);
    EXPECT_EQ(Service->LoopParticleCount(), 1u);
}

TEST_F(Particles, ALoopingEffectShownOncePlaysOneCycleAndStillLoopsForItsNextUser) {
    // The prefab loops, but this call shows it once, so looping has to be off for this showing and
    // on again when the instance is next used as a loop.
    auto once = Service->ShowParticle("Aura", Bundle, {}, {}, 1, true);
    ASSERT_TRUE(once);
    RunTicks(4);  // one cycle of a second, then its last particles live a second more
    EXPECT_FALSE(once->ActiveSelf()) << "a one-shot showing ends, whatever its content loops";
    EXPECT_EQ(Service->ParticleCount(), 0u);
    auto loop = Aura();
    EXPECT_TRUE(loop == once) << "the pooled instance is reused";
    EXPECT_TRUE(System(loop).Looping);
    // The same four ticks that ended the one-shot showing, so the different outcome comes from how
    // the effect was shown.
    RunTicks(4);
    EXPECT_TRUE(loop->ActiveSelf()) << "shown as a loop, it stays";
    EXPECT_TRUE(System(loop).IsPlaying());
}

TEST_F(Particles, CreateEffectAndSetLoop) {
    // Returns the particle system itself, and the effect does not enter the list the collector
    // goes through.
    auto system = Service->CreateEffect("Spark", Bundle);
    ASSERT_TRUE(system);
    EXPECT_EQ(Service->ParticleCount(), 0u) << "not listed";
    auto aura = Aura();
    Service->SetLoop(aura, false);
    EXPECT_FALSE(System(aura).Looping);
}
