#include "game/effects/CustomTimer.h"

#include "engine/animation/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderProperty.h"
#include "engine/scene/Renderers.h"
#include "game/effects/Delay.h"

namespace game {
namespace {

template <typename T>
std::vector<engine::Handle<T>> Below(const engine::GameObject& root) {
    std::vector<engine::Handle<T>> found;
    for (T* component : root.GetComponentsInChildren<T>(false))
        found.emplace_back(component);
    return found;
}

}  // namespace

void CustomTimer::Fields(engine::FieldVisitor& visit) {
    visit.Visit("TimeSpeed", TimeSpeed);
}

void CustomTimer::OnEnable() {
    mTotalTime = 0;
    UpdateCatchComponents();
    ChangeSpeed(TimeSpeed);
}

void CustomTimer::Update() {
    mTotalTime += engine::Time::DeltaTime() * TimeSpeed;
    UpdateTotalTime();
}

void CustomTimer::UpdateCatchComponents() {
    mRenderers = Below<engine::Renderer>(Owner());
    mAnimators = Below<engine::Animator>(Owner());
    mParticleSystems = Below<engine::ParticleSystem>(Owner());
    mDelays = Below<Delay>(Owner());
    bNeedUpdateCatchComponents = false;
}

void CustomTimer::ChangeSpeed(float speed) {
    TimeSpeed = speed;
    if (bNeedUpdateCatchComponents) UpdateCatchComponents();
    for (const auto& animator : mAnimators) {
        if (animator) animator->SetSpeed(speed);
    }
    for (const auto& system : mParticleSystems) {
        if (system) system->SimulationSpeed = speed;
    }
    for (const auto& delay : mDelays) {
        if (delay) delay->mTimeSpeed = speed;
    }
    // Each nested timer repeats the walk in its own subtree, so one two levels down is set twice, to the
    // same value. A timer already in this change (a second one on the same object) is passed over: the
    // two would otherwise hand the change to each other for ever.
    _changing = true;
    for (CustomTimer* other : Owner().GetComponentsInChildren<CustomTimer>(false)) {
        if (other != this && !other->_changing) other->ChangeSpeed(speed);
    }
    _changing = false;
}

void CustomTimer::UpdateTotalTime() {
    static const int totalTimeId = engine::ShaderProperty::Id(TotalTimeName);
    if (bNeedUpdateCatchComponents) UpdateCatchComponents();
    // The engine keeps one block a renderer and draws it as it stands, so the value is written in place.
    for (const auto& renderer : mRenderers) {
        if (renderer) renderer->Block().Set(totalTimeId, mTotalTime);
    }
}

}  // namespace game
