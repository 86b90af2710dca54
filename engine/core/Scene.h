#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

/// A set of game objects loaded and unloaded together; it owns them.
///
/// Objects are kept in creation order, which is also the order their components are called in. The
/// runtime holds the active scene and one persistent scene for objects that survive every scene load.
class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }

    /// Makes an object, at the root or under `parent` (which must be in this scene).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);

    size_t ObjectCount() const { return _objects.size(); }
    GameObject& ObjectAt(size_t index) const { return *_objects[index]; }
    std::vector<GameObject*> Roots() const;
    /// A root object by name, or a path from a root "Canvas/Panel"; null when there is none.
    GameObject* Find(std::string_view path) const;

    /// Destroys every object now, calling OnDisable and OnDestroy (used when the scene unloads).
    void Clear();

private:
    friend class GameObject;
    friend class Runtime;

    /// Removes objects marked for destruction; returns how many went.
    size_t Sweep();
    /// Takes a root object and everything below it from this scene into `other`.
    void MoveTree(GameObject& root, Scene& other);

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _objects;
};

}  // namespace engine
