/*
 * Ties a behavior tree to a component's life: the enable, disable and destroy callbacks resume or
 * pause the held tree and never end its run.
 */
#include "engine/behavior/BehaviorTreeHost.h"

#include "engine/behavior/BehaviorTree.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/GameObject.h"

namespace engine {

void BehaviorTreeHost::SetTree(std::shared_ptr<BehaviorTree> tree) {
    // Setting the tree already held must not pause it.
    if (_tree && _tree != tree) _tree->Disable();
    _tree = std::move(tree);
    if (!_tree) return;
    _tree->SetOwner(Handle<GameObject>(Owner()));
    if (IsActiveAndEnabled()) _tree->Enable();
}

std::shared_ptr<BehaviorTree> BehaviorTreeHost::ReleaseTree() {
    if (_tree) _tree->Disable();
    // The move leaves _tree empty, so later callbacks do nothing.
    return std::move(_tree);
}

void BehaviorTreeHost::OnEnable() {
    if (_tree) _tree->Enable();
}

void BehaviorTreeHost::OnDisable() {
    if (_tree) _tree->Disable();
}

void BehaviorTreeHost::OnDestroy() {
    if (_tree) _tree->Disable();
}

void RegisterBehaviorComponents() {
    ClassRegistry::AddComponent<BehaviorTreeHost>("BehaviorTreeHost");
}

}  // namespace engine
