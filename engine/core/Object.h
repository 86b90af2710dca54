#pragma once

#include <cstdint>
#include <stdexcept>
#include <type_traits>

namespace engine {

/// Thrown when code reaches through a handle whose target has been destroyed.
class DeadHandleError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// Anything a handle can point at: game objects, components, UI widgets.
///
/// Each object takes a slot in one process-wide table when it is made and gives it back when it dies; the
/// slot's generation rises on every reuse, so a handle to a dead object is caught, never followed.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t Slot() const { return _slot; }
    uint32_t Generation() const { return _generation; }

    /// The live object in `slot` if its generation is still `generation`, else null.
    static Object* Find(uint32_t slot, uint32_t generation);
    /// How many objects are alive (the driver's `stats`).
    static size_t LiveCount();

private:
    uint32_t _slot;
    uint32_t _generation;
};

/// A weak reference to an Object that tests false once its target is destroyed.
///
/// Using a dead handle (`->`, `*`) throws DeadHandleError; `Get()` answers null instead.
template <typename T>
class Handle {
public:
    static constexpr uint32_t NoSlot = UINT32_MAX;

    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target != nullptr) {
            _slot = target->Slot();
            _generation = target->Generation();
        }
    }
    Handle(T& target) : Handle(&target) {}
    template <typename U>
    requires std::is_base_of_v<T, U> Handle(const Handle<U>& other) : Handle(other.Get()) {}

    /// The target, or null when there is none or it has died.
    T* Get() const {
        if (_slot == NoSlot) return nullptr;
        return static_cast<T*>(Object::Find(_slot, _generation));
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    /// The same target seen as a more derived type; empty if it is not one.
    template <typename U>
    Handle<U> As() const {
        return Handle<U>(dynamic_cast<U*>(Get()));
    }

    void Reset() { *this = Handle(); }
    bool operator==(const Handle& other) const {
        return _slot == other._slot && _generation == other._generation;
    }

private:
    T* Checked() const {
        T* target = Get();
        if (target == nullptr) throw DeadHandleError("use of a handle whose object has been destroyed");
        return target;
    }

    uint32_t _slot = NoSlot;
    uint32_t _generation = 0;
};

}  // namespace engine
