#pragma once

// The physics world's insides, shared by its sources.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/BulletBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

/// Two colliders touching, by handle slot and generation, the lower slot first, so that sorting the keys
/// gives a stable delivery order.
struct PairKey {
    uint32_t SlotA, GenerationA, SlotB, GenerationB;
    bool Trigger;
    auto operator<=>(const PairKey&) const = default;
};

/// Asks the layer table whether two proxies may ever form a pair. Static scenery never pairs with itself.
struct LayerFilter final : btOverlapFilterCallback {
    const std::array<uint32_t, 32>* Collides = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct PhysicsWorld::State {
    btDefaultCollisionConfiguration Configuration;
    btCollisionDispatcher Dispatcher{&Configuration};
    btDbvtBroadphase Broadphase;
    btSequentialImpulseConstraintSolver Solver;
    btDiscreteDynamicsWorld World{&Dispatcher, &Broadphase, &Solver, &Configuration};
    LayerFilter Filter;
    std::array<uint32_t, 32> Collides;        // bit b of entry a: layers a and b collide
    std::vector<Handle<Collider>> Colliders;  // in the order they were enabled
    std::vector<PairKey> Touching;            // after the last step, sorted
    std::vector<PairKey> Scratch;
    std::vector<PairKey> Entered;
    std::vector<PairKey> Exited;
};

/// Calls the listeners of both sides of a pair; exits when `entered` is false.
void NotifyPair(const PairKey& key, bool entered);

}  // namespace engine
