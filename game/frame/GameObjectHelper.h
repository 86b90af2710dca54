#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/frame/ReferenceCollector.h"

namespace game {

/// Utilities over game objects and their key-to-object tables.
class GameObjectHelper {
public:
    /// The entry of `key` in the object's table as a T; empty when the key is absent or not a T. Throws
    /// (with the cause nested) when the object has no table.
    template <typename T>
    static engine::Handle<T> Get(const engine::GameObject& object, const std::string& key) {
        try {
            return Table(object).Get<T>(key);
        } catch (...) {
            std::throw_with_nested(
                std::runtime_error("获取" + object.Name() + "的ReferenceCollector key失败, key: " + key));
        }
    }
    /// Every object of the table; throws (with the cause nested) when the object has none.
    static std::vector<engine::Handle<engine::Object>> GetAll(const engine::GameObject& object);
    /// Sets every descendant (deepest first), then the object itself, active or inactive.
    static void SetChildrenActive(engine::GameObject& object, bool active);
    /// Detaches and destroys every child.
    static void DestoryAllChild(engine::GameObject& object);

private:
    static const ReferenceCollector& Table(const engine::GameObject& object);
};

}  // namespace game
