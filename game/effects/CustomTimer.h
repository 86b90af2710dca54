#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class ParticleSystem;
class Renderer;
}  // namespace engine

namespace game {

class Delay;

/// Plays a whole effect at its own speed and gives its shaders their own clock.
///
/// Lives on an effect's root. The speed goes to every animator, particle system, Delay and nested
/// CustomTimer on its object and below it. Its clock counts the engine's scaled frame time times the
/// speed, from 0 each time it is enabled (an effect from a pool starts afresh), and each frame reaches the
/// shaders as the float "CustomTotalTime" of every renderer's property block; other values in those blocks
/// stay. The parts are held by handle, collected when enabled and again after NeedUpdateCatchComponents.
class CustomTimer final : public engine::Component {
public:
    static constexpr const char* TotalTimeName = "CustomTotalTime";

    float TimeSpeed = 1;  ///< playback speed, set in content

    void Fields(engine::FieldVisitor& visit) override;

    /// Sets the speed of the effect and of every nested timer.
    void ChangeSpeed(float speed);
    /// Parts were added or removed: collect them again before the next use.
    void NeedUpdateCatchComponents() { bNeedUpdateCatchComponents = true; }
    /// The effect's own clock, in seconds.
    float TotalTime() const { return mTotalTime; }

private:
    void OnEnable() override;
    void Update() override;

    void UpdateCatchComponents();
    void UpdateTotalTime();

    float mTotalTime = 0;
    std::vector<engine::Handle<engine::Renderer>> mRenderers;
    std::vector<engine::Handle<engine::Animator>> mAnimators;
    std::vector<engine::Handle<engine::ParticleSystem>> mParticleSystems;
    std::vector<engine::Handle<Delay>> mDelays;
    bool bNeedUpdateCatchComponents = true;
    // Set while this timer's change walks its subtree: a second timer on the same object finds this one
    // below itself, and must not hand the change back.
    bool _changing = false;
};

}  // namespace game
