/*
 * Looks up an object's key table and walks its child transforms to switch or destroy them.
 */
#include "game/frame/GameObjectHelper.h"

#include "engine/core/Transform.h"

namespace game {

const ReferenceCollector& GameObjectHelper::Table(const engine::GameObject& object) {
    const auto* table = object.GetComponent<ReferenceCollector>();
    if (table == nullptr) throw std::runtime_error(object.Name() + " has no ReferenceCollector");
    return *table;
}

std::vector<engine::Handle<engine::Object>> GameObjectHelper::GetAll(const engine::GameObject& object) {
    try {
        return Table(object).GetAll();
    } catch (...) {
        // Wraps the cause rather than replacing it, so the missing-table message with the object's
        // name can still be read.
        std::throw_with_nested(std::runtime_error("获取GetAll失败"));
    }
}

void GameObjectHelper::SetChildrenActive(engine::GameObject& object, bool active) {
    engine::Transform& transform = object.GetTransform();
    for (size_t i = 0; i < transform.ChildCount(); ++i)
        SetChildrenActive(transform.Child(i).Owner(), active);
    object.SetActive(active);
}

void GameObjectHelper::DestoryAllChild(engine::GameObject& object) {
    engine::Transform& transform = object.GetTransform();
    while (transform.ChildCount() > 0) {
        engine::Transform& child = transform.Child(0);
        // Detaching first lowers the child count at once, so the loop ends and Child(0) is the
        // next child, whenever Destroy takes effect.
        child.SetParent(nullptr);
        engine::GameObject::Destroy(child.Owner());
    }
}

}  // namespace game
