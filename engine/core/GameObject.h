#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
class Transform;

/// A thing in a scene: a name, a tag, a layer, an active flag, a transform and the components on it.
///
/// The scene owns every game object and each object owns its components. Everyone else holds a
/// Handle<GameObject>. Destroy() is deferred to the end of the frame and takes the children along.
class GameObject final : public Object {
public:
    static constexpr int LayerCount = 32;

    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    /// 0 to 31; other values are clamped into range and logged.
    void SetLayer(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    /// Active itself and every parent active.
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    Transform& GetTransform() const { return *_transform; }
    Scene& GetScene() const { return *_scene; }
    /// Whether Destroy() was called and the end of the frame has not come yet.
    bool Destroying() const { return _destroying; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    /// Makes a component by its registered class name; null (and a warning) when no class has that name.
    Component* AddComponent(std::string_view className);

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : _components) {
            if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
        }
        return found;
    }
    /// Searches this object, then its children depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    /// Every component of type T on this object and below it, depth first.
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    size_t ComponentCount() const { return _components.size(); }
    Component& ComponentAt(size_t index) const { return *_components[index]; }

    /// Marks the object, its children and their components for destruction at the end of this frame.
    static void Destroy(GameObject& object);
    /// Destroys a single component at the end of this frame.
    static void Destroy(Component& component);

private:
    friend class Scene;
    friend class Transform;
    explicit GameObject(Scene& scene, std::string name);

    void Attach(std::unique_ptr<Component> component);
    void MarkDestroying();
    /// Calls OnEnable/OnDisable on every component after the effective active state changed.
    void PropagateActive(bool wasActive);
    void CollectChildren(std::vector<GameObject*>& into, bool includeInactive) const;

    Scene* _scene;  // the scene outlives its objects; a survivor moves to another scene
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _destroying = false;
    Transform* _transform = nullptr;  // the first component, owned like the rest
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<Component*> _doomedComponents;
};

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<GameObject*> all;
    CollectChildren(all, includeInactive);
    for (GameObject* object : all) {
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<GameObject*> all;
    CollectChildren(all, includeInactive);
    std::vector<T*> found;
    for (GameObject* object : all) {
        auto some = object->GetComponents<T>();
        found.insert(found.end(), some.begin(), some.end());
    }
    return found;
}

}  // namespace engine
