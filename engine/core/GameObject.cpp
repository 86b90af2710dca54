/*
 * Keeps a game object's components, its active state and its marks for destruction. The active
 * state is worked out on demand by walking up the transforms, so a change of flag compares the
 * state before and after and tells the components below only when it really changed. Attaching a
 * component and switching an object on both end in the runtime's Attached call. Destruction here
 * only leaves marks and lists, and the objects stay alive when those calls return.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)) {
    auto transform = std::unique_ptr<Transform>(new Transform());
    // Set before Attach, which asks ActiveInHierarchy, and that walk starts from this pointer.
    _transform = transform.get();
    transform->_className = "Transform";
    Attach(std::move(transform));
}

GameObject::~GameObject() {
    // Components go in reverse order of attachment, the transform (the first) last.
    while (!_components.empty())
        _components.pop_back();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= LayerCount) {
        Log::Warning("layer {} of {} is out of range 0..31", layer, _name);
        // A layer of 40 becomes 31 and -1 becomes 0.
        layer = std::clamp(layer, 0, LayerCount - 1);
    }
    _layer = layer;
}

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* at = _transform; at != nullptr; at = at->Parent()) {
        if (!at->Owner()._activeSelf) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == _activeSelf) return;
    // Must be read before the flag changes. Under an inactive parent both readings are false, so
    // the flag is stored but no component hears of it.
    const bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    PropagateActive(wasActive);
}

void GameObject::PropagateActive(bool wasActive) {
    const bool isActive = ActiveInHierarchy();
    if (isActive == wasActive) return;
    // Only objects whose own flags are all on below this one change state; an inactive child and its
    // subtree stay inactive either way.
    std::vector<GameObject*> pending{this};
    while (!pending.empty()) {
        GameObject* object = pending.back();
        pending.pop_back();
        // The starting object is exempt because its own flag is already off when it is being
        // deactivated.
        if (object != this && !object->_activeSelf) continue;
        // Walks by index and reads the size afresh each turn, because a callback may attach
        // components and reallocate the vector.
        for (size_t i = 0; i < object->_components.size(); ++i) {
            Component& component = *object->_components[i];
            if (isActive) {
                Runtime::Get().Attached(component);
            } else {
                // Deactivation ends the routines an object hosts.
                component.StopAllRoutines();
                if (component._awoken && component._enabled) Runtime::Get().CallEnable(component, false);
            }
        }
        // Pushed last to first so that the first child is popped next: with children A and B, A
        // and its subtree come before B.
        for (size_t i = object->_transform->ChildCount(); i-- > 0;) {
            pending.push_back(&object->_transform->Child(i).Owner());
        }
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The owner comes first: for the transform itself, ActiveInHierarchy below reaches this object
    // through Owner().
    component->_owner = this;
    Component& attached = *component;
    _components.push_back(std::move(component));
    if (ActiveInHierarchy()) Runtime::Get().Attached(attached);
}

Component* GameObject::AddComponent(std::string_view className) {
    std::unique_ptr<Component> made = ClassRegistry::MakeComponent(className);
    if (!made) {
        Log::Warning("no component class named {} (on {})", className, _name);
        return nullptr;
    }
    Component* added = made.get();
    Attach(std::move(made));
    return added;
}

void GameObject::CollectChildren(std::vector<GameObject*>& into, bool includeInactive) const {
    // An inactive start gives an empty list, without even the object itself. Below an active start
    // a child's own flag is enough to decide.
    if (!includeInactive && !ActiveInHierarchy()) return;
    into.push_back(const_cast<GameObject*>(this));
    for (size_t i = 0; i < _transform->ChildCount(); ++i) {
        const GameObject& child = _transform->Child(i).Owner();
        if (!includeInactive && !child._activeSelf) continue;
        child.CollectChildren(into, includeInactive);
    }
}

void GameObject::MarkDestroying() {
    if (_destroying) return;
    _destroying = true;
    for (size_t i = 0; i < _transform->ChildCount(); ++i)
        _transform->Child(i).Owner().MarkDestroying();
}

void GameObject::Destroy(GameObject& object) {
    object.MarkDestroying();
}

void GameObject::Destroy(Component& component) {
    GameObject& owner = component.Owner();
    // The rest of the class follows the transform pointer without a null test, so it must last as
    // long as the object.
    if (&component == owner._transform) {
        Log::Warning("the transform of {} cannot be destroyed on its own", owner._name);
        return;
    }
    // A second request for the same component in one frame adds nothing.
    if (std::find(owner._doomedComponents.begin(), owner._doomedComponents.end(), &component) ==
        owner._doomedComponents.end()) {
        owner._doomedComponents.push_back(&component);
    }
}

}  // namespace engine
