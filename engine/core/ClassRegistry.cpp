#include "engine/core/ClassRegistry.h"

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct Entries {
    std::map<std::string, ClassRegistry::ComponentMaker, std::less<>> Components;
    std::map<std::string, ClassRegistry::RecordFields, std::less<>> Records;
};

Entries& All() {
    static Entries entries;
    return entries;
}

}  // namespace

void ClassRegistry::AddComponentMaker(std::string name, ComponentMaker maker) {
    auto& components = All().Components;
    // Registering again (a second start-up in one process, a test) simply replaces the maker.
    components[std::move(name)] = std::move(maker);
}

std::unique_ptr<Component> ClassRegistry::MakeComponent(std::string_view name) {
    auto& components = All().Components;
    auto found = components.find(name);
    if (found == components.end()) return nullptr;
    std::unique_ptr<Component> made = found->second();
    made->_className = found->first;
    return made;
}

bool ClassRegistry::HasComponent(std::string_view name) {
    return All().Components.count(name) != 0;
}

std::vector<std::string> ClassRegistry::ComponentNames() {
    std::vector<std::string> names;
    for (const auto& entry : All().Components)
        names.push_back(entry.first);
    return names;
}

void ClassRegistry::AddRecordSchema(std::string name, RecordFields schema) {
    All().Records[std::move(name)] = std::move(schema);
}

bool ClassRegistry::HasRecord(std::string_view name) {
    return All().Records.count(name) != 0;
}

bool ClassRegistry::VisitRecordSchema(std::string_view name, FieldVisitor& visitor) {
    auto& records = All().Records;
    auto found = records.find(name);
    if (found == records.end()) return false;
    found->second(visitor);
    return true;
}

std::vector<std::string> ClassRegistry::RecordNames() {
    std::vector<std::string> names;
    for (const auto& entry : All().Records)
        names.push_back(entry.first);
    return names;
}

}  // namespace engine
