/*
 * Owns the game objects of one scene and ends their lives in stages. Clear and Sweep share one
 * route: objects and components carry marks, the Runtime retires what is marked, and only then is
 * memory freed. Lookup walks the same creation-ordered list, starting at objects without a parent
 * and handing the rest of a path to Transform.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

Scene::~Scene() {
    Clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& made = *object;
    _objects.push_back(std::move(object));
    // Passing false keeps the default local pose, so the new object starts at its parent's origin,
    // unrotated and at scale 1.
    if (parent != nullptr) made.GetTransform().SetParent(parent, false);
    return made;
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> roots;
    for (const auto& object : _objects) {
        if (object->GetTransform().Parent() == nullptr) roots.push_back(object.get());
    }
    return roots;
}

GameObject* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    // Without a slash, substr takes the whole path as the root's name. For "Canvas/Panel" the root
    // is "Canvas" and "Panel" goes to Transform::Find.
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& object : _objects) {
        if (object->GetTransform().Parent() != nullptr || object->Destroying() ||
            object->Name() != rootName) {
            continue;
        }
        if (slash == std::string_view::npos) return object.get();
        // Roots may share a name, so a failed search below one moves on to the next.
        if (Transform* found = object->GetTransform().Find(path.substr(slash + 1))) return &found->Owner();
    }
    return nullptr;
}

void Scene::Clear() {
    for (const auto& object : _objects)
        object->_destroying = true;
    Sweep();
}

size_t Scene::Sweep() {
    // Components marked one by one go first; their objects stay.
    for (size_t i = 0; i < _objects.size(); ++i) {
        GameObject& object = *_objects[i];
        // Each entry is popped before Retire runs its last callbacks, so a component marked during
        // them is still picked up by this loop.
        while (!object._doomedComponents.empty()) {
            Component* doomed = object._doomedComponents.back();
            object._doomedComponents.pop_back();
            Runtime::Get().Retire(*doomed);
            auto& list = object._components;
            list.erase(
                std::remove_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == doomed; }),
                list.end());
        }
    }
    std::vector<std::unique_ptr<GameObject>> doomed;
    // Every marked object is retired while all of them still exist, before the first is freed.
    // Indexing, unlike an iterator, stays valid if a callback adds objects.
    for (size_t i = 0; i < _objects.size(); ++i) {
        if (_objects[i]->_destroying) Runtime::Get().RetireObject(*_objects[i]);
    }
    // The stable partition keeps the survivors in creation order, which is also their call order.
    auto keep = std::stable_partition(_objects.begin(), _objects.end(),
                                      [](const auto& o) { return !o->_destroying; });
    std::move(keep, _objects.end(), std::back_inserter(doomed));
    _objects.erase(keep, _objects.end());
    // Deepest first (popped from the back), so each transform leaves its parent's list while the parent
    // lives.
    std::stable_sort(doomed.begin(), doomed.end(), [](const auto& a, const auto& b) {
        // A root counts 0, its child 1 and a grandchild 2. Sorted ascending and popped from the
        // back, they go 2, 1, 0.
        auto depth = [](const GameObject& o) {
            int d = 0;
            for (const Transform* at = o.GetTransform().Parent(); at != nullptr; at = at->Parent())
                ++d;
            return d;
        };
        return depth(*a) < depth(*b);
    });
    const size_t count = doomed.size();
    while (!doomed.empty())
        doomed.pop_back();
    return count;
}

void Scene::MoveTree(GameObject& root, Scene& other) {
    std::vector<GameObject*> tree;
    root.CollectChildren(tree, true);
    for (GameObject* object : tree) {
        auto found =
            std::find_if(_objects.begin(), _objects.end(), [&](const auto& o) { return o.get() == object; });
        if (found == _objects.end()) continue;
        object->_scene = &other;
        // Only the owning pointer moves, so the object keeps its address and references to it stay
        // valid. The emptied slot is erased afterwards.
        other._objects.push_back(std::move(*found));
        _objects.erase(found);
    }
}

}  // namespace engine
