#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine {

/// Position, rotation and scale of a game object, relative to its parent.
///
/// Every game object has exactly one, made with it. Children are held by pointer inside the hierarchy only:
/// a child is destroyed with its parent, and a destroyed child leaves its parent's list at once. World
/// values are computed on demand and cached until something above changes. `Version()` rises on every
/// change, so physics and culling can tell that game code moved an object.
class Transform final : public Component {
public:
    ~Transform() override;

    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vec3& position);
    Quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quat& rotation);
    Vec3 LocalEulerAngles() const { return ToEuler(_localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(FromEuler(degrees)); }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(const Vec3& scale);

    Vec3 Position() const;
    void SetPosition(const Vec3& position);
    Quat Rotation() const;
    void SetRotation(const Quat& rotation);
    /// SetRotation then SetPosition in one change, so the subtree below is marked once; a pose equal to
    /// the one held already changes nothing (and leaves the version as it is).
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
    Vec3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(FromEuler(degrees)); }
    /// The scale along each axis in world space, ignoring shear.
    Vec3 LossyScale() const;

    Vec3 Forward() const { return Rotation() * engine::Forward; }
    Vec3 Right() const { return Rotation() * engine::Right; }
    Vec3 Up() const { return Rotation() * engine::Up; }
    /// Turns so that forward points at `target`; a zero direction changes nothing.
    void LookAt(const Vec3& target, const Vec3& up = engine::Up);

    const Mat4& LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }

    Transform* Parent() const { return _parent; }
    /// Moves under `parent` (null: to the root); keeps the world pose unless `worldPositionStays` is false.
    /// A parent that is this transform or below it is refused with a warning.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return _children.size(); }
    Transform& Child(size_t index) const { return *_children[index]; }
    /// A child by name, or a path of names "Body/Hand"; null when there is none.
    Transform* Find(std::string_view path) const;
    /// A transform with this name anywhere below, the shallowest first.
    Transform* FindDeep(std::string_view name) const;
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    bool IsChildOf(const Transform& other) const;

    uint64_t Version() const { return _version; }

    void Fields(FieldVisitor&) override {}

private:
    friend class GameObject;
    Transform() = default;

    void Changed();

    Vec3 _localPosition{0};
    Quat _localRotation{1, 0, 0, 0};
    Vec3 _localScale{1};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable Mat4 _world{1};
    mutable bool _dirty = true;
    uint64_t _version = 0;
};

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* at = &GetTransform(); at != nullptr; at = at->Parent()) {
        if (T* found = at->Owner().GetComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace engine
