#include "engine/behavior/Task.h"

#include <map>

#include "engine/behavior/BehaviorTree.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::map<std::string, TaskRegistry::Maker, std::less<>>& Makers() {
    static std::map<std::string, TaskRegistry::Maker, std::less<>> makers;
    return makers;
}

bool IsBuiltIn(std::string_view name) {
    for (const char* builtIn : {"Sequence", "Selector", "Parallel", "Inverter", "Repeater", "UntilFailure",
                                "UntilSuccess", "Succeeder"}) {
        if (name == builtIn) return true;
    }
    return false;
}

}  // namespace

Handle<GameObject> Task::Owner() const {
    return _tree->Owner();
}

void TaskRegistry::AddMaker(std::string name, Maker maker) {
    if (IsBuiltIn(name)) {
        Log::Error("task class {} would hide the tree node of that name; not registered", name);
        return;
    }
    Makers()[std::move(name)] = std::move(maker);
}

std::unique_ptr<Task> TaskRegistry::Make(std::string_view name) {
    auto found = Makers().find(name);
    if (found == Makers().end()) return nullptr;
    return found->second();
}

bool TaskRegistry::Has(std::string_view name) {
    return Makers().find(name) != Makers().end();
}

std::vector<std::string> TaskRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& entry : Makers())
        names.push_back(entry.first);
    return names;
}

}  // namespace engine
