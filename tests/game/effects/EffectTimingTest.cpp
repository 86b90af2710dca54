// Effect timing on the real engine: staged parts held back by Delay (at once, nested, shown again from a
// pool), an effect's own speed and shader clock from CustomTimer (fast, frozen, a paused game), timers
// that meet on one object, and the staged hit effect of the cooked monster bundle.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/host/Device.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/scene/Renderers.h"
#include "game/effects/CustomTimer.h"
#include "game/effects/Delay.h"
#include "game/effects/EffectComponents.h"
#include "game/frame/assets/ResourcesService.h"
#include "game/frame/media/ParticleService.h"
#include "tests/game/CookedGameFixture.h"

using engine::GameObject;
using engine::ParticleRenderer;
using engine::ParticleSystem;
using game::CustomTimer;
using game::Delay;

namespace {

// The game time one fixture frame is expected to add: a timer at speed 1 reads this after its
// first frame.
constexpr float Frame = 1.0f / 30.0f;
// Nine frames at 30 a second, so the ring is due after 0.3 s and the embers after 0.6 s.
constexpr float Wait = 0.3f;  ///< each stage's delay in the fixture

/// One part of an effect: a one-shot burst, drawn, with an animator beside it.
struct Part {
    // The pointers are borrowed from the runtime and dangle once the effect's root is destroyed;
    // Build fills them anew.
    GameObject* Object = nullptr;
    ParticleSystem* System = nullptr;
    ParticleRenderer* Renderer = nullptr;
    engine::Animator* Animator = nullptr;
    Delay* Stage = nullptr;  ///< its Delay, if it has one

    // Not the opposite of Held: a part just switched on has its renderer enabled but no particles
    // until the next frame, and is then neither.
    bool Shown() const { return Renderer->Enabled() && !System->Particles().empty(); }
    bool Held() const { return !Renderer->Enabled() && System->Particles().empty() && !Animator->Enabled(); }
};

/// A staged effect as content would make one: a flash at once, a ring after Wait, embers inside the ring
/// after another Wait; CustomTimer on the root when asked for. Built hidden, shown as a pool shows it.
class Effect : public gametest::CookedGameFixture {
protected:
    void SetUp() override {
        CookedGameFixture::SetUp();
        game::RegisterEffectComponents();
    }

    // A negative `delay` gives a part without a Delay, while zero gives one that has nothing to
    // wait for. The Delay is added before the system and the animator, so it has to hold back
    // components that come after it on the object.
    Part MakePart(const std::string& name, GameObject* parent, float delay) {
        Part part;
        part.Object = &engine::Runtime::Get().CreateObject(name);
        // Parented before any component is added, so under a hidden root the components do not
        // start until Show.
        if (parent != nullptr) part.Object->GetTransform().SetParent(&parent->GetTransform(), false);
        if (delay >= 0) {
            part.Stage = &part.Object->AddComponent<Delay>();
            part.Stage->DelayTime = delay;
        }
        part.System = &part.Object->AddComponent<ParticleSystem>();
        // Everything comes from the burst. The particles live 2 s, well past the 0.6 s of both
        // waits, so the flash is still there when the embers come out.
        part.System->RateOverTime = 0;
        part.System->Bursts = {0, 6};
        part.System->StartLifetime = {2, 2};
        part.System->Duration = 2;
        part.Renderer = &part.Object->AddComponent<ParticleRenderer>();
        part.Animator = &part.Object->AddComponent<engine::Animator>();
        return part;
    }

    /// Builds the effect hidden; Show() activates it.
    void Build(bool timer, float timeSpeed = 1, float ringWait = Wait) {
        Root = &engine::Runtime::Get().CreateObject("Effect");
        // Hidden first, so that the timer and all parts wake together in Show, with their speeds
        // and delays already set.
        Root->SetActive(false);
        if (timer) {
            Timer = &Root->AddComponent<CustomTimer>();
            Timer->TimeSpeed = timeSpeed;
        }
        Flash = MakePart("Flash", Root, -1);
        Ring = MakePart("Ring", Root, ringWait);
        // A child of the ring, not of the root: its wait starts when the ring's ends, which makes
        // the two add up.
        Embers = MakePart("Embers", Ring.Object, Wait);
    }
    void Show() { Root->SetActive(true); }
    void Frames(int count) { CookedGameFixture::Frames(count); }
    // Rounds, because a float quotient such as 0.3 / (1/30) can fall just below 9 and would be cut
    // to 8.
    static int FramesFor(float seconds) { return static_cast<int>(std::lround(seconds / Frame)); }
    // -1 means the timer has not written to this renderer; 0 is a real reading, that of a frozen
    // clock.
    static float Clock(const Part& part) {
        return part.Renderer->HasBlock() ? part.Renderer->Block().GetFloat(CustomTimer::TotalTimeName, -1)
                                         : -1;
    }

    GameObject* Root = nullptr;
    CustomTimer* Timer = nullptr;
    Part Flash, Ring, Embers;
};

}  // namespace

TEST_F(Effect, DelaysShowTheirPartsStageByStageAndANestedOneWaitsForItsParent) {
    Build(false);
    Show();
    Frames(1);
    EXPECT_TRUE(Flash.Shown());
    EXPECT_TRUE(Ring.Held()) << "a stopped system skips its play on awake, though it woke after the Delay";
    EXPECT_TRUE(Ring.Stage->Waiting());
    EXPECT_TRUE(Embers.Held());
    EXPECT_FALSE(Embers.Stage->Enabled()) << "the inner wait starts only when the outer one is over";

    // Eight frames in all, or 0.267 s, is still short of 0.3 s. Two more make 0.333 s, past the
    // ring's wait but early in that of the embers.
    Frames(FramesFor(Wait) - 2);
    EXPECT_TRUE(Ring.Held());
    Frames(2);
    EXPECT_TRUE(Ring.Shown());
    EXPECT_TRUE(Ring.Animator->Enabled());
    EXPECT_FALSE(Ring.Stage->Waiting());
    EXPECT_TRUE(Embers.Stage->Enabled());
    EXPECT_TRUE(Embers.Stage->Waiting());
    EXPECT_TRUE(Embers.Held());

    // Brings the total to 21 frames, 0.7 s, which leaves some frames over the 0.6 s the embers
    // need.
    Frames(FramesFor(Wait) + 2);
    EXPECT_TRUE(Embers.Shown());
    EXPECT_TRUE(Embers.Animator->Enabled());
    EXPECT_TRUE(Flash.Shown() && Ring.Shown()) << "particles already out live on";
}

TEST_F(Effect, ADelayOfZeroShowsItsPartsInTheStepThatEnablesIt) {
    Build(false, 1, 0);
    Show();
    // Checked before any frame has run: the hand-over has to happen while the object is being
    // enabled. The particles themselves need the frame below.
    EXPECT_FALSE(Ring.Stage->Waiting());
    EXPECT_TRUE(Ring.Renderer->Enabled());
    EXPECT_TRUE(Ring.System->IsPlaying());
    EXPECT_TRUE(Embers.Stage->Waiting()) << "handed over at once";
    Frames(1);
    EXPECT_TRUE(Ring.Shown());
    EXPECT_TRUE(Embers.Held());
}

TEST_F(Effect, AnEffectShownAgainFromItsPoolStartsItsClockAndItsWaitsAfresh) {
    Build(true);
    Show();
    Frames(FramesFor(2 * Wait) + 3);
    ASSERT_TRUE(Embers.Shown());
    // Off and on with no frame between, as when a pool hands the effect straight out again. All
    // that was shown has to be held back anew, the inner Delay switched off included.
    Root->SetActive(false);
    Root->SetActive(true);
    EXPECT_EQ(Timer->TotalTime(), 0);
    EXPECT_TRUE(Ring.Stage->Waiting());
    EXPECT_FALSE(Embers.Stage->Enabled());
    Frames(1);
    EXPECT_TRUE(Flash.Shown());
    EXPECT_TRUE(Ring.Held());
    EXPECT_TRUE(Embers.Held());
    // One frame, not 22: the shader clock restarts with the timer instead of going on from the
    // first showing.
    EXPECT_FLOAT_EQ(Clock(Flash), Frame);
    Frames(FramesFor(2 * Wait) + 3);
    EXPECT_TRUE(Embers.Shown());
}

TEST_F(Effect, TheTimersSpeedDrivesEveryPartAndTheShaderClock) {
    struct Case {
        float TimeSpeed;
        float TimeScale;  ///< the game's time scale: 0 is a paused game
        float Clock;      ///< what "CustomTotalTime" reads after 12 frames
        bool RingShown;   ///< after 6 frames, half the ring's wait
    };
    // The ring waits ten frames of the effect's own time. At speed 2 that is five real frames, so
    // it is out by the sixth, and the clock reads 24 frames after 12. Speed 0 and a paused game
    // both hold the ring and the clock at zero.
    const Case cases[] = {
        {1, 1, 12 * Frame, false},
        {2, 1, 24 * Frame, true},
        {0, 1, 0, false},
        {1, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.TimeSpeed << ", time scale " << c.TimeScale);
        Build(true, c.TimeSpeed, 10 * Frame);
        // Written before the timer first touches the block, to show that the timer sets its own
        // value there and does not replace the block.
        Flash.Renderer->Block().SetFloat("_Glow", 0.5f);
        Show();
        // Changes game time only: with scale 0 and speed 1, the parts still have to report speed 1
        // below.
        engine::Time::SetTimeScale(c.TimeScale);
        for (const Part* part : {&Flash, &Ring, &Embers}) {
            EXPECT_EQ(part->Animator->Speed(), c.TimeSpeed);
            EXPECT_EQ(part->System->SimulationSpeed, c.TimeSpeed);
        }
        EXPECT_EQ(Ring.Stage->TimeSpeed(), c.TimeSpeed);
        EXPECT_EQ(Embers.Stage->TimeSpeed(), c.TimeSpeed) << "a Delay that is not waiting yet is set too";
        Frames(6);
        EXPECT_EQ(Ring.Shown(), c.RingShown);
        Frames(6);
        EXPECT_NEAR(Timer->TotalTime(), c.Clock, 1e-5);
        for (const Part* part : {&Flash, &Ring, &Embers})
            EXPECT_NEAR(Clock(*part), c.Clock, 1e-5) << part->Object->Name();
        EXPECT_EQ(Flash.Renderer->Block().GetFloat("_Glow"), 0.5f) << "other values in the block stay";
        // The checks above do not stop the test, so even a failing case gets here. The time scale
        // is static and would stay at 0 after the paused case; the frame lets the old effect go
        // before the next Build.
        GameObject::Destroy(*Root);
        engine::Time::SetTimeScale(1);
        Frames(1);
    }
}

TEST_F(Effect, TimersThatMeetOnOneObjectOrNestedBelowAreEachGivenTheChange) {
    Build(true);
    auto& second = Root->AddComponent<CustomTimer>();
    auto& inner = Ring.Object->AddComponent<CustomTimer>();
    auto& deepest = Embers.Object->AddComponent<CustomTimer>();
    Show();
    // Two timers share the root and two more sit below it. Either one on the root reaches all
    // four, and the last change wins, whichever timer made it.
    Timer->ChangeSpeed(3);
    for (CustomTimer* timer : {Timer, &second, &inner, &deepest})
        EXPECT_EQ(timer->TimeSpeed, 3);
    second.ChangeSpeed(0.5f);
    EXPECT_EQ(Timer->TimeSpeed, 0.5f);
    EXPECT_EQ(Embers.Stage->TimeSpeed(), 0.5f);
    EXPECT_EQ(Embers.System->SimulationSpeed, 0.5f);
    // Starts at the ring, so only the ring and what is below it take 2, while the root's timers
    // keep 0.5.
    inner.ChangeSpeed(2);
    EXPECT_EQ(Timer->TimeSpeed, 0.5f) << "a change goes down, never up";
    EXPECT_EQ(deepest.TimeSpeed, 2);
}

TEST_F(Effect, PartsAddedLaterAreTakenInOnceTheTimerIsTold) {
    Build(true);
    Show();
    // Added under a root that is already active, so it starts at once and at its default speed.
    Part late = MakePart("Late", Root, -1);
    Timer->ChangeSpeed(2);
    EXPECT_EQ(late.Animator->Speed(), 1) << "not collected yet";
    Timer->NeedUpdateCatchComponents();
    // The same speed is given again on purpose: ChangeSpeed has to pass it on even though the
    // value is not new, or the late part would stay at 1.
    Timer->ChangeSpeed(2);
    EXPECT_EQ(late.Animator->Speed(), 2);
    EXPECT_EQ(late.System->SimulationSpeed, 2);
    Frames(1);
    EXPECT_NEAR(Clock(late), 2 * Frame, 1e-6);
}

namespace {

/// The cooked monster bundle on a top-tier device, its effects shown through the particle service as a
/// battle shows them.
class CookedEffect : public gametest::CookedGameFixture {
protected:
    void SetUp() override {
        CookedGameFixture::SetUp();
        // Set before the bundle is loaded and the effect shown, as the test needs the Low, Middle
        // and High parts all drawn.
        engine::DeviceFacts facts;
        facts.ProcessorMHz = 3000;
        facts.MemoryMB = 8192;
        engine::Device::SetFacts(facts);
        game::RegisterEffectComponents();
        game::ResourcesService::Instance()->LoadBundle("MonsterCommon");
    }
    // `part` has to name an object below the effect that has a renderer and a particle system; the
    // results are used unchecked.
    static bool Drawn(const game::ParticleService::Effect& effect, const char* part) {
        auto* renderer = effect->GetTransform().Find(part)->Owner().GetComponent<ParticleRenderer>();
        return renderer->Enabled() && !renderer->Owner().GetComponent<ParticleSystem>()->Particles().empty();
    }
};

}  // namespace

TEST_F(CookedEffect, TheMonsterHitFlashesThenRingsThenSendsEmbersEachTimeItIsShown) {
    // The second round shows the effect after RecycleAll, so its waits and clock must start over.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(testing::Message() << "showing " << showing);
        auto effect = game::ParticleService::Instance().ShowParticle("Monster_hit", "MonsterCommon",
                                                                     {0, 0, 0}, {0, 0, 0}, 1, true);
        ASSERT_TRUE(effect) << ::testing::PrintToString(Problems);
        // Frame 1 is 0.033 s, before the ring's 0.04 s. Frame 2 is 0.067 s, past it but short of
        // 0.1 s, and frame 4 is 0.133 s, past both.
        Frames(1);
        EXPECT_TRUE(Drawn(effect, "Low"));
        EXPECT_FALSE(Drawn(effect, "Middle"));
        EXPECT_FALSE(Drawn(effect, "High"));
        Frames(1);
        EXPECT_TRUE(Drawn(effect, "Middle")) << "the ring after 0.04 s";
        EXPECT_FALSE(Drawn(effect, "High"));
        Frames(2);
        EXPECT_TRUE(Drawn(effect, "High")) << "the embers after 0.1 s";
        auto* ring = effect->GetTransform().Find("Middle")->Owner().GetComponent<ParticleRenderer>();
        ASSERT_EQ(ring->Materials.size(), 1u);
        EXPECT_TRUE(ring->Materials.front()->IsKeywordEnabled("RING"));
        // Four frames in both rounds; a clock that was not reset would read more in the second.
        EXPECT_NEAR(ring->Block().GetFloat(CustomTimer::TotalTimeName), 4 * Frame, 1e-5)
            << "the ring's clock";
        game::ParticleService::Instance().RecycleAll();
        Frames(1);
    }
    EXPECT_TRUE(Problems.empty()) << ::testing::PrintToString(Problems);
}
