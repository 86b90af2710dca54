#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

/// Thrown when a tree's variable is asked for by a name the tree does not declare, or as another type.
class VariableError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// Anything an object variable of a tree can refer to (the game's roles).
///
/// Trees hold such objects weakly: an object variable reads empty as soon as its target's last owner lets
/// go, so a tree never keeps a recycled role alive or reaches a dead one.
class SharedObject {
public:
    virtual ~SharedObject() = default;
};

using ObjectRef = std::weak_ptr<SharedObject>;

/// The types a tree variable can have; content writes them as "bool", "int", "float", "string", "vec3",
/// "object". The order matches VariableValue.
enum class VariableType { Bool, Int, Float, String, Vec3, Object };
using VariableValue = std::variant<bool, int, float, std::string, Vec3, ObjectRef>;

const char* VariableTypeName(VariableType type);
/// False when `name` is not one of the type names above.
bool ParseVariableType(std::string_view name, VariableType& type);

template <typename T>
constexpr VariableType VariableTypeOf();
template <>
constexpr VariableType VariableTypeOf<bool>() {
    return VariableType::Bool;
}
template <>
constexpr VariableType VariableTypeOf<int>() {
    return VariableType::Int;
}
template <>
constexpr VariableType VariableTypeOf<float>() {
    return VariableType::Float;
}
template <>
constexpr VariableType VariableTypeOf<std::string>() {
    return VariableType::String;
}
template <>
constexpr VariableType VariableTypeOf<Vec3>() {
    return VariableType::Vec3;
}
template <>
constexpr VariableType VariableTypeOf<ObjectRef>() {
    return VariableType::Object;
}

/// One named, typed value of a tree. Shared between the tree's table and the task fields bound to it.
struct Variable {
    std::string Name;
    VariableType Type = VariableType::Bool;
    VariableValue Value;
};

/// A task's view of one tree variable, bound when the tree is built (or by name in OnAwake).
///
/// Holds the variable itself, which lives as long as the tree; an unbound one reads the type's default
/// and ignores writes.
template <typename T>
class Shared {
public:
    bool Bound() const { return _variable != nullptr; }
    const std::string& Name() const {
        static const std::string none;
        return _variable ? _variable->Name : none;
    }
    T Value() const { return _variable ? std::get<T>(_variable->Value) : T{}; }
    void SetValue(T value) {
        if (_variable) _variable->Value = std::move(value);
    }

    /// For object variables: the held object as a U; null when empty. Throws VariableError when the
    /// object is of another type.
    template <typename U>
    requires std::is_same_v<T, ObjectRef> std::shared_ptr<U> As()
    const {
        // Read in place: every conditional of a crowd's trees asks this each frame, and a copy of the weak
        // pointer and of the locked one would cost two more atomic counts a call.
        if (!_variable) return nullptr;
        std::shared_ptr<SharedObject> held = std::get<ObjectRef>(_variable->Value).lock();
        if (!held) return nullptr;
        U* typed = dynamic_cast<U*>(held.get());
        if (typed == nullptr) throw VariableError("variable " + Name() + " holds an object of another type");
        return std::shared_ptr<U>(std::move(held), typed);
    }

private:
    friend class SharedVariables;
    friend class VariableBinder;
    std::shared_ptr<Variable> _variable;
};

/// The variables of one tree instance: declared by the tree asset with a type and a starting value.
///
/// Setting or reading an undeclared name, or as the wrong type, throws VariableError: a tree and the
/// code that drives it must agree on their variables.
class SharedVariables {
public:
    void Declare(std::string name, VariableType type, VariableValue value);
    bool Has(std::string_view name) const;
    /// The declared type; throws VariableError for an unknown name.
    VariableType TypeOf(std::string_view name) const;
    std::vector<std::string> Names() const;

    template <typename T>
    T Get(std::string_view name) const {
        return std::get<T>(Checked(name, VariableTypeOf<T>()).Value);
    }
    template <typename T>
    void Set(std::string_view name, T value) {
        Checked(name, VariableTypeOf<T>()).Value = std::move(value);
    }
    /// Object variables by their target: an empty pointer clears the variable.
    template <typename U>
    void SetObject(std::string_view name, const std::shared_ptr<U>& object) {
        Set<ObjectRef>(name, ObjectRef(std::static_pointer_cast<SharedObject>(object)));
    }
    template <typename U>
    std::shared_ptr<U> GetObject(std::string_view name) const {
        return Share<ObjectRef>(name).template As<U>();
    }

    /// A live view of the variable, for a task to keep.
    template <typename T>
    Shared<T> Share(std::string_view name) const {
        Shared<T> shared;
        shared._variable = Find(name, VariableTypeOf<T>());
        return shared;
    }
    /// The variable itself; throws VariableError when unknown or of another type.
    std::shared_ptr<Variable> Find(std::string_view name, VariableType type) const;

    /// Puts every variable back to the value it was declared with.
    void ResetToDefaults();

private:
    Variable& Checked(std::string_view name, VariableType type) const { return *Find(name, type); }

    std::map<std::string, std::shared_ptr<Variable>, std::less<>> _variables;
    std::map<std::string, VariableValue, std::less<>> _defaults;
};

/// Connects a task's shared fields to its tree's variables; content names the variable for each field
/// ("Target": "AI"). Tasks list their shared fields in `SharedFields(VariableBinder&)`.
class VariableBinder {
public:
    virtual ~VariableBinder() = default;

    template <typename T>
    void Bind(std::string_view field, Shared<T>& shared) {
        BindSlot(field, VariableTypeOf<T>(), shared._variable);
    }

protected:
    virtual void BindSlot(std::string_view field, VariableType type, std::shared_ptr<Variable>& slot) = 0;
};

}  // namespace engine
