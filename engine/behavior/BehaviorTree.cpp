/*
 * Runs behavior trees one step at a time: TickAll ticks the enabled trees, Tick hands the root to
 * TaskRunner::TickNode, and Run recurses through composites and decorators down to leaf tasks. A
 * node keeps its progress between ticks (Running, Current, Done, ChildStatus), so a branch that
 * answered Running continues where it left off. Last holds the previous answer, which CheckAborts
 * compares with a fresh one to take a run back to an earlier child. The _halted flag cuts a tick
 * short; a Stop or Reset asked for in mid-tick is applied once the recursion has unwound.
 */
#include "engine/behavior/BehaviorTree.h"

#include <algorithm>
#include <exception>

#include "engine/behavior/TreeNode.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

bool Finished(TaskStatus status) {
    return status == TaskStatus::Success || status == TaskStatus::Failure;
}

TaskStatus Invert(TaskStatus status) {
    if (status == TaskStatus::Success) return TaskStatus::Failure;
    if (status == TaskStatus::Failure) return TaskStatus::Success;
    return status;
}

// Keeps a task's exception inside the tree. If one escaped through Tick, _ticking would stay true
// and every later Tick would return at its first check.
template <typename Call>
void Guarded(Task& task, const char* what, Call&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("tree {}: task {} {}: {}", task.Tree().Name(), task.NodeName(), what, e.what());
    } catch (...) {
        Log::Error("tree {}: task {} {}: unknown exception", task.Tree().Name(), task.NodeName(), what);
    }
}

/// A child whose answer an abort check may ask for again: a conditional, possibly under inverters.
bool Watchable(const TreeNode& node) {
    // A negative value means not worked out yet; the result is cached on the node so the cast is
    // paid once.
    if (node.Watchable < 0) {
        bool watchable = false;
        if (node.Kind == NodeKind::Leaf)
            watchable = dynamic_cast<const Conditional*>(node.Leaf.get()) != nullptr;
        if (node.Kind == NodeKind::Inverter) watchable = Watchable(*node.Children[0]);
        node.Watchable = watchable ? 1 : 0;
    }
    return node.Watchable == 1;
}

// Asks the leaf directly, past TickNode, so the check calls OnUpdate without OnStart or OnEnd.
// Each inverter is applied on the way out: a leaf that now succeeds under one inverter gives
// Failure, comparable with that inverter's Last. Call it only after Watchable has said yes, since
// it dereferences Leaf.
TaskStatus Reevaluate(TreeNode& node) {
    if (node.Kind == NodeKind::Inverter) return Invert(Reevaluate(*node.Children[0]));
    return TaskRunner::Update(*node.Leaf);
}

bool Composite(const TreeNode& node) {
    return node.Kind == NodeKind::Sequence || node.Kind == NodeKind::Selector;
}

bool AbortsSelf(AbortType type) {
    return type == AbortType::Self || type == AbortType::Both;
}
bool AbortsLower(AbortType type) {
    return type == AbortType::LowerPriority || type == AbortType::Both;
}

/// Asks a watched child again; when its answer changed since it last ran, keeps the new answer as pending
/// (so it is not asked twice in one tick) and says so.
bool Changed(BehaviorTree& tree, TreeNode& child) {
    if (!Finished(child.Last) || !Watchable(child)) return false;
    const TaskStatus now = Reevaluate(child);
    if (TaskRunner::Halted(tree) || now == child.Last) return false;
    child.HasPending = true;
    child.Pending = now;
    return true;
}

/// Children after `index` have not run yet in the run that resumes at `index`, so their old answers must
/// not be watched.
void ForgetAfter(TreeNode& node, size_t index) {
    for (size_t i = index + 1; i < node.Children.size(); ++i)
        node.Children[i]->Last = TaskStatus::Inactive;
}

/// Before a sequence or selector ticks its running child: its own earlier conditionals (self aborts) and
/// the conditionals of earlier sibling composites (lower-priority aborts) may take the run back.
void CheckAborts(BehaviorTree& tree, TreeNode& node) {
    if (node.Current >= node.Children.size() || !node.Children[node.Current]->Running) return;
    for (size_t k = 0; k < node.Current && !TaskRunner::Halted(tree); ++k) {
        TreeNode& earlier = *node.Children[k];
        if (AbortsSelf(node.Abort) && Changed(tree, earlier)) {
            TaskRunner::AbortNode(*node.Children[node.Current], true);
            // The changed child becomes current again, and TickNode hands back its pending answer.
            // In a sequence whose child 0 turned from Success to Failure while child 2 ran, child
            // 2 is aborted, Current goes to 0 and the sequence fails in this same tick.
            node.Current = k;
            ForgetAfter(node, k);
            return;
        }
        if (!Composite(earlier) || !AbortsLower(earlier.Abort)) continue;
        for (size_t j = 0; j < earlier.Children.size() && !TaskRunner::Halted(tree); ++j) {
            if (!Changed(tree, *earlier.Children[j])) continue;
            TaskRunner::AbortNode(*node.Children[node.Current], true);
            node.Current = k;
            ForgetAfter(node, k);
            // Marking the composite as running makes TickNode skip Enter, which would set Current
            // back to 0 and wipe its children's answers. With a selector over a sequence
            // (condition, action) and a running fallback, a condition going from Failure to
            // Success aborts the fallback and continues the sequence with the action.
            earlier.Running = true;
            earlier.Current = j;
            ForgetAfter(earlier, j);
            return;
        }
    }
}

// A sequence stops at the first failure and a selector at the first success; running off the end
// gives the opposite, so an empty sequence succeeds and an empty selector fails.
TaskStatus RunOrdered(BehaviorTree& tree, TreeNode& node) {
    const bool sequence = node.Kind == NodeKind::Sequence;
    CheckAborts(tree, node);
    while (node.Current < node.Children.size()) {
        const TaskStatus status = TaskRunner::TickNode(tree, *node.Children[node.Current]);
        if (status == TaskStatus::Running) return status;
        if (status == (sequence ? TaskStatus::Failure : TaskStatus::Success)) return status;
        ++node.Current;
    }
    return sequence ? TaskStatus::Success : TaskStatus::Failure;
}

/// Every unfinished child ticks; the first failure ends the others and the parallel.
TaskStatus RunParallel(BehaviorTree& tree, TreeNode& node) {
    bool running = false;
    for (size_t i = 0; i < node.Children.size(); ++i) {
        if (Finished(node.ChildStatus[i])) continue;
        const TaskStatus status = TaskRunner::TickNode(tree, *node.Children[i]);
        node.ChildStatus[i] = status;
        if (status == TaskStatus::Failure) {
            for (auto& child : node.Children)
                TaskRunner::AbortNode(*child, false);
            return TaskStatus::Failure;
        }
        running = running || status == TaskStatus::Running;
    }
    return running ? TaskStatus::Running : TaskStatus::Success;
}

/// A repeated child starts again on the next tick, so that one that finishes at once cannot spin.
TaskStatus RunRepeater(BehaviorTree& tree, TreeNode& node) {
    const TaskStatus status = TaskRunner::TickNode(tree, *node.Children[0]);
    if (!Finished(status)) return status;
    switch (node.Kind) {
        case NodeKind::UntilFailure:
            return status == TaskStatus::Failure ? TaskStatus::Success : TaskStatus::Running;
        case NodeKind::UntilSuccess:
            return status == TaskStatus::Success ? TaskStatus::Success : TaskStatus::Running;
        default:
            if (status == TaskStatus::Failure && node.EndOnFailure) return TaskStatus::Failure;
            // With Count 3 and Forever off, the first two finishes give Running and the third
            // makes Done 3 and gives Success. A failure counts as a finish unless EndOnFailure is
            // set.
            ++node.Done;
            return !node.Forever && node.Done >= node.Count ? TaskStatus::Success : TaskStatus::Running;
    }
}

TaskStatus Run(BehaviorTree& tree, TreeNode& node) {
    switch (node.Kind) {
        case NodeKind::Sequence:
        case NodeKind::Selector:
            return RunOrdered(tree, node);
        case NodeKind::Parallel:
            return RunParallel(tree, node);
        case NodeKind::Inverter:
            return Invert(TaskRunner::TickNode(tree, *node.Children[0]));
        case NodeKind::Succeeder: {
            const TaskStatus status = TaskRunner::TickNode(tree, *node.Children[0]);
            return status == TaskStatus::Running ? status : TaskStatus::Success;
        }
        case NodeKind::Repeater:
        case NodeKind::UntilFailure:
        case NodeKind::UntilSuccess:
            return RunRepeater(tree, node);
        case NodeKind::Leaf:
            break;
    }
    return TaskRunner::Update(*node.Leaf);
}

void Enter(TreeNode& node) {
    node.Current = 0;
    node.Done = 0;
    node.ChildStatus.assign(node.Children.size(), TaskStatus::Inactive);
    // Answers from an earlier run must not pass for this run's when aborts compare them.
    for (auto& child : node.Children)
        child->Last = TaskStatus::Inactive;
    if (node.Leaf) TaskRunner::Start(*node.Leaf);
}

}  // namespace

void TaskRunner::Awake(Task& task) {
    Guarded(task, "OnAwake", [&] { task.OnAwake(); });
}
void TaskRunner::Start(Task& task) {
    Guarded(task, "OnStart", [&] { task.OnStart(); });
}
TaskStatus TaskRunner::Update(Task& task) {
    // Failure stands when OnUpdate throws. Inactive is turned into Failure too, because a sequence
    // or selector would otherwise step past it as if the child had answered.
    TaskStatus status = TaskStatus::Failure;
    Guarded(task, "OnUpdate", [&] { status = task.OnUpdate(); });
    return status == TaskStatus::Inactive ? TaskStatus::Failure : status;
}
void TaskRunner::ConditionalAbort(Task& task) {
    Guarded(task, "OnConditionalAbort", [&] { task.OnConditionalAbort(); });
}
void TaskRunner::End(Task& task) {
    Guarded(task, "OnEnd", [&] { task.OnEnd(); });
}
void TaskRunner::Bind(Task& task, BehaviorTree& tree, std::string className, std::string nodeName) {
    task._tree = &tree;
    task._className = std::move(className);
    task._nodeName = std::move(nodeName);
}

TaskStatus TaskRunner::TickNode(BehaviorTree& tree, TreeNode& node) {
    // Once the tree is paused or stopped mid-tick, nothing more runs; whatever was about to run waits.
    if (tree._halted) return TaskStatus::Running;
    // An answer found by Changed is used up here in place of a tick: the node is neither entered
    // nor ended for it.
    if (node.HasPending) {
        node.HasPending = false;
        node.Running = node.Pending == TaskStatus::Running;
        node.Last = node.Pending;
        return node.Pending;
    }
    if (!node.Running) {
        node.Running = true;
        Enter(node);
        // OnStart may have halted the tree. The node stays Running, so the next tick goes on to
        // its update without a second start.
        if (tree._halted) return TaskStatus::Running;
    }
    const TaskStatus status = Run(tree, node);
    if (tree._halted && status == TaskStatus::Running) return status;
    if (status != TaskStatus::Running) {
        node.Running = false;
        if (node.Leaf) End(*node.Leaf);
    }
    node.Last = status;
    return status;
}

// Running is cleared before any callback, so an OnEnd that stops the tree again finds this node
// already done. Children that finished earlier return at the Running check and are not ended
// twice.
void TaskRunner::AbortNode(TreeNode& node, bool conditional) {
    node.HasPending = false;
    if (!node.Running) return;
    node.Running = false;
    node.Last = TaskStatus::Inactive;
    for (auto& child : node.Children)
        AbortNode(*child, conditional);
    if (node.Leaf) {
        if (conditional) ConditionalAbort(*node.Leaf);
        End(*node.Leaf);
    }
}

// The frame's runner -------------------------------------------------------------------------------------

namespace {

std::vector<std::weak_ptr<BehaviorTree>>& Listed() {
    static std::vector<std::weak_ptr<BehaviorTree>> trees;
    return trees;
}

void TickAll() {
    auto& trees = Listed();
    // Trees enabled during this walk start on the next frame.
    const size_t count = trees.size();
    // Walks by index because a task may enable another tree, and that push_back can move the
    // vector's storage. Removal waits for the end of the walk, so positions hold.
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<BehaviorTree> tree = trees[i].lock();  // alive until its tick returns
        if (tree && tree->Enabled()) tree->Tick();
    }
    std::erase_if(trees, [](const std::weak_ptr<BehaviorTree>& weak) {
        std::shared_ptr<BehaviorTree> tree = weak.lock();
        return !tree || !tree->Enabled();
    });
}

}  // namespace

BehaviorTree::BehaviorTree() = default;
BehaviorTree::~BehaviorTree() = default;

void BehaviorTree::SetOwner(Handle<GameObject> owner) {
    _owner = owner;
    _hasOwner = static_cast<bool>(owner);
}

// _halted is left set: a task that disables and enables its own tree still ends the current tick.
// _finished is left too, so a completed tree needs Stop or Reset to run again.
void BehaviorTree::Enable() {
    _enabled = true;
    static const bool installed = [] {
        Runtime::Get().AddSystem(Phase::Update, 0, TickAll);
        return true;
    }();
    (void)installed;
    auto& trees = Listed();
    // An entry survives Disable until the next sweep in TickAll, so a tree enabled again before
    // then must not be added a second time, or it would tick twice a frame.
    const bool listed = std::any_of(trees.begin(), trees.end(), [&](const std::weak_ptr<BehaviorTree>& t) {
        return t.lock().get() == this;
    });
    if (!listed) trees.push_back(weak_from_this());
}

void BehaviorTree::Disable() {
    _enabled = false;
    if (_ticking) _halted = true;
}

void BehaviorTree::Stop() {
    if (_ticking) {
        // Aborting now would change nodes whose RunOrdered or RunParallel is still on the stack,
        // so the work waits for ApplyDeferred.
        _halted = true;
        _stopDeferred = true;
        return;
    }
    EndRunning();
}

void BehaviorTree::Reset() {
    if (_ticking) {
        _halted = true;
        _resetDeferred = true;
        return;
    }
    EndRunning();
    _variables.ResetToDefaults();
}

// Leaves _enabled and _awoken alone: an enabled tree starts over on its next tick, without a
// second OnAwake.
void BehaviorTree::EndRunning() {
    if (_root) TaskRunner::AbortNode(*_root, false);
    _status = TaskStatus::Inactive;
    _finished = false;
}

void BehaviorTree::ApplyDeferred() {
    if (_stopDeferred || _resetDeferred) EndRunning();
    if (_resetDeferred) _variables.ResetToDefaults();
    _stopDeferred = _resetDeferred = false;
}

void BehaviorTree::Tick() {
    if (!_enabled || _ticking || _finished || !_root) return;
    if (_hasOwner && !_owner) {
        Disable();
        return;
    }
    // Whoever called, the tree outlives its own tick even if a task lets go of the last hold on it.
    const std::shared_ptr<BehaviorTree> keep = weak_from_this().lock();
    _ticking = true;
    _halted = false;
    if (!_awoken) {
        _awoken = true;
        for (size_t i = 0; i < _tasks.size() && !_halted; ++i)
            TaskRunner::Awake(*_tasks[i]);
    }
    if (!_halted) {
        const TaskStatus status = TaskRunner::TickNode(*this, *_root);
        // A halted Running only means cut short, so the previous status is kept; a root that
        // finished in spite of the halt is recorded.
        if (!_halted || status != TaskStatus::Running) _status = status;
        if (status != TaskStatus::Running && !_restart) _finished = true;
    }
    // Cleared before the deferred work, so that a Stop, Reset or AfterTick called from OnEnd or
    // from an action takes effect at once.
    _ticking = false;
    _halted = false;
    ApplyDeferred();
    // An action may ask for more (or tick the tree again): take the list first.
    std::vector<std::function<void()>> after;
    after.swap(_afterTick);
    for (auto& action : after) {
        try {
            action();
        } catch (const std::exception& e) {
            Log::Error("tree {}: after its tick: {}", _name, e.what());
        }
    }
}

void BehaviorTree::AfterTick(std::function<void()> action) {
    if (!action) return;
    if (_ticking) {
        _afterTick.push_back(std::move(action));
        return;
    }
    action();
}

Task* BehaviorTree::FindTask(std::string_view name) const {
    // One pass in content order tests both names, so an earlier task matching by class wins over a
    // later one matching by node name.
    for (Task* task : _tasks) {
        if (task->NodeName() == name || task->ClassName() == name) return task;
    }
    return nullptr;
}

size_t BehaviorTree::RunningCount() {
    const auto& trees = Listed();
    return static_cast<size_t>(std::count_if(trees.begin(), trees.end(), [](const auto& weak) {
        auto tree = weak.lock();
        return tree && tree->Enabled();
    }));
}

}  // namespace engine
