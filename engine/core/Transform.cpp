/*
 * Stores each pose relative to its parent and derives world values from it. Setters that take
 * world values convert them into the parent's space, and every change of pose ends in Changed,
 * which marks the subtree dirty; LocalToWorld later rebuilds a matrix when it is asked for. Parent
 * and child links are plain pointers kept in step on both sides, so code that alters one must
 * alter the other.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

Transform::~Transform() {
    // Children are destroyed with their parent by the scene; here only the links are cut.
    if (_parent != nullptr) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    for (Transform* child : _children)
        child->_parent = nullptr;
}

void Transform::Changed() {
    // Everything below moves too: mark the subtree so its world values are recomputed. Called on every move
    // of every role, so it walks the tree in place rather than gathering it into a list.
    _dirty = true;
    ++_version;
    for (Transform* child : _children)
        child->Changed();
}

void Transform::SetLocalPosition(const Vec3& position) {
    _localPosition = position;
    Changed();
}

void Transform::SetLocalRotation(const Quat& rotation) {
    // Rotation composes these values directly, so they are kept at unit length.
    _localRotation = glm::normalize(rotation);
    Changed();
}

void Transform::SetLocalScale(const Vec3& scale) {
    _localScale = scale;
    Changed();
}

const Mat4& Transform::LocalToWorld() const {
    if (_dirty) {
        const Mat4 local = Compose(_localPosition, _localRotation, _localScale);
        // Asking the parent first refreshes any dirty ancestors on the way, so the product uses
        // current values.
        _world = _parent != nullptr ? _parent->LocalToWorld() * local : local;
        _dirty = false;
    }
    return _world;
}

Mat4 Transform::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

Vec3 Transform::Position() const {
    return Vec3(LocalToWorld()[3]);
}

void Transform::SetPosition(const Vec3& position) {
    // Under an unrotated, unscaled parent at x = 5, a world x of 7 becomes a local x of 2.
    SetLocalPosition(_parent != nullptr ? _parent->InverseTransformPoint(position) : position);
}

Quat Transform::Rotation() const {
    // Multiplying the rotations up the chain, rather than reading them from the matrix, keeps
    // scale out of the result.
    return _parent != nullptr ? _parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const Quat& rotation) {
    SetLocalRotation(_parent != nullptr ? glm::inverse(_parent->Rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    // Normalized before the comparison because the stored rotation is normalized too; the match
    // below is exact, with no tolerance.
    const Quat local =
        glm::normalize(_parent != nullptr ? glm::inverse(_parent->Rotation()) * rotation : rotation);
    const Vec3 at = _parent != nullptr ? _parent->InverseTransformPoint(position) : position;
    if (local == _localRotation && at == _localPosition) return;
    _localRotation = local;
    _localPosition = at;
    Changed();
}

Vec3 Transform::LossyScale() const {
    const Mat4& m = LocalToWorld();
    // The first three columns are the world images of the local axes. Lengths carry no sign, so an
    // axis scaled by -2 reads as 2.
    return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    const Vec3 direction = target - Position();
    if (SafeNormalize(direction) == Vec3(0)) return;
    SetRotation(LookRotation(direction, up));
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(LocalToWorld() * Vec4(local, 1));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(WorldToLocal() * Vec4(world, 1));
}

bool Transform::IsChildOf(const Transform& other) const {
    // The walk starts at this transform, so it counts as its own child. SetParent relies on that
    // to refuse itself as a parent.
    for (const Transform* at = this; at != nullptr; at = at->_parent) {
        if (at == &other) return true;
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Log::Warning("{} cannot become a child of itself or of its own child", Owner().Name());
        return;
    }
    if (parent != nullptr && &parent->Owner().GetScene() != &Owner().GetScene()) {
        Log::Warning("{} cannot be parented across scenes", Owner().Name());
        return;
    }
    // The world pose and active state must be read before the links change, since they depend on
    // the old parent.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = LossyScale();
    const bool wasActive = Owner().ActiveInHierarchy();
    if (_parent != nullptr) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    _parent = parent;
    if (_parent != nullptr) _parent->_children.push_back(this);
    if (worldPositionStays) {
        _localPosition = _parent != nullptr ? _parent->InverseTransformPoint(position) : position;
        _localRotation = _parent != nullptr ? glm::inverse(_parent->Rotation()) * rotation : rotation;
        const Vec3 parentScale = _parent != nullptr ? _parent->LossyScale() : Vec3(1);
        // World scale 2 under a parent of scale 4 gives a local scale of 0.5. The lower bound
        // prevents division by zero under a parent flattened on some axis.
        _localScale = scale / glm::max(parentScale, Vec3(1e-6f));
    }
    Changed();
    // Runs after relinking, so the active state before the move can be compared with the one under
    // the new parent.
    Owner().PropagateActive(wasActive);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first child with the name is taken and never reconsidered: if it lacks the next part
        // of the path, a later sibling of the same name is not tried.
        for (Transform* child : at->_children) {
            if (child->Owner().Name() == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* child : _children) {
        if (child->Owner().Name() == name) return child;
    }
    // All direct children are compared before any subtree is entered; the subtrees are then
    // searched one after another in sibling order.
    for (Transform* child : _children) {
        if (Transform* found = child->FindDeep(name)) return found;
    }
    return nullptr;
}

size_t Transform::SiblingIndex() const {
    if (_parent == nullptr) return 0;
    const auto& siblings = _parent->_children;
    return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    if (_parent == nullptr) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The limit is taken after removal: moving A in [A, B, C] to index 5 inserts at 2, giving [B,
    // C, A]. Sibling order does not affect the pose, so Changed is not called.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
}

}  // namespace engine
