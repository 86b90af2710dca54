#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class BehaviorTree;
class FieldVisitor;
class GameObject;
class VariableBinder;

/// What a node answers when it is ticked. Inactive is the state of a node that has not run yet.
enum class TaskStatus { Inactive, Failure, Success, Running };

/// A leaf of a behaviour tree: made by class name when a tree instance is built, filled from the node's
/// fields, and owned by that instance for its whole life (a pooled tree keeps its tasks, and their state,
/// from one owner to the next).
///
/// Callbacks: OnAwake once per instance, on its first tick (owner and variables are set by then);
/// OnStart each time the task is entered; OnUpdate on every tick while it runs; OnConditionalAbort when
/// a conditional abort interrupts it while running; OnEnd whenever it stops running (finished, aborted,
/// or its tree stopped). An exception that leaves a callback is logged; from OnUpdate it counts as Failure.
class Task {
public:
    virtual ~Task() = default;

    /// Plain fields that content sets; see FieldVisitor.
    virtual void Fields(FieldVisitor&) {}
    /// Fields that name a tree variable; see VariableBinder.
    virtual void SharedFields(VariableBinder&) {}

    /// The tree that owns this task; valid for the task's whole life.
    BehaviorTree& Tree() const { return *_tree; }
    /// The object the tree is bound to; may be empty or dead.
    Handle<GameObject> Owner() const;
    const std::string& ClassName() const { return _className; }
    /// The node's "name" in content, or its class name.
    const std::string& NodeName() const { return _nodeName; }

protected:
    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual TaskStatus OnUpdate() = 0;
    virtual void OnConditionalAbort() {}
    virtual void OnEnd() {}

private:
    friend class TaskRunner;
    friend class TreeBuilder;
    BehaviorTree* _tree = nullptr;  // the tree owns its tasks
    std::string _className;
    std::string _nodeName;
};

/// A task that does something over one or more ticks.
class Action : public Task {};

/// A task that tests something. Composites with conditional aborts watch the conditionals among their
/// children and ask them again (through OnUpdate alone) on later ticks.
class Conditional : public Task {};

/// Makes tasks by class name. Each module (and the game) registers its tasks once at start-up, by
/// explicit calls; the cook's check uses the same entries.
class TaskRegistry {
public:
    using Maker = std::function<std::unique_ptr<Task>()>;

    template <typename T>
    static void Add(std::string name) {
        AddMaker(std::move(name), [] { return std::unique_ptr<Task>(new T()); });
    }
    static void AddMaker(std::string name, Maker maker);
    /// Null when no task has that name.
    static std::unique_ptr<Task> Make(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
};

}  // namespace engine
