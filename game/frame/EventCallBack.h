#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace game {

/// Who a listener is. Two listeners made from the same target and method (or the same function, or the
/// same token) are equal, so a listener made anew stands for the one added earlier.
struct ListenerIdentity {
    enum class Kind : uint8_t { Object, Shared, Function, Token };
    Kind From = Kind::Token;
    uint64_t Target = 0;   ///< object slot, shared object address, function address or token
    uint64_t Version = 0;  ///< the object's generation, so a reused slot is another target
    std::array<unsigned char, 16> Method{};
    std::type_index MethodType = typeid(void);

    bool operator==(const ListenerIdentity&) const = default;
};

/// A name for a listener that is a plain callable: adding and removing under one token means the same
/// listener. Tokens are run-unique.
struct ListenerToken {
    uint64_t Id = 0;
    static ListenerToken Make();
};

/// How an argument type shows in the bus's messages; types without a name here show their type id.
template <typename T>
struct EventArgName {
    static std::string Get() { return typeid(T).name(); }
};
template <>
struct EventArgName<int> {
    static std::string Get() { return "int"; }
};
template <>
struct EventArgName<bool> {
    static std::string Get() { return "bool"; }
};
template <>
struct EventArgName<float> {
    static std::string Get() { return "float"; }
};
template <>
struct EventArgName<double> {
    static std::string Get() { return "double"; }
};
template <>
struct EventArgName<std::string> {
    static std::string Get() { return "string"; }
};
template <>
struct EventArgName<engine::Vec3> {
    static std::string Get() { return "Vector3"; }
};
template <>
struct EventArgName<std::function<void()>> {
    static std::string Get() { return "Action"; }
};

/// A listener of the event bus with the argument types `Args` (none to five): a bound call with an identity.
///
/// Bound to an engine object (by handle) or a shared object (by weak pointer), it is never called once its
/// target has died; a free function or a callable under a token lives as long as the bus holds it.
template <typename... Args>
class EventCallBack {
    static_assert(sizeof...(Args) <= 5, "listeners take at most five arguments");

public:
    /// An engine object (a component, a widget) and one of its methods.
    template <typename T, typename Method>
    requires std::is_base_of_v<engine::Object, T> && std::is_member_function_pointer_v<Method> EventCallBack(
        T& target, Method method)
        : EventCallBack(engine::Handle<T>(target), method) {}

    template <typename T, typename Method>
    requires std::is_member_function_pointer_v<Method> EventCallBack(engine::Handle<T> target,
                                                                     Method method) {
        _alive = [target] { return static_cast<bool>(target); };
        _call = [target, method](Args... args) { std::invoke(method, *target, args...); };
        T* live = target.Get();
        _identity.From = ListenerIdentity::Kind::Object;
        _identity.Target = live ? live->Slot() : UINT64_MAX;
        _identity.Version = live ? live->Generation() : 0;
        SetMethod(method);
    }

    /// A shared object (an actor, a skill) and one of its methods.
    template <typename T, typename Method>
    requires std::is_member_function_pointer_v<Method> EventCallBack(const std::shared_ptr<T>& target,
                                                                     Method method) {
        std::weak_ptr<T> weak = target;
        _alive = [weak] { return !weak.expired(); };
        _call = [weak, method](Args... args) {
            if (auto held = weak.lock()) std::invoke(method, *held, args...);
        };
        _identity.From = ListenerIdentity::Kind::Shared;
        _identity.Target = reinterpret_cast<uintptr_t>(target.get());
        SetMethod(method);
    }

    /// A free function.
    EventCallBack(void (*function)(Args...)) {
        _alive = [] { return true; };
        _call = function;
        _identity.From = ListenerIdentity::Kind::Function;
        _identity.Target = reinterpret_cast<uintptr_t>(function);
    }

    /// Any callable, named by a token.
    EventCallBack(ListenerToken token, std::function<void(Args...)> call) : _call(std::move(call)) {
        _alive = [] { return true; };
        _identity.From = ListenerIdentity::Kind::Token;
        _identity.Target = token.Id;
    }

    bool Alive() const { return _alive(); }
    void operator()(Args... args) const {
        if (Alive()) _call(args...);
    }
    const ListenerIdentity& Identity() const { return _identity; }
    bool operator==(const EventCallBack& other) const { return _identity == other._identity; }

    /// The signature as the bus's messages show it, e.g. "EventCallBack<int,int>".
    static std::string SignatureName() {
        std::string name = "EventCallBack";
        if constexpr (sizeof...(Args) > 0) {
            name += "<";
            bool first = true;
            ((name += (first ? "" : ","), name += EventArgName<std::decay_t<Args>>::Get(), first = false),
             ...);
            name += ">";
        }
        return name;
    }

private:
    template <typename Method>
    void SetMethod(Method method) {
        static_assert(sizeof(Method) <= sizeof(ListenerIdentity::Method));
        std::memcpy(_identity.Method.data(), &method, sizeof(Method));
        _identity.MethodType = typeid(Method);
    }

    std::function<void(Args...)> _call;
    std::function<bool()> _alive;
    ListenerIdentity _identity;
};

}  // namespace game
