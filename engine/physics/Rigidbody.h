#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

class btRigidBody;

namespace engine {

class Collider;

/// How AddForce treats its vector: a force or acceleration over the coming fixed step, or an impulse or
/// velocity change at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

/// Makes the first collider of its object a moving body: mass, gravity, drag, velocity and forces.
///
/// Lives on the same object as its collider and only acts through it; without an enabled collider it keeps
/// its settings and velocity until one appears. The world writes the body's pose back to the transform after
/// each step. Drag follows v *= max(0, 1 - drag * dt) per fixed step. Roles freeze rotation about x and z so
/// that they stay upright whatever hits them. A kinematic body is moved only by its transform.
class Rigidbody final : public Component {
public:
    float Mass() const { return _mass; }
    void SetMass(float mass);
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    /// Per second; see the class comment.
    float Drag() const { return _drag; }
    void SetDrag(float drag) { _drag = drag < 0 ? 0 : drag; }
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag) { _angularDrag = drag < 0 ? 0 : drag; }
    bool FreezeRotationX() const { return _freezeX; }
    bool FreezeRotationY() const { return _freezeY; }
    bool FreezeRotationZ() const { return _freezeZ; }
    void SetFreezeRotation(bool x, bool y, bool z);

    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    /// Radians per second about each world axis.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& velocity);
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    /// Something under the body within `distance` on the given layers (triggers never count).
    bool IsGrounded(float distance = 0.1f, uint32_t layerMask = UINT32_MAX) const;

    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;

    /// The live Bullet body this drives, or null before the world has built it.
    btRigidBody* Body() const;
    void Rebuild() const;

    Handle<Collider> _collider;  // set by the world when it builds the body
    float _mass = 1;
    bool _isKinematic = false;
    bool _useGravity = true;
    float _drag = 0;
    float _angularDrag = 0;
    bool _freezeX = false;
    bool _freezeY = false;
    bool _freezeZ = false;
    Vec3 _velocity{0};  // kept while no body exists
    Vec3 _angularVelocity{0};
};

}  // namespace engine
