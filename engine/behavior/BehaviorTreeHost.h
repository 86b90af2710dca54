#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {

class BehaviorTree;

/// Runs a tree for the object it sits on: the tree is bound to the object and ticks while this component
/// is enabled and its object active; disabling either pauses the tree and keeps its state.
///
/// Shares the tree with the pool it came from; the tree holds the object only by handle.
class BehaviorTreeHost final : public Component {
public:
    /// Binds `tree` to this object (the previous tree, if any, is paused and let go).
    void SetTree(std::shared_ptr<BehaviorTree> tree);
    const std::shared_ptr<BehaviorTree>& Tree() const { return _tree; }
    /// Lets go of the tree, paused, for the caller to return to its pool.
    std::shared_ptr<BehaviorTree> ReleaseTree();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    std::shared_ptr<BehaviorTree> _tree;
};

/// Registers the module's component classes by name.
void RegisterBehaviorComponents();

}  // namespace engine
