#pragma once

// Private to the behaviour module: the node structure that tree instances are made of, and the one class
// allowed to call a task's callbacks.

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

/// One node of a tree instance and its run state. Composites own their children; a leaf owns its task.
struct TreeNode {
    NodeKind Kind = NodeKind::Leaf;
    std::string Key;  // path in the asset, for logs
    AbortType Abort = AbortType::None;
    int Count = 1;  // repeater: completions before it succeeds
    bool Forever = false;
    bool EndOnFailure = false;
    std::vector<std::unique_ptr<TreeNode>> Children;
    std::unique_ptr<Task> Leaf;

    bool Running = false;
    size_t Current = 0;                   // sequence, selector: the child that runs or runs next
    int Done = 0;                         // repeater: completions so far
    std::vector<TaskStatus> ChildStatus;  // parallel: each child's last answer in this run
    TaskStatus Last = TaskStatus::Inactive;
    // An answer already obtained by an abort check, used instead of ticking the node again.
    bool HasPending = false;
    TaskStatus Pending = TaskStatus::Inactive;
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
