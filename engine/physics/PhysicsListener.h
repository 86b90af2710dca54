#pragma once

namespace engine {

class Collider;

/// Contact and trigger news for a component, mixed into the component's class.
///
/// After each fixed step the physics world compares the pairs of colliders that touch with those of the step
/// before and calls these on every enabled component of both objects that derives from this interface: the
/// argument is the other side's collider, alive for the call. A pair enters once and exits once. When a
/// collider is disabled, deactivated or destroyed while it touches something, its pairs exit at once, from
/// within that call, while it still exists; never later with a dangling reference.
class PhysicsListener {
public:
    virtual ~PhysicsListener() = default;
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collider&) {}
    virtual void OnCollisionExit(Collider&) {}
};

}  // namespace engine
