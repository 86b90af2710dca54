/*
 * Keeps a Bullet world in line with the game's colliders and runs the fixed step and the spatial
 * queries on it. A step syncs changed colliders, applies drag, simulates, writes dynamic poses
 * back to the transforms and then sends contact news, in that order. Queries do the same sync
 * before they search, so they see moves made since the last step. Each body carries its collider's
 * slot, generation and layer in its user indices, which the filters and result lists read back.
 * Adding a collider only lists it; the next sync makes its body.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ClassRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Given to each body that Build makes. Bullet by default multiplies the two sides, so a pair works
// with 0.5 * 0.5 = 0.25.
constexpr float Friction = 0.5f;

// The offset is already scaled and only needs turning: an object at (5, 0, 0) turned 90 degrees
// about y, with offset (1, 0, 0), puts its body at (5, 0, -1). WriteBack does the reverse, so the
// two must change together.
btTransform PoseOf(const Transform& transform, const Vec3& offset) {
    const Quat rotation = transform.Rotation();
    return btTransform(ToBt(rotation), ToBt(transform.Position() + rotation * offset));
}

// Keeps table indices and shift counts in range; a layer of -1 counts as 0.
int ClampLayer(int layer) {
    return std::clamp(layer, 0, GameObject::LayerCount - 1);
}

/// What a query may report: its layers, whether triggers count, and one object to leave out.
struct QueryFilter {
    uint32_t Mask = AllLayers;
    bool Triggers = true;
    const btCollisionObject* Skip = nullptr;
    std::string_view Tag;  // empty: any object

    // The tag test comes last because it has to find the component through the slot table. With
    // mask 4 only layer 2 passes, as 4 >> 2 leaves bit 0 set.
    bool Accepts(const btCollisionObject* object) const {
        if (object == Skip) return false;
        if (((Mask >> ClampLayer(object->getUserIndex3())) & 1u) == 0) return false;
        if (!Triggers && !object->hasContactResponse()) return false;
        if (Tag.empty()) return true;
        const Collider* collider = ColliderOf(object);
        return collider != nullptr && collider->Owner().CompareTag(Tag);
    }
};

/// Collects the distinct objects a probe overlaps, with the normals of the contacts (pointing at the probe).
struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    QueryFilter Filter;
    const btCollisionObject* Probe = nullptr;
    // The y of a unit normal is never below -1, so the default of -2 lets every contact through.
    float MinUpward = -2;  // a contact counts only if its normal's y toward the probe is at least this
    std::vector<const btCollisionObject*> Found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet can report points that are near but still apart; only touching or sinking in
        // counts as overlap.
        if (point.getDistance() > 0) return 0;
        const bool probeIsA = a->getCollisionObject() == Probe;
        const btCollisionObject* other = probeIsA ? b->getCollisionObject() : a->getCollisionObject();
        // Bullet's normal points from B to A.
        const float upward = probeIsA ? point.m_normalWorldOnB.y() : -point.m_normalWorldOnB.y();
        if (upward < MinUpward) return 0;
        // One object can give several contact points, yet it is listed once. It gets in as soon as
        // a single point passes the upward test.
        if (std::find(Found.begin(), Found.end(), other) == Found.end()) Found.push_back(other);
        return 0;
    }
};

/// Keeps every hit of a ray: Bullet reports one per object, or one per triangle of a mesh.
struct RayCallback final : btCollisionWorld::RayResultCallback {
    struct Hit {
        const btCollisionObject* Object;
        float Fraction;
        btVector3 Normal;
    };
    QueryFilter Filter;
    std::vector<Hit> Hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const btCollisionObject* object = result.m_collisionObject;
        // A normal given in the object's own space is turned into world space by its rotation.
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        Hits.push_back({object, result.m_hitFraction, normal.normalized()});
        m_collisionObject = object;
        return m_closestHitFraction;  // keep looking: every hit is wanted
    }
};

/// Orders results by distance, then by the collider's handle slot.
template <typename T>
void SortByDistance(std::vector<std::pair<float, T>>& items) {
    // Distances are compared exactly: treating nearly equal ones as ties would not be a consistent
    // ordering, which std::sort requires. The slot settles real ties, so the order does not depend
    // on how Bullet found the objects.
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return a.second->getUserIndex() < b.second->getUserIndex();
    });
}

/// Makes a body that moves more than a third of its thickness in one step sweep its path, so that a fast
/// blow or a long fall cannot step over (or into the core of) whatever lies in between.
void EnableSweeps(btRigidBody& body) {
    // Reads the shape's bounds, so the body must already have its shape. A cube of side 1 has half
    // extents of 0.5, which gives a motion threshold of 0.165 and a swept sphere of radius 0.4;
    // that sphere stays inside the cube.
    btVector3 low, high;
    body.getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 half = (high - low) * 0.5f;
    const float thinnest = std::min({half.x(), half.y(), half.z()});
    body.setCcdMotionThreshold(thinnest * 0.33f);
    body.setCcdSweptSphereRadius(thinnest * 0.8f);
}

}  // namespace

// Once installed, this replaces Bullet's own group and mask test. Kinematic bodies have lost their
// static flag in Build, so they may still pair with scenery. Reading one direction of the table is
// enough because IgnoreLayerCollision writes both.
bool LayerFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (a->isStaticObject() && b->isStaticObject()) return false;
    return (((*Collides)[ClampLayer(a->getUserIndex3())] >> ClampLayer(b->getUserIndex3())) & 1u) != 0;
}

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: components dying at exit still leave the world safely.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() : _state(std::make_unique<State>()) {
    State& s = *_state;
    s.Collides.fill(AllLayers);
    // The filter keeps a pointer into the same heap-allocated State, so the table stays at that
    // address as long as the filter lives.
    s.Filter.Collides = &s.Collides;
    s.Broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&s.Filter);
    s.World.setGravity(btVector3(0, -Gravity, 0));
    // The lambda asks for the world when the phase runs; calling Get during this constructor would
    // re-enter the initialisation of its static.
    Runtime::Get().AddSystem(Phase::FixedStep, 0, [] { PhysicsWorld::Get().Step(Time::FixedDeltaTime); });
}

// Defined here, where State is complete and the unique_ptr can delete it.
PhysicsWorld::~PhysicsWorld() = default;

// Counts bodies in the Bullet world; a collider that is listed but not yet synced is missing from
// the number.
size_t PhysicsWorld::ColliderCount() const {
    return static_cast<size_t>(_state->World.getNumCollisionObjects());
}

// Adding a listed collider again changes nothing, and the list keeps the order of enabling.
void PhysicsWorld::Add(Collider& collider) {
    auto& list = _state->Colliders;
    const Handle<Collider> handle(collider);
    if (std::find(list.begin(), list.end(), handle) == list.end()) list.push_back(handle);
}

void PhysicsWorld::Remove(Collider& collider, bool notify) {
    State& s = *_state;
    auto& list = s.Colliders;
    list.erase(std::remove(list.begin(), list.end(), Handle<Collider>(collider)), list.end());
    if (collider._body) {
        ColliderBody& body = *collider._body;
        // The body's speed is handed to the driver, from which Build starts the next body, so
        // motion survives disabling and enabling. The handle is empty if the Rigidbody has died
        // first.
        if (Rigidbody* driver = body.Driver.Get(); driver != nullptr && body.Dynamic) {
            driver->_velocity = FromBt(body.Body->getLinearVelocity());
            driver->_angularVelocity = FromBt(body.Body->getAngularVelocity());
        }
        if (body.InWorld) s.World.removeRigidBody(body.Body.get());
        body.InWorld = false;
    }
    // Forces a rebuild if the collider is enabled again, which also puts it back into the world;
    // SyncTransforms would otherwise push poses to a body that is outside it.
    collider._dirty = true;
    // Comes last because listeners may run game code here; by then the collider is off the list
    // and out of the world.
    LeavePairs(collider, notify);
}

// Replaces the collider's body with one made from its current shape, transform, layer and
// Rigidbody. Everything is set before the body joins the world, since the pair filter reads its
// layer and flags from then on.
void PhysicsWorld::Build(Collider& collider) {
    State& s = *_state;
    if (collider._body && collider._body->InWorld) s.World.removeRigidBody(collider._body->Body.get());
    collider._body.reset();  // the old body and shape go before a mesh replaces its triangles

    auto made = std::make_unique<ColliderBody>();
    Transform& transform = collider.GetTransform();
    made->Scale = transform.LossyScale();
    made->Shape = collider.MakeShape(made->Scale);
    // Scaled but not turned: centre (0, 1, 0) at scale 2 gives (0, 2, 0), and PoseOf applies the
    // rotation.
    made->Offset = collider._center * made->Scale;

    Rigidbody* driver = collider.Owner().GetComponent<Rigidbody>();
    // Only the object's first collider drives the body. A second collider, a triangle mesh, or one
    // whose Rigidbody is disabled becomes static.
    const bool drives = driver != nullptr && driver->Enabled() && !collider.StaticOnly() &&
                        collider.Owner().GetComponent<Collider>() == &collider;
    // Bullet takes zero mass to mean a body that forces cannot move, which suits static and
    // kinematic bodies alike.
    const float mass = drives && !driver->_isKinematic ? driver->_mass : 0;
    btVector3 inertia(0, 0, 0);
    // With zero inertia a dynamic body could not be turned by contacts.
    if (mass > 0) made->Shape->calculateLocalInertia(mass, inertia);
    // The null is the motion state: Push and WriteBack carry poses across instead.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, made->Shape.get(), inertia);
    info.m_startWorldTransform = PoseOf(transform, made->Offset);
    info.m_friction = Friction;
    made->Body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *made->Body;
    body.setUserIndex(static_cast<int>(collider.Slot()));
    body.setUserIndex2(static_cast<int>(collider.Generation()));
    body.setUserIndex3(collider.Owner().Layer());
    int flags = body.getCollisionFlags();
    if (collider._isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (drives) {
        made->Driver = driver;
        driver->_collider = collider;
        if (driver->_isKinematic) {
            // Zero mass has made Bullet flag the body as static, so that flag is swapped for the
            // kinematic one.
            flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
        } else {
            made->Dynamic = true;
            body.setAngularFactor(
                btVector3(driver->_freezeX ? 0 : 1, driver->_freezeY ? 0 : 1, driver->_freezeZ ? 0 : 1));
            body.setLinearVelocity(ToBt(driver->_velocity));
            // Spin about a frozen axis is dropped at the start: with X and Z frozen, (1, 2, 3)
            // becomes (0, 2, 0).
            body.setAngularVelocity(ToBt(driver->_angularVelocity) * body.getAngularFactor());
            // Without this flag addRigidBody would give the body the world's gravity, here and
            // again in Relayer.
            if (!driver->_useGravity) body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            EnableSweeps(body);
        }
        // Bodies never sleep: game code moves them at will, and sleeping pairs would miss trigger news.
        body.setActivationState(DISABLE_DEACTIVATION);
    }
    body.setCollisionFlags(flags);
    // Notes the transform state this pose came from, so Push leaves the body alone until the
    // transform changes.
    made->Version = transform.Version();
    made->InWorld = true;
    collider._body = std::move(made);
    collider._dirty = false;
    // The reference is still good: moving the ColliderBody pointer did not move the Bullet body.
    s.World.addRigidBody(&body);
    if (drives && !driver->_useGravity) body.setGravity(btVector3(0, 0, 0));
}

// Needs a body that is in the world. Taking it out drops its Bullet pairs, and adding it back asks
// the layer filter again, so the new layer must be set in between. The Touching list is left
// alone: a pair that still touches after the next step gets neither an exit nor an enter.
void PhysicsWorld::Relayer(Collider& collider) {
    btRigidBody* body = collider._body->Body.get();
    _state->World.removeRigidBody(body);
    body->setUserIndex3(collider.Owner().Layer());
    _state->World.addRigidBody(body);
}

namespace {

/// Whether a scale read back from a transform's matrix really differs from the one a body was built with.
/// A turned transform gives its scale back with a few bits of noise that vary with the angle; only a
/// relative change above that noise reshapes the body.
bool ScaleChanged(const Vec3& now, const Vec3& built) {
    // An axis built at scale 2 may drift by 0.0002: 2.0001 is taken as noise, 2.001 reshapes the
    // body.
    constexpr float Tolerance = 1e-4f;
    const Vec3 change = glm::abs(now - built);
    const Vec3 size = glm::max(glm::abs(built), Vec3(1e-6f));
    return change.x > Tolerance * size.x || change.y > Tolerance * size.y || change.z > Tolerance * size.z;
}

}  // namespace

// Moves the body to where game code put its transform. WriteBack records the version it causes, so
// the simulation's own moves are not pushed back here.
void PhysicsWorld::Push(Collider& collider) {
    ColliderBody& body = *collider._body;
    const Transform& transform = collider.GetTransform();
    if (transform.Version() == body.Version) return;
    if (ScaleChanged(transform.LossyScale(), body.Scale)) {
        Build(collider);
        return;
    }
    const btTransform pose = PoseOf(transform, body.Offset);
    body.Body->setWorldTransform(pose);
    // Bullet works out a kinematic body's velocity from the gap between these two poses. Setting
    // both makes the move a jump that carries no speed.
    body.Body->setInterpolationWorldTransform(pose);
    // Queries may run before the next step and search by these bounds, so they are refreshed now.
    _state->World.updateSingleAabb(body.Body.get());
    body.Version = transform.Version();
}

// Brings every listed collider's body up to date and drops handles whose collider has died. The
// index advances only when nothing was erased, so the entry that slides into the gap is not
// skipped.
void PhysicsWorld::SyncTransforms() {
    auto& list = _state->Colliders;
    for (size_t i = 0; i < list.size();) {
        Collider* collider = list[i].Get();
        if (collider == nullptr) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Build reads layer and transform afresh, so nothing else is needed after it. A changed
        // layer alone keeps the shape, but the object may have moved as well, hence the Push after
        // Relayer.
        if (collider->_dirty || !collider->_body) {
            Build(*collider);
        } else if (collider->_body->Body->getUserIndex3() != collider->Owner().Layer()) {
            Relayer(*collider);
            Push(*collider);
        } else {
            Push(*collider);
        }
        ++i;
    }
}

// Scales speed by 1 - drag * dt: drag 2 at a step of 0.02 keeps 0.96 of it. The floor at zero
// matters for large values, as drag 60 would give -0.2 and throw the body backwards.
void PhysicsWorld::ApplyDrag(float dt) {
    for (const Handle<Collider>& handle : _state->Colliders) {
        Collider* collider = handle.Get();
        if (collider == nullptr || !collider->_body || !collider->_body->Dynamic) continue;
        const Rigidbody* driver = collider->_body->Driver.Get();
        if (driver == nullptr) continue;
        btRigidBody& body = *collider->_body->Body;
        if (driver->_drag > 0)
            body.setLinearVelocity(body.getLinearVelocity() * std::max(0.0f, 1 - driver->_drag * dt));
        if (driver->_angularDrag > 0)
            body.setAngularVelocity(body.getAngularVelocity() *
                                    std::max(0.0f, 1 - driver->_angularDrag * dt));
    }
}

// Takes the shape's offset off again to get the object's origin, the reverse of PoseOf. Only
// dynamic bodies are written; for the others the transform is the source.
void PhysicsWorld::WriteBack() {
    for (const Handle<Collider>& handle : _state->Colliders) {
        Collider* collider = handle.Get();
        if (collider == nullptr || !collider->_body || !collider->_body->Dynamic) continue;
        ColliderBody& body = *collider->_body;
        const btTransform& pose = body.Body->getWorldTransform();
        const Quat rotation = FromBt(pose.getRotation());
        Transform& transform = collider->GetTransform();
        transform.SetPositionAndRotation(FromBt(pose.getOrigin()) - rotation * body.Offset, rotation);
        body.Version = transform.Version();
    }
}

void PhysicsWorld::Step(float dt) {
    SyncTransforms();
    ApplyDrag(dt);
    // With zero substeps Bullet makes a single step of exactly dt and saves up no time of its own.
    _state->World.stepSimulation(dt, 0);
    WriteBack();
    // Runs after WriteBack, so listeners find transforms at their new places.
    GatherEvents();
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a != ClampLayer(a) || b != ClampLayer(b)) {
        Log::Warning("IgnoreLayerCollision: layers {} and {} must lie in 0..31", a, b);
        return;
    }
    State& s = *_state;
    // Both entries change, which keeps the table symmetric. Ignoring layers 1 and 3 clears bit 8
    // in entry 1 and bit 2 in entry 3; when a equals b the two lines do the same thing.
    const uint32_t bitA = 1u << a, bitB = 1u << b;
    s.Collides[a] = ignore ? s.Collides[a] & ~bitB : s.Collides[a] | bitB;
    s.Collides[b] = ignore ? s.Collides[b] & ~bitA : s.Collides[b] | bitA;
    // Bullet asks the filter only when a pair first forms, so every body enters the broadphase again.
    for (const Handle<Collider>& handle : s.Colliders) {
        Collider* collider = handle.Get();
        if (collider != nullptr && collider->_body && collider->_body->InWorld) Relayer(*collider);
    }
}

// Unlike the setter, this clamps a layer that is out of range and answers for the nearest valid
// one.
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    return ((_state->Collides[ClampLayer(a)] >> ClampLayer(b)) & 1u) == 0;
}

std::vector<Handle<Collider>> PhysicsWorld::OverlapSphere(const Vec3& center, float radius,
                                                          uint32_t layerMask, QueryTriggers triggers,
                                                          std::string_view ownerTag) {
    // A zero or negative radius becomes a tiny probe instead of a degenerate shape.
    btSphereShape shape(std::max(radius, 1e-4f));
    return Overlap(shape, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask, triggers,
                   ownerTag);
}

std::vector<Handle<Collider>> PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                                       const Quat& rotation, uint32_t layerMask,
                                                       QueryTriggers triggers, std::string_view ownerTag) {
    const Vec3 half = glm::max(glm::abs(halfExtents), Vec3(1e-4f));
    btBoxShape shape(ToBt(half));
    // The margin shrinks with small boxes, as in BoxCollider: halves of 0.1 get 0.025.
    shape.setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.25f));
    return Overlap(shape, btTransform(ToBt(glm::normalize(rotation)), ToBt(center)), layerMask, triggers,
                   ownerTag);
}

// Tests a temporary object that never joins the world. Results are sorted by the distance from the
// probe's centre to the body's origin, not to its surface, so a wide floor being touched can come
// after a small crate. The caller gets handles, which stay valid to hold after a collider dies.
std::vector<Handle<Collider>> PhysicsWorld::Overlap(btCollisionShape& shape, const btTransform& pose,
                                                    uint32_t layerMask, QueryTriggers triggers,
                                                    std::string_view ownerTag) {
    SyncTransforms();
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCallback callback;
    callback.Filter = {layerMask, triggers == QueryTriggers::Collide, &probe, ownerTag};
    callback.Probe = &probe;
    _state->World.contactTest(&probe, callback);

    std::vector<std::pair<float, const btCollisionObject*>> found;
    for (const btCollisionObject* object : callback.Found)
        found.emplace_back((object->getWorldTransform().getOrigin() - pose.getOrigin()).length(), object);
    SortByDistance(found);
    std::vector<Handle<Collider>> result;
    result.reserve(found.size());
    for (const auto& [distance, object] : found) {
        if (Collider* collider = ColliderOf(object)) result.emplace_back(collider);
    }
    return result;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggers triggers) {
    const Vec3 unit = SafeNormalize(direction);
    // Written as a negation so that a NaN distance is refused too.
    if (unit == Vec3(0) || !(maxDistance > 0)) return {};
    SyncTransforms();
    const btVector3 from = ToBt(origin), to = ToBt(origin + unit * maxDistance);
    RayCallback callback;
    callback.Filter = {layerMask, triggers == QueryTriggers::Collide, nullptr, {}};
    _state->World.rayTest(from, to, callback);

    // The nearest hit of each object.
    std::sort(callback.Hits.begin(), callback.Hits.end(), [](const auto& a, const auto& b) {
        // Puts the hits of one object side by side with the nearest first, so the loop below can
        // keep the first of each run.
        if (a.Object != b.Object) return a.Object->getUserIndex() < b.Object->getUserIndex();
        return a.Fraction < b.Fraction;
    });
    std::vector<std::pair<float, const RayCallback::Hit*>> nearest;
    for (size_t i = 0; i < callback.Hits.size(); ++i) {
        if (i > 0 && callback.Hits[i].Object == callback.Hits[i - 1].Object) continue;
        // Bullet gives hits as a fraction of the ray: 0.25 of 40 units is 10. The stored pointers
        // lead into callback.Hits, which must not grow from here on.
        nearest.emplace_back(callback.Hits[i].Fraction * maxDistance, &callback.Hits[i]);
    }
    std::sort(nearest.begin(), nearest.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return a.second->Object->getUserIndex() < b.second->Object->getUserIndex();
    });
    std::vector<RaycastHit> hits;
    for (const auto& [distance, hit] : nearest) {
        Collider* collider = ColliderOf(hit->Object);
        if (collider == nullptr) continue;
        hits.push_back({origin + unit * distance, FromBt(hit->Normal), distance, Handle<Collider>(collider)});
    }
    return hits;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                uint32_t layerMask, QueryTriggers triggers) {
    // Gathers and sorts every hit, then takes the nearest, so it costs as much as RaycastAll.
    std::vector<RaycastHit> hits = RaycastAll(origin, direction, maxDistance, layerMask, triggers);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

// Lowers a copy of the collider's pose by `distance`, tests its own shape there and looks for
// contacts that push upward. Triggers never count as ground, and a negative distance is taken as
// zero.
bool PhysicsWorld::IsGrounded(const Collider& collider, float distance, uint32_t layerMask) {
    SyncTransforms();
    // The sync has built any listed collider, so this catches the disabled ones.
    if (!collider._body || !collider._body->InWorld) return false;
    const btRigidBody& body = *collider._body->Body;
    btCollisionObject probe;
    probe.setCollisionShape(collider._body->Shape.get());
    btTransform pose = body.getWorldTransform();
    pose.setOrigin(pose.getOrigin() - btVector3(0, std::max(distance, 0.0f), 0));
    probe.setWorldTransform(pose);
    OverlapCallback callback;
    callback.Filter = {layerMask, false, &body, {}};
    callback.Probe = &probe;
    // 0.5 is the cosine of 60 degrees: steeper slopes do not count as ground.
    callback.MinUpward = 0.5f;  // ground under the feet, not a wall beside them
    _state->World.contactTest(&probe, callback);
    for (const btCollisionObject* object : callback.Found) {
        const Collider* other = ColliderOf(object);
        // The filter skips just this body; other colliders on the same object are ruled out here,
        // so it cannot stand on itself.
        if (other != nullptr && &other->Owner() != &collider.Owner()) return true;
    }
    return false;
}

void RegisterPhysicsComponents() {
    ClassRegistry::AddComponent<Rigidbody>("Rigidbody");
    ClassRegistry::AddComponent<BoxCollider>("BoxCollider");
    ClassRegistry::AddComponent<SphereCollider>("SphereCollider");
    ClassRegistry::AddComponent<CapsuleCollider>("CapsuleCollider");
    ClassRegistry::AddComponent<MeshCollider>("MeshCollider");
}

}  // namespace engine
