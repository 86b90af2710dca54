/*
 * Shows pooled effects, either once or looping, and brings them back to the pool in the state they
 * had before. Take fetches and places an object, the two show methods adapt it to the performance
 * tier and speed and put it on a list, and Tick returns one-shot effects that have stopped as well
 * as effects whose delay has run out. Since the pool hands the same objects out again, Return
 * undoes the freeze, the speed factors and the switched-off looping before it pushes. Speeds
 * remembered for a pause are shared by the pause, resume and return paths.
 */
#include "game/frame/media/ParticleService.h"

#include <algorithm>
#include <exception>

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Renderers.h"
#include "game/frame/Clock.h"
#include "game/frame/Define.h"
#include "game/frame/LogHelper.h"
#include "game/frame/TimerService.h"
#include "game/frame/assets/ObjectPoolHelper.h"
#include "game/frame/assets/ResourcesService.h"

namespace game {

namespace {

/// A key for an object that stays the same while it lives, also across pool round trips.
uint64_t IdOf(const engine::Object& object) {
    // Slot 3 with generation 2 gives 3 * 2^32 + 2. A later object in the same slot has another
    // generation, so it cannot pick up speeds recorded for the old one.
    return (static_cast<uint64_t>(object.Slot()) << 32) | object.Generation();
}

/// The effect while it is alive and not about to be destroyed.
engine::GameObject* Live(const ParticleService::Effect& effect) {
    engine::GameObject* object = effect.Get();
    return object != nullptr && !object->Destroying() ? object : nullptr;
}

// The first system found among the active parts stands for the whole effect: it is the one that
// gets stopped, and its end counts as the effect's end. The result is null when there is none.
engine::ParticleSystem* FirstSystem(const engine::GameObject& object) {
    return object.GetComponentInChildren<engine::ParticleSystem>(false);
}

/// Multiplies the factor recorded for `component` by `speed`, recording it first if need be.
template <typename T>
void Scaled(std::vector<std::pair<engine::Handle<T>, float>>& records, T* component, float speed) {
    engine::Handle<T> handle(component);
    for (auto& [known, factor] : records) {
        if (known == handle) {
            // One record holds the product of all changes: speeds 2 and then 1.5 leave a factor of
            // 3, so a single division in ResetSpeed undoes both.
            factor *= speed;
            return;
        }
    }
    records.emplace_back(handle, speed);
}

}  // namespace

void DelayRecycleParticle::Recycle() {
    if (GO) ParticleService::Instance().Return(GO);
    GO.Reset();
}

ParticleService::ParticleService() {
    // The interval callback never ends the clock: the collector runs for the whole game.
    _tick = TimerService::Instance().Increase(0, 1, [] {
        ParticleService::Instance().Tick();
        return false;
    });
}

ParticleService::Effect ParticleService::Take(const std::string& name, const std::string& assetsBundles,
                                              const engine::Vec3& position, const engine::Vec3& euler,
                                              bool restart) {
    Effect effect;
    try {
        if (ResourcesService* resources = ResourcesService::Instance())
            effect = resources->GetObjFromBundlePool(name, assetsBundles, position);
    } catch (const std::exception& error) {
        LogHelper::LogError(error);
    }
    // A missing service, an exception and a dead object all end as an empty handle, so the show
    // methods have one failure to test for.
    if (!Live(effect)) return {};
    // Deactivating around the move restarts the particle systems, as a fresh instance would start.
    if (restart) effect->SetActive(false);
    engine::Transform& transform = effect->GetTransform();
    // The parent comes first, because the local angles set below are relative to it.
    transform.SetParent(&Define::Effect().GetTransform(), true);
    transform.SetPosition(position);
    transform.SetLocalEulerAngles(euler);
    if (restart) effect->SetActive(true);
    return effect;
}

ParticleService::Effect ParticleService::ShowParticle(const std::string& name,
                                                      const std::string& assetsBundles,
                                                      const engine::Vec3& position, const engine::Vec3& euler,
                                                      float speed, bool isFollowPause) {
    Effect effect = Take(name, assetsBundles, position, euler, true);
    if (!effect) {
        LogHelper::LogError("ShowParticle 未找到特效 " + name + " " + assetsBundles);
        return {};
    }
    // The object has just jumped from its old place to the new one, and a trail that kept its
    // points would draw a streak between them.
    for (auto* trail : effect->GetComponentsInChildren<engine::TrailRenderer>(false))
        trail->Clear();
    // Left looping, a system never stops, and the effect would stay on the map for ever (a pool prefab
    // shown as a hit effect did): shown once, it plays one cycle.
    for (auto* system : effect->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        if (!system->Looping) continue;
        system->Looping = false;
        // Only systems that were looping are recorded, so Return switches looping back on for
        // these and leaves the others as they were.
        _playOnce.emplace_back(system);
    }
    // The order of these steps matters. The tier decides which parts are active, and ChangeSpeed
    // scales active parts only. Freezing comes last: an animator at speed 1 shown with speed 2 is
    // remembered as 2 and then set to 0, whereas scaling after the freeze would multiply 0 and
    // leave 1 as the remembered speed.
    SetParticleByPerformance(effect);
    ChangeSpeed(effect, speed);
    _particleList.push_back(effect);
    if (_isPause && isFollowPause) PauseParticle(effect);
    return effect;
}

ParticleService::Effect ParticleService::ShowLoopParticle(const std::string& name,
                                                          const std::string& assetsBundles,
                                                          const engine::Vec3& position,
                                                          const engine::Vec3& euler, float speed,
                                                          bool isFollowPause) {
    Effect effect = Take(name, assetsBundles, position, euler, false);
    if (!effect) {
        LogHelper::LogError("ShowLoopParticle 未找到特效 " + name + " " + assetsBundles);
        return {};
    }
    SetParticleByPerformance(effect);
    ChangeSpeed(effect, speed);
    // Tick does not look at this list, so a looping effect stays until RecycleLoop or
    // DelayRecycleEffect is called for it.
    _loopParticleList.push_back(effect);
    if (_isPause && isFollowPause) PauseParticle(effect);
    return effect;
}

void ParticleService::RecycleLoop(Effect effect) {
    if (!Live(effect)) return;
    Remove(_loopParticleList, effect);
    // A delayed return still pending would otherwise park the effect again after someone reused it.
    ForgetDelayed(effect);
    Return(effect);
}

void ParticleService::DelayRecycleEffect(Effect effect, float time) {
    engine::GameObject* object = Live(effect);
    if (object == nullptr) return;
    // Stopping ends the emission now, and the delay gives particles already in the air time to
    // fade before the object is hidden.
    if (auto* system = FirstSystem(*object)) system->Stop();
    Remove(_loopParticleList, effect);
    ForgetDelayed(effect);  // asked twice: the later delay stands
    _delayRecycleEffect.push_back(DelayRecycleParticle{time, effect});
}

// Returns the one-shot effects only; looping effects and those waiting for a delayed return stay
// where they are. Handles whose object is gone are simply dropped.
void ParticleService::RecycleAll() {
    while (!_particleList.empty()) {
        Effect effect = _particleList.front();
        _particleList.erase(_particleList.begin());
        if (Live(effect)) Return(effect);
    }
}

void ParticleService::Return(Effect effect) {
    engine::GameObject* object = Live(effect);
    if (object == nullptr) return;
    // This must come before ResetSpeed. A frozen animator with factor 2 has speed 0 and a
    // remembered 2: restored first, it is divided to 1. The other way round, 0 / 2 stays 0, the
    // restore then sets 2, and the object would enter the pool at double speed.
    Unfreeze(effect);
    if (auto* system = FirstSystem(*object)) system->Stop();
    ResetSpeed(effect);
    // Inactive parts are searched too, because ShowParticle also switched off looping in parts
    // that the tier then hid.
    for (auto* system : object->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        const auto once =
            std::find(_playOnce.begin(), _playOnce.end(), engine::Handle<engine::ParticleSystem>(system));
        if (once == _playOnce.end()) continue;
        system->Looping = true;
        _playOnce.erase(once);
    }
    object->SetActive(false);
    ObjectPoolHelper::Instance().Push(effect);
}

void ParticleService::Unfreeze(Effect effect) {
    // Hidden parts too: whatever was frozen must leave with the speed it had before the pause.
    for (auto* animator : effect->GetComponentsInChildren<engine::Animator>(true)) {
        if (!_pauseAniSpeed) break;
        auto remembered = _pauseAniSpeed->find(IdOf(*animator));
        if (remembered == _pauseAniSpeed->end()) continue;
        animator->SetSpeed(remembered->second);
        // Forgotten once used: if the object is reused and frozen again in the same pause,
        // try_emplace must record its new speed and not keep this one.
        _pauseAniSpeed->erase(remembered);
    }
    for (auto* system : effect->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        if (system->IsPaused()) system->Play();
    }
}

void ParticleService::Pause() {
    if (_isPause) return;
    _isPause = true;
    _pauseAniSpeed = std::make_unique<std::map<uint64_t, float>>();
    for (const auto* list : {&_particleList, &_loopParticleList}) {
        for (size_t i = 0; i < list->size(); ++i) {
            Effect effect = (*list)[i];
            if (Live(effect)) PauseParticle(effect);
        }
    }
}

void ParticleService::Resume() {
    if (!_isPause) return;
    _isPause = false;
    for (const auto* list : {&_particleList, &_loopParticleList}) {
        for (size_t i = 0; i < list->size(); ++i) {
            Effect effect = (*list)[i];
            if (Live(effect)) ResumeParticle(effect);
        }
    }
    // A looping effect stopped during the pause waits off the lists; it must not stay frozen.
    for (size_t i = 0; i < _delayRecycleEffect.size(); ++i) {
        Effect effect = _delayRecycleEffect[i].GO;
        if (Live(effect)) Unfreeze(effect);
    }
    // Dropped only after all three lists are done, since both ResumeParticle and Unfreeze read the
    // remembered speeds from it.
    _pauseAniSpeed.reset();
}

void ParticleService::PauseParticle(Effect effect) {
    if (!Live(effect)) return;
    if (!_pauseAniSpeed) _pauseAniSpeed = std::make_unique<std::map<uint64_t, float>>();
    for (auto* animator : effect->GetComponentsInChildren<engine::Animator>(false)) {
        // try_emplace keeps the first value. An animator that is frozen twice already has speed 0
        // the second time, and storing that would lose the speed to go back to.
        _pauseAniSpeed->try_emplace(IdOf(*animator), animator->Speed());
        animator->SetSpeed(0);
    }
    for (auto* system : effect->GetComponentsInChildren<engine::ParticleSystem>(false))
        system->Pause();
}

void ParticleService::ResumeParticle(Effect effect) {
    if (!Live(effect)) return;
    for (auto* animator : effect->GetComponentsInChildren<engine::Animator>(false)) {
        float speed = 1;
        if (_pauseAniSpeed) {
            if (auto remembered = _pauseAniSpeed->find(IdOf(*animator)); remembered != _pauseAniSpeed->end())
                speed = remembered->second;
        }
        animator->SetSpeed(speed);
    }
    for (auto* system : effect->GetComponentsInChildren<engine::ParticleSystem>(false)) {
        if (system->IsPaused()) system->Play();
    }
}

void ParticleService::SetParticleByPerformance(Effect effect) {
    engine::GameObject* object = Live(effect);
    if (object == nullptr) return;
    const int tier = Define::performance();
    engine::Transform& transform = object->GetTransform();
    for (size_t part = 0; part < _partNames.size(); ++part) {
        for (size_t i = 0; i < transform.ChildCount(); ++i) {
            engine::GameObject& child = transform.Child(i).Owner();
            // Parts add up: "Low" on every tier, "Middle" from tier 2, "High" on tier 3 only.
            if (child.Name() == _partNames[part]) {
                // The index plus one is the lowest tier that shows the part: on tier 2, indices 0
                // and 1 are on (2 >= 1, 2 >= 2) and index 2 is off (2 < 3). The call is made in
                // both directions, so a pooled object prepared for another tier is corrected.
                child.SetActive(tier >= static_cast<int>(part) + 1);
                // Only the first direct child with this name is switched.
                break;
            }
        }
    }
}

// Multiplies the current speeds of the active parts and does not set them, so repeated calls add
// up: 2 and then 1.5 run the effect at three times its own speed. The factors are kept under the
// object's key until ResetSpeed takes them out.
void ParticleService::ChangeSpeed(Effect effect, float speed) {
    engine::GameObject* object = Live(effect);
    if (object == nullptr) return;
    SpeedChange& change = _dictionary[IdOf(*object)];
    for (auto* animator : object->GetComponentsInChildren<engine::Animator>(false)) {
        animator->SetSpeed(animator->Speed() * speed);
        Scaled(change.Animators, animator, speed);
    }
    for (auto* system : object->GetComponentsInChildren<engine::ParticleSystem>(false)) {
        system->SimulationSpeed *= speed;
        Scaled(change.Systems, system, speed);
    }
}

void ParticleService::ResetSpeed(Effect effect) {
    engine::GameObject* object = Live(effect);
    if (object == nullptr) return;
    auto entry = _dictionary.find(IdOf(*object));
    if (entry == _dictionary.end()) return;
    SpeedChange change = std::move(entry->second);
    _dictionary.erase(entry);  // undone once: a second reset must not divide again
    // A factor of 0 cannot be divided back out; such a component keeps the speed it has.
    for (auto& [animator, factor] : change.Animators) {
        // Dividing, rather than writing back a saved speed, keeps changes made elsewhere in the
        // meantime. The handle is tested because the component may have been destroyed since it
        // was recorded.
        if (animator && factor != 0) animator->SetSpeed(animator->Speed() / factor);
    }
    for (auto& [system, factor] : change.Systems) {
        if (system && factor != 0) system->SimulationSpeed /= factor;
    }
}

// Takes an effect from the pool without putting it on a list, so neither Tick nor the pause
// reaches it and its return is up to the caller. Tier and speed are not applied, and an exception
// from the pool goes on to the caller, unlike in Take.
engine::Handle<engine::ParticleSystem> ParticleService::CreateEffect(const std::string& name,
                                                                     const std::string& assetsBundles) {
    ResourcesService* resources = ResourcesService::Instance();
    if (resources == nullptr) return {};
    Effect effect = resources->GetObjFromBundlePool(name, assetsBundles);
    engine::GameObject* object = Live(effect);
    return object != nullptr ? engine::Handle<engine::ParticleSystem>(FirstSystem(*object))
                             : engine::Handle<engine::ParticleSystem>();
}

void ParticleService::SetLoop(Effect effect, bool loop) {
    if (!Live(effect)) return;
    for (auto* system : effect->GetComponentsInChildren<engine::ParticleSystem>(false))
        system->Looping = loop;
}

void ParticleService::Tick() {
    // Systems destroyed before their effect was returned never pass through Return, so their
    // entries are cleared out here.
    std::erase_if(_playOnce, [](const engine::Handle<engine::ParticleSystem>& system) { return !system; });
    for (size_t i = 0; i < _particleList.size();) {
        Effect effect = _particleList[i];
        engine::GameObject* object = Live(effect);
        if (object == nullptr) {
            // The index stays put after an erase, because the next entry has moved into this
            // place.
            _particleList.erase(_particleList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // An effect with no particle system has nothing that ends, so it counts as finished.
        engine::ParticleSystem* system = FirstSystem(*object);
        // The active test also guards the null case: FirstSystem skips inactive parts, so a hidden
        // effect would yield no system and be taken for finished.
        if (object->ActiveInHierarchy() && (system == nullptr || system->IsStopped())) {
            _particleList.erase(_particleList.begin() + static_cast<std::ptrdiff_t>(i));
            Return(effect);
            continue;
        }
        ++i;
    }
    for (size_t i = 0; i < _delayRecycleEffect.size();) {
        DelayRecycleParticle& entry = _delayRecycleEffect[i];
        if (!Live(entry.GO)) {
            _delayRecycleEffect.erase(_delayRecycleEffect.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Time is counted in whole ticks: 2.5 goes to 1.5, 0.5 and -0.5, so the effect returns on
        // the third tick, and a delay of 0 returns on the next one.
        entry.Time -= 1;
        if (entry.Time <= 0) {
            // A copy, because entry refers into the vector and is no longer valid for this effect
            // after the erase.
            DelayRecycleParticle due = entry;
            _delayRecycleEffect.erase(_delayRecycleEffect.begin() + static_cast<std::ptrdiff_t>(i));
            due.Recycle();
            continue;
        }
        ++i;
    }
}

void ParticleService::ForgetDelayed(const Effect& effect) {
    std::erase_if(_delayRecycleEffect, [&](const DelayRecycleParticle& entry) { return entry.GO == effect; });
}

// Does nothing when the effect is not in the list, so DelayRecycleEffect can call it for an effect
// that was not shown as looping.
void ParticleService::Remove(std::vector<Effect>& list, const Effect& effect) {
    std::erase(list, effect);
}

}  // namespace game
