#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/math/Math.h"

namespace engine {

/// One live particle, in the system's simulation space.
struct Particle {
    Vec3 Position{0};
    Vec3 Velocity{0};
    float Age = 0;
    float Lifetime = 1;
    float StartSize = 1;
    float Rotation = 0;  ///< degrees about the view axis
    Color StartColor;
};

/// A particle emitter simulated on the CPU; a renderer draws what `Particles()` holds.
///
/// Plays when its object becomes active if PlayOnAwake is set, so a pooled effect restarts whenever it is
/// shown. One cycle lasts Duration seconds (repeating when Looping); particles outlive the cycle by their
/// lifetime. The system has stopped once it is not emitting and no particle is left. SimulationSpeed scales
/// its own clock on top of the game's time scale; Pause freezes it where it is.
class ParticleSystem final : public Component {
public:
    enum class ShapeKind { Point, Sphere, Hemisphere, Cone, Box, Circle };
    enum class Space { Local, World };

    // Content fields.
    float Duration = 1;
    bool Looping = false;
    bool PlayOnAwake = true;
    float StartDelay = 0;
    Vec2 StartLifetime{1, 1};  ///< min, max seconds
    Vec2 StartSpeed{1, 1};     ///< min, max units per second
    Vec2 StartSize{0.5f, 0.5f};
    Vec2 StartRotation{0, 0};  ///< min, max degrees
    Color StartColor;
    Color StartColorAlt;  ///< with RandomColor, each particle picks between the two
    bool RandomColor = false;
    float GravityModifier = 0;  ///< times the world's gravity of 80 units/s^2
    float SimulationSpeed = 1;
    int MaxParticles = 200;
    float RateOverTime = 10;    ///< particles per second
    std::vector<float> Bursts;  ///< pairs: time into the cycle, count; [0, 20, 0.5, 10]
    ShapeKind Shape = ShapeKind::Cone;
    float ShapeRadius = 0.5f;
    float ShapeAngle = 25;  ///< cone half-angle, degrees
    Vec3 BoxSize{1, 1, 1};
    Space SimulationSpace = Space::World;
    Vec3 VelocityOverLifetime{0};  ///< added each second, in simulation space
    float Drag = 0;
    Color EndColor;  ///< colour multiplied in by the end of life (alpha fades with it)
    bool ColorOverLifetime = false;
    float EndSize = 1;     ///< size multiplier at the end of life
    std::string Material;  ///< material key for the renderer
    bool Additive = true;

    void Fields(FieldVisitor& visitor) override;

    void Play();
    /// Stops emitting; particles alive finish their lives unless `clear`. Stopped while its object is being
    /// shown but before this system has woken (a component higher up the effect holds its parts back as it
    /// wakes, and parents wake before children), it also skips that one play on awake.
    void Stop(bool clear = false);
    void Pause() { _paused = true; }
    bool IsPaused() const { return _paused; }
    bool IsPlaying() const { return !_paused && (_emitting || !_particles.empty()); }
    /// Not emitting and nothing left alive.
    bool IsStopped() const { return !_emitting && _particles.empty(); }
    void Clear() { _particles.clear(); }
    /// Every live particle dies `seconds` from now (none sooner than now); new ones live as they would.
    void SetRemainingLifetime(float seconds);
    /// Restarts and simulates `seconds` at once (seek).
    void Simulate(float seconds, bool restart = true);

    /// Advances by `seconds` of game time (times SimulationSpeed); the particles phase calls it.
    void Step(float seconds);
    const std::vector<Particle>& Particles() const { return _particles; }
    /// A particle's current colour and size after the over-lifetime changes.
    Color ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;
    /// Seconds into the current cycle.
    float CycleTime() const { return _time; }

    /// Steps every live system by the frame's scaled time; installed as a system of the particles phase.
    static void StepAll(float seconds);

private:
    void OnEnable() override;
    void OnDisable() override;
    void Emit(int count);
    void FireBursts(float upTo);
    void Spawn();

    std::vector<Particle> _particles;
    Random _random{Random::Engine().Next()};
    bool _emitting = false;
    bool _paused = false;
    float _time = 0;
    float _delayLeft = 0;
    float _emitCarry = 0;
    size_t _nextBurst = 0;
    bool _listed = false;  // in the list the particles phase steps
    bool _awake = false;   // between OnEnable and OnDisable
    bool _skipPlayOnAwake = false;
};

/// Registers the particle classes by name.
void RegisterParticleComponents();

}  // namespace engine
