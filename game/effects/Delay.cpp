#include "game/effects/Delay.h"

#include "engine/animation/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Renderers.h"

namespace game {

void Delay::Fields(engine::FieldVisitor& visit) {
    visit.Visit("DelayTime", DelayTime);
}

void Delay::OnEnable() {
    mTotalTime = 0;
    if (DelayTime > 0) {
        mUseDelay = true;
        DisableAllRenderEffects();
        DisableAllChildDelay();
    } else {
        mUseDelay = false;
        RemoveDelayEffect();
    }
}

void Delay::Update() {
    mTotalTime += engine::Time::DeltaTime() * mTimeSpeed;
    if (mUseDelay && DelayTime - mTotalTime <= 0) {
        mUseDelay = false;
        RemoveDelayEffect();
    }
}

void Delay::DisableAllRenderEffects() {
    // Parents wake before their children, so most of these have not woken yet: switched off now, they
    // never show; a stopped particle system also skips its play on awake.
    for (auto* renderer : Owner().GetComponentsInChildren<engine::Renderer>(false))
        renderer->SetEnabled(false);
    for (auto* animator : Owner().GetComponentsInChildren<engine::Animator>(false))
        animator->SetEnabled(false);
    for (auto* system : Owner().GetComponentsInChildren<engine::ParticleSystem>(false))
        system->Stop();
}

void Delay::DisableAllChildDelay() {
    // Inactive ones too: a part switched off by quality may come back, and must not start early.
    for (auto* delay : Owner().GetComponentsInChildren<Delay>(true)) {
        if (delay != this) delay->SetEnabled(false);
    }
}

void Delay::RemoveDelayEffect() {
    EnableGameObjectRenderEffects(Owner());
    engine::Transform& transform = GetTransform();
    for (size_t i = 0; i < transform.ChildCount(); ++i)
        EnableChildRenderOrDelay(transform.Child(i).Owner());
    // The wait is over; staying enabled lets the next showing of the object wait again.
}

void Delay::EnableChildRenderOrDelay(engine::GameObject& go) {
    if (auto* nested = go.GetComponent<Delay>()) {
        nested->SetEnabled(true);  // its own wait starts here
        return;
    }
    EnableGameObjectRenderEffects(go);
    engine::Transform& transform = go.GetTransform();
    for (size_t i = 0; i < transform.ChildCount(); ++i)
        EnableChildRenderOrDelay(transform.Child(i).Owner());
}

void Delay::EnableGameObjectRenderEffects(engine::GameObject& go) {
    if (auto* renderer = go.GetComponent<engine::Renderer>()) renderer->SetEnabled(true);
    if (auto* animator = go.GetComponent<engine::Animator>()) animator->SetEnabled(true);
    if (auto* system = go.GetComponent<engine::ParticleSystem>()) {
        if (auto* particles = go.GetComponent<engine::ParticleRenderer>()) particles->SetEnabled(true);
        system->Play();
    }
}

}  // namespace game
