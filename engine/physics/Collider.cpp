/*
 * Describes collider shapes and hands them to Bullet. Setters and field loading store a value and
 * raise the dirty flag; the physics world later calls MakeShape with the object's world scale and
 * wraps the result in a new body. The trigger switch is the exception: it edits a living body in
 * place. Enabling puts a collider on the world's list and disabling takes it off, while
 * destructors drop the body without telling listeners.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/MeshData.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Below this a size is treated as this, so that Bullet never gets a degenerate shape.
constexpr float MinSize = 1e-3f;
// Bullet's default collision margin, shrunk for small boxes so that their corners stay sharp enough.
constexpr float BoxMargin = 0.04f;

float MaxAbs(const Vec3& v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

}  // namespace

// Build stored slot and generation as ints; the casts bring back the same 32 bits.
Collider* ColliderOf(const btCollisionObject* object) {
    const auto slot = static_cast<uint32_t>(object->getUserIndex());
    const auto generation = static_cast<uint32_t>(object->getUserIndex2());
    return dynamic_cast<Collider*>(Object::Find(slot, generation));
}

// Defined here because the unique_ptr member needs ColliderBody to be a complete type.
Collider::Collider() = default;

Collider::~Collider() {
    // Normally OnDisable took it out already; a component destroyed some other way must not leave a body.
    DropBody();
}

// Remove clears InWorld, so a body that OnDisable already took out is only freed. A second call
// finds no body and does nothing, as when ~Collider runs after ~MeshCollider.
void Collider::DropBody() {
    if (_body && _body->InWorld) PhysicsWorld::Get().Remove(*this, false);
    _body.reset();
}

// No rebuild is needed. The pair keys of the event code include the trigger flag, so a pair that
// goes on touching exits as its old kind and enters as the new one after the next step.
void Collider::SetIsTrigger(bool trigger) {
    _isTrigger = trigger;
    if (!_body || !_body->Body) return;
    btRigidBody& body = *_body->Body;
    const int flags = body.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(trigger ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE : flags);
    body.activate(true);
}

void Collider::SetCenter(const Vec3& center) {
    _center = center;
    MarkDirty();
}

int Collider::Layer() const {
    return Owner().Layer();
}

// Build fills in the driver, so a newly enabled collider reports none until the next sync.
Handle<Rigidbody> Collider::AttachedRigidbody() const {
    return _body ? _body->Driver : Handle<Rigidbody>();
}

void Collider::Fields(FieldVisitor& v) {
    v.Visit("Center", _center);
    v.Visit("IsTrigger", _isTrigger);
    // Subclasses visit their own fields after this mark; it still covers them, because the flag is
    // read only at the next sync.
    MarkDirty();  // content may have written any field
}

void Collider::OnEnable() {
    MarkDirty();
    PhysicsWorld::Get().Add(*this);
}

void Collider::OnDisable() {
    PhysicsWorld::Get().Remove(*this);
}

void BoxCollider::SetSize(const Vec3& size) {
    _size = size;
    MarkDirty();
}

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v.Visit("Size", _size);
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vec3& scale) {
    // Size (2, 1, 0) at scale 1 gives halves (1, 0.5, 0.001) and a margin of 0.00025. The absolute
    // value lets mirrored scales through.
    const Vec3 half = glm::max(glm::abs(_size * scale) * 0.5f, Vec3(MinSize));
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    box->setMargin(std::min(BoxMargin, std::min({half.x, half.y, half.z}) * 0.25f));
    return box;
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    MarkDirty();
}

void SphereCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v.Visit("Radius", _radius);
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vec3& scale) {
    return std::make_unique<btSphereShape>(std::max(MinSize, std::fabs(_radius) * MaxAbs(scale)));
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    MarkDirty();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    MarkDirty();
}

void CapsuleCollider::SetDirection(Axis direction) {
    _direction = direction;
    MarkDirty();
}

void CapsuleCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v.Visit("Radius", _radius);
    v.Visit("Height", _height);
    v.Visit("Direction", _direction, {"X", "Y", "Z"});
}

// With radius 0.5, height 2, axis Y and scale (1, 2, 3): along is 2, across 3, radius 1.5 and
// straight 4 - 3 = 1, so the whole length is 4.
std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vec3& scale) {
    const Vec3 s = glm::abs(scale);
    const int axis = static_cast<int>(_direction);
    const float along = s[axis];
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float radius = std::max(MinSize, std::fabs(_radius) * across);
    // Bullet counts the straight part only; ours is the whole length.
    const float straight = std::max(0.0f, std::fabs(_height) * along - 2 * radius);
    switch (_direction) {
        case Axis::X:
            return std::make_unique<btCapsuleShapeX>(radius, straight);
        case Axis::Z:
            return std::make_unique<btCapsuleShapeZ>(radius, straight);
        default:
            return std::make_unique<btCapsuleShape>(radius, straight);
    }
}

struct MeshCollider::Triangles {
    btTriangleMesh Mesh{true, false};
};

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() {
    DropBody();  // the body reads the triangles, so it must go first
}

void MeshCollider::SetMesh(const MeshData& mesh) {
    _positions = mesh.Positions;
    _indices = mesh.Indices;
    // An incomplete last triangle is cut off: 8 indices become 6. MakeShape relies on this when it
    // reads three at a time.
    const size_t usable = _indices.size() - _indices.size() % 3;
    _indices.resize(usable);
    for (uint32_t index : _indices) {
        if (index >= _positions.size()) {
            Log::Warning("mesh collider on {}: index {} past {} vertices; mesh dropped", Owner().Name(),
                         index, _positions.size());
            _indices.clear();
            break;
        }
    }
    MarkDirty();
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const Vec3& scale) {
    // A mesh that is missing or was dropped still gets a body, one that touches nothing.
    if (_indices.empty()) return std::make_unique<btEmptyShape>();
    // This frees the triangles an earlier shape reads, so that shape must be gone by now; Build
    // resets the body before it calls here.
    _triangles = std::make_unique<Triangles>();
    for (size_t i = 0; i < _indices.size(); i += 3) {
        _triangles->Mesh.addTriangle(ToBt(_positions[_indices[i]] * scale),
                                     ToBt(_positions[_indices[i + 1]] * scale),
                                     ToBt(_positions[_indices[i + 2]] * scale));
    }
    return std::make_unique<btBvhTriangleMeshShape>(&_triangles->Mesh, true);
}

}  // namespace engine
