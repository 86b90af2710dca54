#pragma once

// Private to the behaviour module: the node structure that tree instances are made of, and the one class
// allowed to call a task's callbacks.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/behavior/BehaviorTree.h"
#include "engine/behavior/Task.h"

namespace engine {

enum class NodeKind {
    Sequence,
    Selector,
    Parallel,
    Inverter,
    Repeater,
    UntilFailure,
    UntilSuccess,
    Succeeder,
    Leaf,
};

/// One node of a tree instance and its run state. The instance owns all its nodes in one block, children
/// of a node side by side (see TreeAsset.cpp), so that a tick, which looks at every earlier sibling of a
/// running child, reads neighbouring memory rather than a crowd's worth of scattered nodes; a leaf owns its
/// task.
///
/// What every tick reads (kind, abort, run state, last answers, the children) comes first, so that the walk
/// over a crowd's trees touches one cache line a node; the asset's settings and the log key follow.
struct TreeNode {
    NodeKind Kind = NodeKind::Leaf;
    AbortType Abort = AbortType::None;
    bool Running = false;
    TaskStatus Last = TaskStatus::Inactive;
    // An answer already obtained by an abort check, used instead of ticking the node again.
    bool HasPending = false;
    TaskStatus Pending = TaskStatus::Inactive;
    // Whether abort checks may ask this node again (a conditional, possibly under inverters): -1 until
    // first asked. The shape of an instance never changes, so the answer holds for its whole life.
    mutable int8_t Watchable = -1;
    size_t Current = 0;               // sequence, selector: the child that runs or runs next
    std::vector<TreeNode*> Children;  // in the same instance's block
    std::unique_ptr<Task> Leaf;

    int Count = 1;  // repeater: completions before it succeeds
    bool Forever = false;
    bool EndOnFailure = false;
    int Done = 0;                         // repeater: completions so far
    std::vector<TaskStatus> ChildStatus;  // parallel: each child's last answer in this run
    std::string Key;                      // path in the asset, for logs
};

/// Calls task callbacks, each guarded: an exception is logged with the tree and node, and an update that
/// throws answers Failure.
class TaskRunner {
public:
    static void Awake(Task& task);
    static void Start(Task& task);
    static TaskStatus Update(Task& task);
    static void ConditionalAbort(Task& task);
    static void End(Task& task);
    static void Bind(Task& task, BehaviorTree& tree, std::string className, std::string nodeName);

    /// The walk itself; see BehaviorTree.cpp.
    static TaskStatus TickNode(BehaviorTree& tree, TreeNode& node);
    /// Ends a running branch; `conditional` sends OnConditionalAbort before OnEnd.
    static void AbortNode(TreeNode& node, bool conditional);
    static bool Halted(const BehaviorTree& tree) { return tree._halted; }
};

}  // namespace engine
