#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "game/frame/Singleton.h"

namespace engine {
class Transform;
}

namespace game {

/// What a pool makes its new instances from. `Make` builds a fresh instance in the given scene; `Name` is
/// the template's own object name (the pool's name when none is given to AddPool).
struct PoolTemplate {
    std::string Name;
    std::function<engine::Handle<engine::GameObject>(engine::Scene&)> Make;

    explicit operator bool() const { return static_cast<bool>(Make); }
    /// The prefab `key` of `bundle`, made through the engine's asset service.
    static PoolTemplate FromBundle(std::string bundle, std::string key);
};

/// Named pools of reusable objects: each a template and a stack of parked, inactive instances.
///
/// An instance carries its pool's name as its object name, which is how Push finds its pool. Instances
/// are made in the persistent scene, and parked ones wait under the root "ObjectPoolHelper" there, so they
/// survive scene loads. Instances are held by handle: one destroyed while parked is skipped when popped.
/// Main thread only; the service lives for the run.
class ObjectPoolHelper final : public Singleton<ObjectPoolHelper> {
public:
    using Object = engine::Handle<engine::GameObject>;

    /// Registers a pool under `pname`, or under the template's name when `pname` is empty. A name already
    /// taken keeps its first template and logs a warning.
    void AddPool(PoolTemplate prefab, std::string pname = {});
    bool HasPool(const std::string& name) const;

    bool TryPop(const std::string& name, Object& object);
    bool TryPop(const std::string& name, const engine::Vec3& position, Object& object);
    /// A parked instance made active (moved to `position` when given), a new one when the stack is empty,
    /// or nothing when no pool has that name.
    Object NotSafePop(const std::string& name, std::optional<engine::Vec3> position = std::nullopt);
    /// Pops or makes an instance named `name`, registering `prefab` when the pool has no template yet.
    Object SafePop(const std::string& name, const PoolTemplate& prefab);

    /// A new instance of `prefab` named `name`, at `position` with no rotation when given.
    Object GetGameObject(const PoolTemplate& prefab, const std::string& name,
                         std::optional<engine::Vec3> position = std::nullopt);

    /// Parks the object in the pool its name gives, under the pool root.
    void Push(Object object);
    void Push(Object object, engine::Transform* parent);
    /// Parks the object in pool `name` under `parent`: inactive, world position kept, parked once however
    /// often it is pushed. A name with no pool logs an error and leaves the object as it is.
    void Push(const std::string& name, Object object, engine::Transform* parent);

    /// Drops pool `name` and destroys what is parked in it; instances in use are left alone.
    void ClearPool(const std::string& name);
    /// Destroys every parked instance; the pools stay registered.
    void ClearAll();

    /// The root under which parked instances wait, remade if it was destroyed.
    engine::GameObject& PoolRoot();

private:
    friend class Singleton<ObjectPoolHelper>;
    ObjectPoolHelper() = default;
    Object Make(const PoolTemplate& prefab, const std::string& name, std::optional<engine::Vec3> position);

    std::map<std::string, std::vector<Object>> _poolDictionary;
    std::map<std::string, PoolTemplate> _objectDictionary;
    Object _pool;
};

}  // namespace game
