#pragma once

#include <deque>
#include <memory>
#include <string>

namespace engine {

class BehaviorTree;
class TreeAsset;

/// Ready instances of one tree asset, so that a role that appears in a busy frame does not build its tree.
///
/// Instances are independent deep copies; the pool shares them with whoever takes one. A returned tree
/// is paused, stopped, unbound and its variables reset, but its tasks keep their own fields. A tree may
/// be returned by one of its own tasks in the middle of its tick: it is safe, and the pool does not hand
/// it out again until that tick is over.
class TreePool {
public:
    explicit TreePool(std::shared_ptr<const TreeAsset> asset);

    const std::string& Name() const;
    /// Builds `count` more instances now.
    void Warm(size_t count);
    /// The oldest ready instance; a fresh one when none is ready.
    std::shared_ptr<BehaviorTree> Take();
    /// Puts a tree back for later; a tree already in the pool is not added twice.
    void Return(std::shared_ptr<BehaviorTree> tree);
    size_t Count() const { return _ready.size(); }

private:
    std::shared_ptr<const TreeAsset> _asset;
    std::deque<std::shared_ptr<BehaviorTree>> _ready;
};

}  // namespace engine
