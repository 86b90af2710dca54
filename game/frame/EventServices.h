#pragma once

#include <exception>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "game/frame/CustomEventType.h"
#include "game/frame/EventCallBack.h"

namespace game {

namespace eventdetail {

/// A listener of any signature, as a chain stores it.
struct AnyListener {
    virtual ~AnyListener() = default;
    virtual const ListenerIdentity& Identity() const = 0;
};

template <typename... Args>
struct Held final : AnyListener {
    explicit Held(EventCallBack<Args...> listener) : Listener(std::move(listener)) {}
    const ListenerIdentity& Identity() const override { return Listener.Identity(); }
    EventCallBack<Args...> Listener;
};

/// The listeners of one event, in the order they were added, all of one signature.
struct Chain {
    std::type_index Signature = typeid(void);
    std::string SignatureName;
    std::vector<std::shared_ptr<AnyListener>> Listeners;
};

}  // namespace eventdetail

/// The game's event bus: one chain of listeners per event, all of one signature, called in the order they
/// were added. Lives for the process (static); main thread only.
///
/// A mismatched signature is a developer error: it is logged and the call changes nothing. A broadcast
/// works on the chain as it stood when it began, so listeners added or removed by a listener count from
/// the next one. A listener that throws is logged and the others still run.
class EventServices {
public:
    template <typename... Args>
    static void AddListener(CustomEventType eventType, EventCallBack<Args...> listener) {
        using L = EventCallBack<Args...>;
        if (!OnListenerAdding(eventType, typeid(L), L::SignatureName())) return;
        Append(eventType, std::make_shared<eventdetail::Held<Args...>>(std::move(listener)));
    }

    template <typename... Args>
    static void RemoveListener(CustomEventType eventType, EventCallBack<Args...> listener) {
        using L = EventCallBack<Args...>;
        if (!OnListenerRemoving(eventType, typeid(L), L::SignatureName())) return;
        RemoveLast(eventType, listener.Identity());
        OnListenerRemoved(eventType);
    }

    template <typename... Args>
    static void Broadcast(CustomEventType eventType, Args... args) {
        using L = EventCallBack<Args...>;
        const eventdetail::Chain* chain = Lookup(eventType);
        if (chain == nullptr) return;
        if (chain->Signature != std::type_index(typeid(L))) {
            BroadcastMismatch(eventType);
            return;
        }
        auto snapshot = chain->Listeners;  // listeners may change the chain while it is walked
        for (const auto& any : snapshot) {
            const auto& held = static_cast<const eventdetail::Held<Args...>&>(*any);
            try {
                held.Listener(args...);
            } catch (const std::exception& error) {
                ListenerFailed(eventType, error.what());
            } catch (...) {
                ListenerFailed(eventType, "unknown exception");
            }
        }
    }

    /// Whether the event has an entry (some listener) at the moment.
    static bool HasEntry(CustomEventType eventType) { return Lookup(eventType) != nullptr; }
    /// How many listeners the event's chain holds (dead ones included until removed).
    static size_t ListenerCount(CustomEventType eventType);

private:
    /// Makes the entry if needed; false (logged) when the chain holds another signature.
    static bool OnListenerAdding(CustomEventType eventType, std::type_index signature,
                                 const std::string& name);
    /// False (logged) when there is nothing of this signature to remove.
    static bool OnListenerRemoving(CustomEventType eventType, std::type_index signature,
                                   const std::string& name);
    /// Drops the entry once its chain is empty.
    static void OnListenerRemoved(CustomEventType eventType);

    static void Append(CustomEventType eventType, std::shared_ptr<eventdetail::AnyListener> listener);
    static void RemoveLast(CustomEventType eventType, const ListenerIdentity& identity);
    static const eventdetail::Chain* Lookup(CustomEventType eventType);
    static void BroadcastMismatch(CustomEventType eventType);
    static void ListenerFailed(CustomEventType eventType, const char* what);
};

}  // namespace game
