/*
 * Keeps a tree's named variables together with the values they were declared with. Declare fills
 * both maps under the same name, and Find checks name and type for readers, writers and bound
 * fields. ResetToDefaults copies the declared values back into the same Variable objects.
 */
#include "engine/behavior/SharedVariables.h"

namespace engine {
namespace {

// Indexed by VariableType, so the order must follow that enum.
constexpr const char* TypeNames[] = {"bool", "int", "float", "string", "vec3", "object"};

}  // namespace

const char* VariableTypeName(VariableType type) {
    return TypeNames[static_cast<int>(type)];
}

bool ParseVariableType(std::string_view name, VariableType& type) {
    for (int i = 0; i < static_cast<int>(std::size(TypeNames)); ++i) {
        if (name == TypeNames[i]) {
            type = static_cast<VariableType>(i);
            return true;
        }
    }
    return false;
}

void SharedVariables::Declare(std::string name, VariableType type, VariableValue value) {
    // The variant's index stands for its type: an int value (index 1) declared as Float (2) is
    // refused before either map changes.
    if (value.index() != static_cast<size_t>(type))
        throw VariableError("variable " + name + " declared as " + VariableTypeName(type) +
                            " with a value of another type");
    _defaults[name] = value;
    auto variable = std::make_shared<Variable>();
    variable->Name = name;
    variable->Type = type;
    variable->Value = std::move(value);
    _variables[std::move(name)] = std::move(variable);
}

bool SharedVariables::Has(std::string_view name) const {
    return _variables.find(name) != _variables.end();
}

VariableType SharedVariables::TypeOf(std::string_view name) const {
    auto found = _variables.find(name);
    if (found == _variables.end()) throw VariableError("the tree has no variable " + std::string(name));
    return found->second->Type;
}

std::vector<std::string> SharedVariables::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : _variables)
        names.push_back(entry.first);
    return names;
}

std::shared_ptr<Variable> SharedVariables::Find(std::string_view name, VariableType type) const {
    auto found = _variables.find(name);
    if (found == _variables.end()) throw VariableError("the tree has no variable " + std::string(name));
    if (found->second->Type != type)
        throw VariableError("variable " + std::string(name) + " is " + VariableTypeName(found->second->Type) +
                            ", not " + VariableTypeName(type));
    return found->second;
}

void SharedVariables::ResetToDefaults() {
    // Writes into the existing Variable, since task fields hold pointers to it; replacing it would
    // leave them on the old one. Declare fills both maps, so at() finds each name.
    for (auto& [name, variable] : _variables)
        variable->Value = _defaults.at(name);
}

}  // namespace engine
