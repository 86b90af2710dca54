/*
 * Parks inactive objects in a stack per pool name and hands them out again, building a new one
 * from a template when the stack has no live object left. An object's own name ties the two halves
 * together: `Make` and `SafePop` name it after the pool, and the `Push` forms without a name use
 * it to find the stack. Renaming a popped object therefore sends it to another pool or to none.
 * Objects in use are not tracked.
 */
#include "game/frame/assets/ObjectPoolHelper.h"

#include <algorithm>

#include "engine/assets/AssetService.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/frame/LogHelper.h"

namespace game {

namespace {

// An object marked for destruction can still be reached through its handle, so that mark is tested
// as well.
bool Alive(const engine::Handle<engine::GameObject>& object) {
    const engine::GameObject* live = object.Get();
    return live != nullptr && !live->Destroying();
}

}  // namespace

PoolTemplate PoolTemplate::FromBundle(std::string bundle, std::string key) {
    PoolTemplate made;
    made.Name = key;
    made.Make = [bundle = std::move(bundle), key = std::move(key)](engine::Scene& scene) {
        return engine::AssetService::Instantiate(bundle, key, scene);
    };
    return made;
}

engine::GameObject& ObjectPoolHelper::PoolRoot() {
    // A root that was destroyed is replaced by a new one on the next call.
    if (Alive(_pool)) return *_pool.Get();
    auto& runtime = engine::Runtime::Get();
    engine::GameObject& made = runtime.CreateObject("ObjectPoolHelper");
    runtime.DontDestroyOnLoad(made);
    _pool = Object(made);
    return made;
}

void ObjectPoolHelper::AddPool(PoolTemplate prefab, std::string pname) {
    if (pname.empty()) pname = prefab.Name;
    if (_poolDictionary.count(pname) != 0 || _objectDictionary.count(pname) != 0) {
        LogHelper::LogWarning("already have this pool " + pname);
        return;
    }
    _objectDictionary.emplace(pname, std::move(prefab));
    _poolDictionary.emplace(pname, std::vector<Object>());
}

bool ObjectPoolHelper::HasPool(const std::string& name) const {
    return _poolDictionary.count(name) != 0;
}

bool ObjectPoolHelper::TryPop(const std::string& name, Object& object) {
    // Overwritten on failure too, with an empty handle.
    object = NotSafePop(name);
    return static_cast<bool>(object);
}

bool ObjectPoolHelper::TryPop(const std::string& name, const engine::Vec3& position, Object& object) {
    object = NotSafePop(name, position);
    return static_cast<bool>(object);
}

ObjectPoolHelper::Object ObjectPoolHelper::NotSafePop(const std::string& name,
                                                      std::optional<engine::Vec3> position) {
    for (;;) {
        auto stack = _poolDictionary.find(name);
        if (stack == _poolDictionary.end()) return {};
        // An empty stack is no failure: a fresh object is built. An empty handle means that the
        // name has no pool or template, or that the template made nothing.
        if (stack->second.empty()) {
            auto prefab = _objectDictionary.find(name);
            return prefab == _objectDictionary.end() ? Object() : Make(prefab->second, name, position);
        }
        Object top = stack->second.back();
        stack->second.pop_back();
        if (!Alive(top)) continue;  // destroyed while parked: try the one below
        // Moved before it is activated, so it does not appear at its old place first.
        if (position) top->GetTransform().SetPosition(*position);
        top->SetActive(true);
        return top;
    }
}

ObjectPoolHelper::Object ObjectPoolHelper::SafePop(const std::string& name, const PoolTemplate& prefab) {
    auto stack = _poolDictionary.find(name);
    while (stack != _poolDictionary.end() && !stack->second.empty()) {
        Object top = stack->second.back();
        stack->second.pop_back();
        if (!Alive(top)) continue;
        top->SetName(name);
        top->SetActive(true);
        return top;
    }
    // A template registered under `name` takes precedence over `prefab`, which may be empty in
    // that case.
    const PoolTemplate* use = nullptr;
    if (auto known = _objectDictionary.find(name); known != _objectDictionary.end()) {
        use = &known->second;
    } else if (!prefab) {
        LogHelper::LogError("no such prefab " + name);
        return {};
    } else {
        use = &_objectDictionary.emplace(prefab.Name, prefab).first->second;
    }
    // Gives `name` a stack if it has none, so that the object can be pushed back later; an
    // existing stack is untouched.
    _poolDictionary.try_emplace(name);
    return Make(*use, name, std::nullopt);
}

ObjectPoolHelper::Object ObjectPoolHelper::GetGameObject(const PoolTemplate& prefab, const std::string& name,
                                                         std::optional<engine::Vec3> position) {
    return Make(prefab, name, position);
}

ObjectPoolHelper::Object ObjectPoolHelper::Make(const PoolTemplate& prefab, const std::string& name,
                                                std::optional<engine::Vec3> position) {
    if (!prefab) return {};
    // Made where the pool root lives, so that parking never crosses scenes.
    Object made = prefab.Make(PoolRoot().GetScene());
    if (!made) return {};
    made->SetName(name);
    // The rotation is set only along with a position; otherwise the object keeps the transform it
    // was built with.
    if (position) {
        made->GetTransform().SetPosition(*position);
        made->GetTransform().SetRotation(engine::Quat(1, 0, 0, 0));
    }
    return made;
}

void ObjectPoolHelper::Push(Object object) {
    if (!object) return;
    Push(object->Name(), object, &PoolRoot().GetTransform());
}

void ObjectPoolHelper::Push(Object object, engine::Transform* parent) {
    if (!object) return;
    Push(object->Name(), object, parent);
}

void ObjectPoolHelper::Push(const std::string& name, Object object, engine::Transform* parent) {
    if (!object) return;
    auto stack = _poolDictionary.find(name);
    // The object is left as it is, neither hidden nor moved.
    if (stack == _poolDictionary.end()) {
        LogHelper::LogError("no such pool " + name);
        return;
    }
    object->GetTransform().SetParent(parent, true);
    object->SetActive(false);
    auto& parked = stack->second;
    // A second push of a parked object must not add it again, or two later pops would hand the
    // same object to two users.
    if (std::find(parked.begin(), parked.end(), object) == parked.end()) parked.push_back(object);
}

void ObjectPoolHelper::ClearPool(const std::string& name) {
    _objectDictionary.erase(name);
    auto stack = _poolDictionary.find(name);
    if (stack == _poolDictionary.end()) return;
    // The stack leaves the dictionary before the objects are destroyed, so nothing that runs
    // during `Destroy` can change the list being walked. Objects in use live on, but pushing them
    // under this name now logs an error.
    std::vector<Object> parked = std::move(stack->second);
    _poolDictionary.erase(stack);
    for (const Object& object : parked) {
        if (Alive(object)) engine::GameObject::Destroy(*object.Get());
    }
}

void ObjectPoolHelper::ClearAll() {
    // Names and templates stay, so the next pop builds new objects.
    for (auto& [name, parked] : _poolDictionary) {
        for (const Object& object : parked) {
            if (Alive(object)) engine::GameObject::Destroy(*object.Get());
        }
        parked.clear();
    }
}

}  // namespace game
