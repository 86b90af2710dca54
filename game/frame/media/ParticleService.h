#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "game/frame/Singleton.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace game {

class Clock;

/// A looping effect that has been told to stop and waits, in whole ticks of the collector, before it goes
/// back to its pool.
struct DelayRecycleParticle {
    float Time = 0;                         ///< seconds still to wait
    engine::Handle<engine::GameObject> GO;  ///< the effect; empty once returned

    /// Pushes the effect back to its pool and forgets it.
    void Recycle();
};

/// Shows pooled effect objects (sparks, explosions, trails, auras), trims them to the device's
/// performance tier, scales their playback speed, pauses them with the battle and returns them to their
/// pools.
///
/// A service for the run. Effects are scene objects parked in object pools; the service holds them by
/// handle, so one destroyed by other code simply drops out of its list. One-shot effects go back once
/// their first particle system has stopped, collected by a clock that ticks once a second of fixed-step
/// time; looping ones when their owner says so. Whatever leaves the service leaves it at its content's
/// own speed and unpaused, so the next user of the pooled object starts clean. Main thread only.
class ParticleService final : public Singleton<ParticleService> {
public:
    using Effect = engine::Handle<engine::GameObject>;

    /// A one-shot effect at `position`, turned by `euler` degrees, playing at `speed` times its own
    /// speed; empty (and logged) when the bundle has no such effect. An effect made to loop plays one cycle
    /// here, so that it ends and goes back; it loops again for the next user of the pooled instance.
    Effect ShowParticle(const std::string& name, const std::string& assetsBundles,
                        const engine::Vec3& position, const engine::Vec3& euler, float speed,
                        bool isFollowPause);
    /// A looping effect that stays until RecycleLoop or DelayRecycleEffect.
    Effect ShowLoopParticle(const std::string& name, const std::string& assetsBundles,
                            const engine::Vec3& position, const engine::Vec3& euler, float speed,
                            bool isFollowPause);

    /// Stops a looping effect and returns it to its pool at once.
    void RecycleLoop(Effect effect);
    /// Stops a looping effect now and returns it after `time` seconds, counted in collector ticks.
    void DelayRecycleEffect(Effect effect, float time);
    /// Returns every one-shot effect still listed; looping and delayed effects stay.
    void RecycleAll();

    /// Freezes every listed effect (animators to speed 0, particle systems paused); twice is once.
    void Pause();
    /// Lets them run again, animators at the speed they had before the pause.
    void Resume();
    bool IsPause() const { return _isPause; }

    /// Shows the quality parts "Low", "Middle", "High" up to the device's tier and hides the rest.
    void SetParticleByPerformance(Effect effect);
    /// Multiplies the speed of the effect's active animators and particle systems by `speed`.
    void ChangeSpeed(Effect effect, float speed);
    /// Undoes every ChangeSpeed since the effect was shown.
    void ResetSpeed(Effect effect);
    void PauseParticle(Effect effect);
    void ResumeParticle(Effect effect);

    /// The first active particle system of a new pooled instance, not listed by the service.
    engine::Handle<engine::ParticleSystem> CreateEffect(const std::string& name,
                                                        const std::string& assetsBundles);
    /// Sets the looping flag of every active particle system of the effect.
    void SetLoop(Effect effect, bool loop);

    /// The collector's step: returns finished one-shot effects and counts down the delayed ones.
    void Tick();

    size_t ParticleCount() const { return _particleList.size(); }
    size_t LoopParticleCount() const { return _loopParticleList.size(); }
    size_t DelayRecycleCount() const { return _delayRecycleEffect.size(); }

private:
    friend class Singleton<ParticleService>;
    friend struct DelayRecycleParticle;
    ParticleService();

    Effect Take(const std::string& name, const std::string& assetsBundles, const engine::Vec3& position,
                const engine::Vec3& euler, bool restart);
    /// Stops, unfreezes and un-speeds an effect that leaves the service, then parks it in its pool.
    void Return(Effect effect);
    void Unfreeze(Effect effect);
    void ForgetDelayed(const Effect& effect);
    static void Remove(std::vector<Effect>& list, const Effect& effect);

    /// What ChangeSpeed did to one effect: each component it scaled, with the factor that component got
    /// (parts that were hidden at one call got fewer factors), so the reset can undo exactly that even when
    /// the effect has been hidden since.
    struct SpeedChange {
        std::vector<std::pair<engine::Handle<engine::Animator>, float>> Animators;
        std::vector<std::pair<engine::Handle<engine::ParticleSystem>, float>> Systems;
    };

    std::vector<Effect> _particleList;
    std::vector<Effect> _loopParticleList;
    std::vector<DelayRecycleParticle> _delayRecycleEffect;
    bool _isPause = false;
    const std::array<const char*, 3> _partNames{"Low", "Middle", "High"};
    std::unique_ptr<std::map<uint64_t, float>> _pauseAniSpeed;  ///< animator id -> speed; only while paused
    std::map<uint64_t, SpeedChange> _dictionary;                ///< effect id -> speed factors applied
    /// Looping systems of effects shown once, turned to play one cycle until their effect goes back.
    std::vector<engine::Handle<engine::ParticleSystem>> _playOnce;
    std::shared_ptr<Clock> _tick;
};

}  // namespace game
