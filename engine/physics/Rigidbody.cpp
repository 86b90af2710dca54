/*
 * Relays motion, force and setting changes to the Bullet body held by the object's collider, and
 * keeps its own copy of settings and velocities for when there is no such body. Setters for mass,
 * kinematic state and gravity store the value and mark the collider dirty through Rebuild, while
 * velocity, force and rotation-freeze calls act on the live body at once. Body is the gate for the
 * latter: when it returns null, velocity reads and writes use the stored fields.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletBody.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Zero, negative and NaN masses become 0.001: Bullet takes mass zero as immovable, and AddForce
// divides by the mass.
void Rigidbody::SetMass(float mass) {
    _mass = mass > 0 ? mass : 1e-3f;
    Rebuild();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    _isKinematic = kinematic;
    Rebuild();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    Rebuild();
}

void Rigidbody::SetFreezeRotation(bool x, bool y, bool z) {
    _freezeX = x;
    _freezeY = y;
    _freezeZ = z;
    if (btRigidBody* body = Body()) {
        body->setAngularFactor(btVector3(x ? 0 : 1, y ? 0 : 1, z ? 0 : 1));
        // The angular factor limits later torques, not spin the body already has, so that is
        // masked too: (1, 2, 3) with x and z frozen becomes (0, 2, 0).
        btVector3 spin = body->getAngularVelocity();
        body->setAngularVelocity(spin * body->getAngularFactor());
    }
}

btRigidBody* Rigidbody::Body() const {
    Collider* collider = _collider.Get();
    if (collider == nullptr || !collider->_body || !collider->_body->Body) return nullptr;
    // A collider driven by another component yields null, so this one does not steer it.
    if (collider->_body->Driver.Get() != this) return nullptr;
    return collider->_body->Body.get();
}

void Rigidbody::Rebuild() const {
    // The collider the world last bound, or else the first one on the object, which the world will bind.
    Collider* collider = _collider.Get();
    if (collider == nullptr) collider = Owner().GetComponent<Collider>();
    if (collider != nullptr) collider->MarkDirty();
}

Vec3 Rigidbody::Velocity() const {
    if (btRigidBody* body = Body()) return FromBt(body->getLinearVelocity());
    return _velocity;
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
    _velocity = velocity;
    if (btRigidBody* body = Body()) {
        body->setLinearVelocity(ToBt(velocity));
        body->activate(true);
    }
}

Vec3 Rigidbody::AngularVelocity() const {
    if (btRigidBody* body = Body()) return FromBt(body->getAngularVelocity());
    return _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vec3& velocity) {
    _angularVelocity = velocity;
    if (btRigidBody* body = Body()) {
        body->setAngularVelocity(ToBt(velocity) * body->getAngularFactor());
        body->activate(true);
    }
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (_isKinematic) return;
    btRigidBody* body = Body();
    // Impulse 10 on mass 2 adds 5 to the stored velocity; Force and Acceleration are dropped.
    if (body == nullptr) {
        // No body yet: only the instant modes mean anything, and only as a velocity change.
        if (mode == ForceMode::Impulse) _velocity += force / _mass;
        if (mode == ForceMode::VelocityChange) _velocity += force;
        return;
    }
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Scaling by mass cancels Bullet's division by it: acceleration 3 on mass 2 goes in as
            // force 6.
            body->applyCentralForce(f * _mass);
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body->setLinearVelocity(body->getLinearVelocity() + f);
            break;
    }
    // Bullet's force and velocity calls do not wake a sleeping body by themselves.
    body->activate(true);
}

bool Rigidbody::IsGrounded(float distance, uint32_t layerMask) const {
    Collider* collider = _collider.Get();
    if (collider == nullptr) collider = Owner().GetComponent<Collider>();
    return collider != nullptr && PhysicsWorld::Get().IsGrounded(*collider, distance, layerMask);
}

void Rigidbody::Fields(FieldVisitor& v) {
    v.Visit("Mass", _mass);
    v.Visit("IsKinematic", _isKinematic);
    v.Visit("UseGravity", _useGravity);
    v.Visit("Drag", _drag);
    v.Visit("AngularDrag", _angularDrag);
    v.Visit("FreezeRotationX", _freezeX);
    v.Visit("FreezeRotationY", _freezeY);
    v.Visit("FreezeRotationZ", _freezeZ);
}

void Rigidbody::OnEnable() {
    Rebuild();
}

void Rigidbody::OnDisable() {
    // Velocities are saved before Rebuild marks the collider dirty, so they outlast the body.
    if (btRigidBody* body = Body()) {
        _velocity = FromBt(body->getLinearVelocity());
        _angularVelocity = FromBt(body->getAngularVelocity());
    }
    Rebuild();
}

}  // namespace engine
