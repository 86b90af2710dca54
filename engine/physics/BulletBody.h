#pragma once

// Shared by the physics module's own sources only: Bullet stays out of every public header.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {

class Rigidbody;

/// The Bullet side of one collider. User indices hold the collider's handle slot and generation and its
/// layer, so Bullet's callbacks find the component through the slot table, never through a raw pointer.
struct ColliderBody {
    std::unique_ptr<btCollisionShape> Shape;
    std::unique_ptr<btRigidBody> Body;
    Handle<engine::Rigidbody> Driver;  // set when the collider moves with a dynamic or kinematic body
    Vec3 Offset{0};                    // centre times world scale, in the object's rotated frame
    Vec3 Scale{1};                     // the world scale the shape was built for
    uint64_t Version = UINT64_MAX;     // transform version last pushed or written back
    bool InWorld = false;
    bool Dynamic = false;
};

inline btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

/// The collider a Bullet object stands for, or null once it has died.
Collider* ColliderOf(const btCollisionObject* object);

}  // namespace engine
