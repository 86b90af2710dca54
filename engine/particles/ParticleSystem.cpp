/*
 * Simulates particle effects frame by frame. OnEnable enters a system in a shared list, and one
 * function hooked to the runtime goes through that list and calls Step, which ages and moves the
 * living particles first and emits new ones after. Play only resets the clock, the delay and the
 * burst position; particles come from later steps, by rate and by burst, through Emit to Spawn.
 * Simulate drives the same Step by hand.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr float Gravity = 80;

std::vector<Handle<ParticleSystem>>& Live() {
    static std::vector<Handle<ParticleSystem>> live;
    return live;
}

void Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Runtime::Get().AddSystem(Phase::Particles, 0, [] { ParticleSystem::StepAll(Time::DeltaTime()); });
}

float Between(Random& random, Vec2 range) {
    return random.Range(std::min(range.x, range.y), std::max(range.x, range.y));
}

}  // namespace

void ParticleSystem::Fields(FieldVisitor& v) {
    v.Visit("Duration", Duration);
    v.Visit("Looping", Looping);
    v.Visit("PlayOnAwake", PlayOnAwake);
    v.Visit("StartDelay", StartDelay);
    v.Visit("StartLifetime", StartLifetime);
    v.Visit("StartSpeed", StartSpeed);
    v.Visit("StartSize", StartSize);
    v.Visit("StartRotation", StartRotation);
    v.Visit("StartColor", StartColor);
    v.Visit("StartColorAlt", StartColorAlt);
    v.Visit("RandomColor", RandomColor);
    v.Visit("GravityModifier", GravityModifier);
    v.Visit("SimulationSpeed", SimulationSpeed);
    v.Visit("MaxParticles", MaxParticles);
    v.Visit("RateOverTime", RateOverTime);
    v.Visit("Bursts", Bursts);
    v.Visit("Shape", Shape, {"Point", "Sphere", "Hemisphere", "Cone", "Box", "Circle"});
    v.Visit("ShapeRadius", ShapeRadius);
    v.Visit("ShapeAngle", ShapeAngle);
    v.Visit("BoxSize", BoxSize);
    v.Visit("SimulationSpace", SimulationSpace, {"Local", "World"});
    v.Visit("VelocityOverLifetime", VelocityOverLifetime);
    v.Visit("Drag", Drag);
    v.Visit("EndColor", EndColor);
    v.Visit("ColorOverLifetime", ColorOverLifetime);
    v.Visit("EndSize", EndSize);
    v.Visit("Material", Material);
    v.Refers("Material", "material");
    v.Visit("Additive", Additive);
}

void ParticleSystem::OnEnable() {
    Install();
    // A system switched off and on again before the next StepAll is still in the list; a second
    // entry would step it twice a frame.
    if (!_listed) {
        _listed = true;
        Live().emplace_back(this);
    }
    _awake = true;
    if (PlayOnAwake && !_skipPlayOnAwake) Play();
    _skipPlayOnAwake = false;
}

void ParticleSystem::OnDisable() {
    _awake = false;
    _skipPlayOnAwake = false;
    // An inactive effect keeps nothing: shown again, it starts afresh.
    _emitting = _paused = false;
    _particles.clear();
}

void ParticleSystem::Play() {
    if (_paused) {
        _paused = false;  // a paused system goes on where it stood
        return;
    }
    if (_emitting) return;
    _emitting = true;
    _time = 0;
    // Bursts fire in time order whatever order content lists them in.
    std::vector<std::pair<float, float>> bursts;
    for (size_t i = 0; i + 1 < Bursts.size(); i += 2)
        bursts.emplace_back(Bursts[i], Bursts[i + 1]);
    std::sort(bursts.begin(), bursts.end());
    Bursts.clear();
    for (auto [at, count] : bursts) {
        Bursts.push_back(at);
        Bursts.push_back(count);
    }
    _delayLeft = StartDelay;
    _emitCarry = 0;
    _nextBurst = 0;
}

void ParticleSystem::Stop(bool clear) {
    // A Stop that comes before OnEnable on an object about to wake would be undone by PlayOnAwake,
    // so it is remembered for that one OnEnable.
    if (!_awake && Enabled() && Owner().ActiveInHierarchy()) _skipPlayOnAwake = true;
    _emitting = false;
    _paused = false;
    if (clear) _particles.clear();
}

// Counts from now and can shorten or lengthen a life: a particle aged 2 and given 0.5 ends at 2.5.
void ParticleSystem::SetRemainingLifetime(float seconds) {
    const float left = std::max(0.0f, seconds);
    for (Particle& particle : _particles)
        particle.Lifetime = particle.Age + left;
}

void ParticleSystem::Simulate(float seconds, bool restart) {
    if (restart) {
        _particles.clear();
        _emitting = false;
        _paused = false;
        Play();
    }
    // Small steps, so that a long seek looks like the same time played.
    const float step = 1.0f / 30.0f;
    while (seconds > 0) {
        const float dt = std::min(step, seconds);
        // Step multiplies by SimulationSpeed again, so `seconds` is effect time: at speed 2, 1/30
        // is passed as 1/60 and advances 1/30. At speed 0 Step does nothing, yet the loop still
        // ends.
        Step(dt / std::max(SimulationSpeed, 1e-6f));
        seconds -= dt;
    }
}

void ParticleSystem::Step(float seconds) {
    if (_paused) return;
    const float dt = seconds * std::max(0.0f, SimulationSpeed);
    if (dt <= 0) return;
    // Age and move what is alive.
    const Vec3 gravity = Vec3(0, -Gravity * GravityModifier, 0);
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.Age += dt;
        if (p.Age >= p.Lifetime) {
            // The last particle fills the gap and has not been stepped yet, so `i` stays. Particle
            // order is not kept.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.Velocity += (gravity + VelocityOverLifetime) * dt;
        // Clamped, since a Drag of 40 over 1/30 s would otherwise give a factor below zero and
        // throw the particle backwards.
        if (Drag > 0) p.Velocity *= std::max(0.0f, 1 - Drag * dt);
        p.Position += p.Velocity * dt;
        ++i;
    }
    if (!_emitting) return;
    float left = dt;
    if (_delayLeft > 0) {
        _delayLeft -= left;
        if (_delayLeft > 0) return;
        // Only the time past the delay counts: with 0.01 left and a step of 0.03, emission gets
        // 0.02.
        left = -_delayLeft;
        _delayLeft = 0;
    }
    _time += left;
    FireBursts(std::min(_time, Duration));
    _emitCarry += RateOverTime * left;
    // The fraction is carried over: a rate of 45 at 1/60 s adds 0.75, so the first step emits none
    // and the second, at 1.5, emits one and keeps 0.5.
    const int count = static_cast<int>(_emitCarry);
    _emitCarry -= static_cast<float>(count);
    Emit(count);
    if (_time >= Duration) {
        // With a Duration of 0 the loop below would never end.
        if (Looping && Duration > 0) {
            while (_time >= Duration)
                _time -= Duration;
            _nextBurst = 0;
            // With Duration 1, a step from 0.98 to 1.02 fires bursts up to 1, wraps to 0.02 and at
            // once fires those at the start of the new cycle.
            FireBursts(_time);
        } else {
            _emitting = false;
        }
    }
}

void ParticleSystem::FireBursts(float upTo) {
    // _nextBurst counts pairs: [0, 10, 0.5, 20] with upTo 0.6 emits 10, then 20, and stops at 2.
    // It relies on Play's sorting, as the next pair holds back all behind it.
    while (_nextBurst * 2 + 1 < Bursts.size() && Bursts[_nextBurst * 2] <= upTo) {
        Emit(static_cast<int>(Bursts[_nextBurst * 2 + 1]));
        ++_nextBurst;
    }
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < MaxParticles; ++i)
        Spawn();
}

void ParticleSystem::Spawn() {
    Particle p;
    Vec3 local(0), direction = Forward;
    switch (Shape) {
        case ShapeKind::Point:
            break;
        case ShapeKind::Sphere:
        case ShapeKind::Hemisphere: {
            direction = _random.OnUnitSphere();
            if (Shape == ShapeKind::Hemisphere) direction.y = std::abs(direction.y);
            // The cube root spreads points evenly through the volume: draws below 0.125, one in
            // eight, fall in the inner half of the radius, which holds an eighth of the volume.
            local = direction * ShapeRadius * std::cbrt(_random.Value());
            break;
        }
        case ShapeKind::Cone: {
            const Vec2 disc = _random.InsideUnitCircle();
            local = Vec3(disc.x, 0, disc.y) * ShapeRadius;
            // One disc point sets both place and tilt: with ShapeAngle 45 the centre goes straight
            // up and the rim leans out by 45 degrees.
            const float spread = std::tan(glm::radians(ShapeAngle));
            // Cones open along the object's up axis, the way effects spray out of the ground.
            direction = SafeNormalize(Vec3(disc.x * spread, 1, disc.y * spread));
            break;
        }
        case ShapeKind::Box:
            local = Vec3(_random.Range(-0.5f, 0.5f), _random.Range(-0.5f, 0.5f), _random.Range(-0.5f, 0.5f)) *
                    BoxSize;
            direction = Up;
            break;
        case ShapeKind::Circle: {
            const float angle = _random.Value() * 6.2831853f;
            direction = Vec3(std::cos(angle), 0, std::sin(angle));
            local = direction * ShapeRadius;
            break;
        }
    }
    const float speed = Between(_random, StartSpeed);
    if (SimulationSpace == Space::World) {
        const Transform& transform = GetTransform();
        p.Position = transform.TransformPoint(local);
        p.Velocity = transform.TransformDirection(direction) * speed;
    } else {
        p.Position = local;
        p.Velocity = direction * speed;
    }
    // Kept above zero because ColorOf and SizeOf divide by it.
    p.Lifetime = std::max(0.01f, Between(_random, StartLifetime));
    p.StartSize = Between(_random, StartSize);
    p.Rotation = Between(_random, StartRotation);
    p.StartColor = RandomColor && _random.Chance(0.5f) ? StartColorAlt : StartColor;
    _particles.push_back(p);
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    if (!ColorOverLifetime) return particle.StartColor;
    const float t = Clamp01(particle.Age / particle.Lifetime);
    const Color& a = particle.StartColor;
    const Color b{a.R * EndColor.R, a.G * EndColor.G, a.B * EndColor.B, a.A * EndColor.A};
    return {Lerp(a.R, b.R, t), Lerp(a.G, b.G, t), Lerp(a.B, b.B, t), Lerp(a.A, b.A, t)};
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    const float t = Clamp01(particle.Age / particle.Lifetime);
    return particle.StartSize * Lerp(1.0f, EndSize, t);
}

void ParticleSystem::StepAll(float seconds) {
    auto& live = Live();
    for (size_t i = 0; i < live.size();) {
        ParticleSystem* system = live[i].Get();
        if (system == nullptr || !system->IsActiveAndEnabled()) {
            // Cleared so that the next OnEnable lists the system again.
            if (system != nullptr) system->_listed = false;
            live[i] = live.back();
            live.pop_back();
            continue;
        }
        system->Step(seconds);
        ++i;
    }
}

void RegisterParticleComponents() {
    ClassRegistry::AddComponent<ParticleSystem>("ParticleSystem");
}

}  // namespace engine
