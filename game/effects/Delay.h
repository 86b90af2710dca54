#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

/// Holds part of an effect back: for DelayTime seconds after it is enabled, this object and everything below
/// it stay invisible and still; then the parts come on, down to the next nested Delay, which starts its own
/// wait only then. An effect staged this way reads as a flash, then a ring, then embers.
///
/// Lives on any object of an effect prefab. It counts the engine's scaled frame time (a paused game holds
/// the wait) times its own speed, which the effect's CustomTimer sets. It waits once per enabling: after
/// the wait it goes idle, still enabled, so a pooled effect shown again (its object deactivated and
/// activated) waits again; an enclosing Delay disables and re-enables the nested ones itself.
class Delay final : public engine::Component {
public:
    float DelayTime = 0;  ///< seconds to wait, set in content

    void Fields(engine::FieldVisitor& visit) override;

    /// Speed of the wait: 2 ends it in half the time, 0 holds it.
    void ChangeSpeed(float speed) { mTimeSpeed = speed; }
    float TimeSpeed() const { return mTimeSpeed; }
    /// Seconds waited (times the speed) since it was last enabled.
    float TotalTime() const { return mTotalTime; }
    /// A wait is running: the parts are still held back.
    bool Waiting() const { return mUseDelay; }

private:
    friend class CustomTimer;  // sets the speed of the waits below it directly

    void OnEnable() override;
    void Update() override;

    /// Switches off the renderers and animators on this object and below it and stops its particle systems
    /// (particles already out live on).
    void DisableAllRenderEffects();
    /// Disables every other Delay on this object and below it, so each waits for this one to hand over.
    void DisableAllChildDelay();
    /// The wait is over: switches this object's parts on, then each child's, stopping at nested Delays,
    /// which it enables instead.
    void RemoveDelayEffect();
    static void EnableChildRenderOrDelay(engine::GameObject& go);
    static void EnableGameObjectRenderEffects(engine::GameObject& go);

    float mTimeSpeed = 1;
    float mTotalTime = 0;
    bool mUseDelay = false;
};

}  // namespace game
