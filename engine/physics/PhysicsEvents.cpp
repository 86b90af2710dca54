// Contact and trigger news: which pairs of colliders touch after each step, and who is told.

#include <algorithm>
#include <exception>
#include <iterator>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/PhysicsState.h"

namespace engine {
namespace {

// Solid bodies resting on each other hover around zero distance; within this they still count as touching,
// so that a resting contact does not flicker between enter and exit.
constexpr float SolidTolerance = 0.01f;

Collider* Find(uint32_t slot, uint32_t generation) {
    return dynamic_cast<Collider*>(Object::Find(slot, generation));
}

void Call(PhysicsListener& listener, Collider& other, bool trigger, bool entered) {
    if (trigger) {
        entered ? listener.OnTriggerEnter(other) : listener.OnTriggerExit(other);
    } else {
        entered ? listener.OnCollisionEnter(other) : listener.OnCollisionExit(other);
    }
}

/// The component as a listener, or null. Few components listen, and a failed cross-cast walks the whole
/// class tree; in a packed crowd hundreds of contacts begin and end each step, each asking every component
/// of both objects, so the answer is kept per class. A class met under two type records is asked twice.
PhysicsListener* ListenerOf(Component& component) {
    static auto* listens = new std::unordered_map<const std::type_info*, bool>();  // never destroyed
    auto [known, fresh] = listens->try_emplace(&typeid(component), false);
    if (fresh) known->second = dynamic_cast<PhysicsListener*>(&component) != nullptr;
    return known->second ? dynamic_cast<PhysicsListener*>(&component) : nullptr;
}

/// Tells the listeners on `self`'s object about `other`. Objects on their way out hear nothing.
void Deliver(const Handle<Collider>& self, const Handle<Collider>& other, bool trigger, bool entered) {
    if (!self || !other) return;
    GameObject& object = self->Owner();
    if (object.Destroying() || !object.ActiveInHierarchy()) return;
    // By index: a listener may add components while we walk.
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        PhysicsListener* listener = ListenerOf(component);
        if (listener == nullptr || !component.IsActiveAndEnabled()) continue;
        try {
            Call(*listener, *other, trigger, entered);
        } catch (const std::exception& error) {
            Log::Error("{} on {}: {}", entered ? "contact enter" : "contact exit", object.Name(),
                       error.what());
        }
        if (!other || !self) return;
    }
}

PairKey KeyOf(const btCollisionObject& a, const btCollisionObject& b, bool trigger) {
    auto slotA = static_cast<uint32_t>(a.getUserIndex()), slotB = static_cast<uint32_t>(b.getUserIndex());
    auto genA = static_cast<uint32_t>(a.getUserIndex2()), genB = static_cast<uint32_t>(b.getUserIndex2());
    if (slotB < slotA) return {slotB, genB, slotA, genA, trigger};
    return {slotA, genA, slotB, genB, trigger};
}

bool Touches(const btPersistentManifold& manifold, float tolerance) {
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        if (manifold.getContactPoint(i).getDistance() <= tolerance) return true;
    }
    return false;
}

}  // namespace

void NotifyPair(const PairKey& key, bool entered) {
    const Handle<Collider> a(Find(key.SlotA, key.GenerationA));
    const Handle<Collider> b(Find(key.SlotB, key.GenerationB));
    Deliver(a, b, key.Trigger, entered);
    Deliver(b, a, key.Trigger, entered);
}

void PhysicsWorld::GatherEvents() {
    State& s = *_state;
    s.Scratch.clear();
    const int count = s.Dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold& manifold = *s.Dispatcher.getManifoldByIndexInternal(i);
        if (manifold.getNumContacts() == 0) continue;
        const btCollisionObject& a = *manifold.getBody0();
        const btCollisionObject& b = *manifold.getBody1();
        const bool trigger = !a.hasContactResponse() || !b.hasContactResponse();
        if (Touches(manifold, trigger ? 0 : SolidTolerance)) s.Scratch.push_back(KeyOf(a, b, trigger));
    }
    std::sort(s.Scratch.begin(), s.Scratch.end());
    s.Scratch.erase(std::unique(s.Scratch.begin(), s.Scratch.end()), s.Scratch.end());

    s.Entered.clear();
    s.Exited.clear();
    std::set_difference(s.Scratch.begin(), s.Scratch.end(), s.Touching.begin(), s.Touching.end(),
                        std::back_inserter(s.Entered));
    std::set_difference(s.Touching.begin(), s.Touching.end(), s.Scratch.begin(), s.Scratch.end(),
                        std::back_inserter(s.Exited));
    s.Touching.swap(s.Scratch);
    if (s.Entered.empty() && s.Exited.empty()) return;

    // Listeners may disable colliders, which ends their pairs at once; copies keep the walk safe.
    const std::vector<PairKey> exited = s.Exited, entered = s.Entered;
    for (const PairKey& key : exited)
        NotifyPair(key, false);
    for (const PairKey& key : entered) {
        if (std::binary_search(s.Touching.begin(), s.Touching.end(), key)) NotifyPair(key, true);
    }
}

void PhysicsWorld::LeavePairs(const Collider& collider, bool notify) {
    State& s = *_state;
    const uint32_t slot = collider.Slot(), generation = collider.Generation();
    auto involves = [&](const PairKey& key) {
        return (key.SlotA == slot && key.GenerationA == generation) ||
               (key.SlotB == slot && key.GenerationB == generation);
    };
    std::vector<PairKey> gone;
    std::copy_if(s.Touching.begin(), s.Touching.end(), std::back_inserter(gone), involves);
    if (gone.empty()) return;
    s.Touching.erase(std::remove_if(s.Touching.begin(), s.Touching.end(), involves), s.Touching.end());
    if (!notify) return;
    for (const PairKey& key : gone)
        NotifyPair(key, false);
}

}  // namespace engine
