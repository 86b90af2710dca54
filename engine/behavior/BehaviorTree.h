#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/behavior/SharedVariables.h"
#include "engine/behavior/Task.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
struct ContentIssue;
struct TreeNode;
class TreeAsset;

/// Which running branches a composite's conditionals may interrupt when their answer changes: none; its
/// own running child (self); the branches after it under its parent (lower priority); or both.
enum class AbortType { None, Self, LowerPriority, Both };

/// One running copy of a tree asset, bound to an owner.
///
/// Made by TreeAsset::Instantiate (usually through a TreePool) and held by shared pointer; the frame's
/// tree runner holds enabled trees weakly and keeps the one it ticks alive for the length of its tick.
/// Enabling starts the tree (or resumes it where it paused); disabling pauses it and keeps its state.
/// While a tree ticks, its own tasks may disable, stop, reset or return it: Disable takes hold at once (no
/// further task runs in that tick) and the rest waits until the tick returns.
class BehaviorTree : public std::enable_shared_from_this<BehaviorTree> {
public:
    ~BehaviorTree();
    BehaviorTree(const BehaviorTree&) = delete;
    BehaviorTree& operator=(const BehaviorTree&) = delete;

    /// The asset's name unless renamed; pools sort trees by it.
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    Handle<GameObject> Owner() const { return _owner; }
    /// A tree whose owner has died stops ticking and disables itself.
    void SetOwner(Handle<GameObject> owner);

    SharedVariables& Variables() { return _variables; }
    const SharedVariables& Variables() const { return _variables; }

    bool Enabled() const { return _enabled; }
    /// Starts from the root the first time or after Stop; resumes a paused tree where it was.
    void Enable();
    /// Pauses: running tasks keep running from where they were when the tree is enabled again.
    void Disable();
    /// Ends whatever runs (OnEnd) so that the next tick starts from the root.
    void Stop();
    /// Stop, and every variable back to the asset's value: what a pool does with a returned tree.
    void Reset();

    /// When the root finishes: start again on the next tick (the default) or stay finished until Stop.
    bool RestartWhenComplete() const { return _restart; }
    void SetRestartWhenComplete(bool restart) { _restart = restart; }

    /// One step of the tree. The runner calls it once a frame for every enabled tree; does nothing while
    /// disabled, finished, or already ticking.
    void Tick();
    bool Ticking() const { return _ticking; }
    /// Runs `action` once the current tick has returned (and its deferred stop or reset has been applied),
    /// or at once when the tree is not ticking: for work a task starts that must not touch its own tree
    /// while that tree still runs, such as handing the tree back to a pool.
    void AfterTick(std::function<void()> action);
    /// The root's last answer: Running while a branch runs, Inactive before the first tick.
    TaskStatus Status() const { return _status; }

    /// The first task with that node name (or class name), or null. It lives as long as the tree.
    Task* FindTask(std::string_view name) const;
    template <typename T>
    T* FindTask(std::string_view name) const {
        return dynamic_cast<T*>(FindTask(name));
    }

    /// Trees ticked by the frame, in the order they were enabled (for tools and tests).
    static size_t RunningCount();

private:
    friend class TreeAsset;
    friend class TreeBuilder;
    friend class TaskRunner;
    BehaviorTree();
    void EndRunning();
    void ApplyDeferred();

    std::string _name;
    Handle<GameObject> _owner;
    SharedVariables _variables;
    std::unique_ptr<TreeNode[]> _nodes;  // every node of the instance, _root first
    TreeNode* _root = nullptr;
    std::vector<Task*> _tasks;  // owned by the nodes under _root, in content order
    TaskStatus _status = TaskStatus::Inactive;
    bool _enabled = false;
    bool _restart = true;
    bool _awoken = false;
    bool _finished = false;
    bool _ticking = false;
    bool _halted = false;         // no task may run for the rest of this tick
    bool _stopDeferred = false;   // asked during a tick
    bool _resetDeferred = false;  // asked during a tick
    bool _hasOwner = false;       // an owner was given, so its death stops the tree
    // Actions asked for during a tick, run when it returns.
    std::vector<std::function<void()>> _afterTick;
};

/// A tree as loaded from content: checked once, then copied into any number of independent instances.
///
/// The JSON: {"variables": {name: {"type": "bool|int|float|string|vec3|object", "value": ...}},
/// "restart": bool (default true), "root": node}. A node has a "class" and an optional "name".
/// Composites "Sequence", "Selector" and "Parallel" take "children" (a list of nodes) and, but for the
/// parallel, "abort" ("none", "self", "lowerPriority", "both"). Decorators "Inverter", "Succeeder",
/// "UntilFailure", "UntilSuccess" and "Repeater" ("count" >= 1, "forever", "endOnFailure") take one
/// "child". Any other class is a registered task: its other keys are its fields, and a shared field names
/// a variable ("Target": "AI"). Object variables always start empty.
class TreeAsset {
public:
    ~TreeAsset();

    /// Reads a tree; problems are logged as warnings and the offending nodes left out (the cook keeps
    /// such trees out of content).
    static std::shared_ptr<const TreeAsset> Load(const nlohmann::ordered_json& tree, std::string name);

    const std::string& Name() const { return _name; }
    /// A fresh instance: every node and task built anew from the asset, variables at their defaults.
    std::shared_ptr<BehaviorTree> Instantiate() const;

private:
    TreeAsset();
    struct Data;
    std::string _name;
    std::unique_ptr<Data> _data;
};

/// Everything wrong with a tree asset, each issue with its key path ("root.children[1].Speed"): unknown
/// keys, composite, decorator or task classes, task fields that are unknown or of the wrong type, and
/// variables that are undeclared or of the wrong type.
std::vector<ContentIssue> CheckTree(const nlohmann::ordered_json& tree);

}  // namespace engine
