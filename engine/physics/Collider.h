#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
struct MeshData;
struct ColliderBody;

/// A shape on a game object that bodies collide with, triggers sense and queries find.
///
/// Its layer is its object's layer. A collider whose object has an enabled Rigidbody moves with that body
/// (the first collider of the object drives it); any other collider is static and follows its transform
/// when game code moves it. A trigger senses overlaps but pushes nothing; `SetIsTrigger` switches at any
/// time. The Bullet body behind it is made lazily by the physics world and dies with the component; it is
/// out of the world while the component is disabled or its object inactive.
class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    /// Offset of the shape from the object's origin, in the object's local units.
    Vec3 Center() const { return _center; }
    void SetCenter(const Vec3& center);
    int Layer() const;
    /// The body that moves this collider; empty for a static one.
    Handle<Rigidbody> AttachedRigidbody() const;

    void Fields(FieldVisitor& v) override;

protected:
    Collider();
    void OnEnable() override;
    void OnDisable() override;

    /// Builds the Bullet shape for the object's world scale.
    virtual std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) = 0;
    /// Whether this collider can only be static (a triangle mesh).
    virtual bool StaticOnly() const { return false; }
    /// The shape must be made again before the next step or query.
    void MarkDirty() { _dirty = true; }
    /// Takes the body out of the world and frees it, silently: for destructors, whose object is going.
    void DropBody();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    std::unique_ptr<ColliderBody> _body;
    Vec3 _center{0};
    bool _isTrigger = false;
    bool _dirty = true;
};

/// An axis-aligned box in the object's space; `Size` is the full size along each axis.
class BoxCollider final : public Collider {
public:
    Vec3 Size() const { return _size; }
    void SetSize(const Vec3& size);
    void Fields(FieldVisitor& v) override;

private:
    std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) override;
    Vec3 _size{1};
};

/// A ball; the radius scales with the largest axis of the object's scale.
class SphereCollider final : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    void Fields(FieldVisitor& v) override;

private:
    std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) override;
    float _radius = 0.5f;
};

/// A capsule along one local axis (upright by default). `Height` is the whole length, caps included; a
/// height below twice the radius gives a ball.
class CapsuleCollider final : public Collider {
public:
    enum class Axis { X, Y, Z };

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    Axis Direction() const { return _direction; }
    void SetDirection(Axis direction);
    void Fields(FieldVisitor& v) override;

private:
    std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) override;
    float _radius = 0.5f;
    float _height = 2;
    Axis _direction = Axis::Y;
};

/// Static ground or scenery from a triangle mesh; the collider keeps its own copy of the triangles.
class MeshCollider final : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    void SetMesh(const MeshData& mesh);
    size_t TriangleCount() const { return _indices.size() / 3; }

private:
    std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) override;
    bool StaticOnly() const override { return true; }

    std::vector<Vec3> _positions;
    std::vector<uint32_t> _indices;
    struct Triangles;
    std::unique_ptr<Triangles> _triangles;  // what the current shape reads; replaced with it
};

}  // namespace engine
