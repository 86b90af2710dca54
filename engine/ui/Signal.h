#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// A list of callbacks raised together. Listeners are removed by the id Add gave. Raising walks a copy,
/// so a listener may add or remove listeners (itself included) while it runs.
template <typename... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener listener) {
        _listeners.emplace_back(++_nextId, std::move(listener));
        return _nextId;
    }
    void Remove(int id) {
        for (size_t i = 0; i < _listeners.size(); ++i) {
            if (_listeners[i].first == id) {
                _listeners.erase(_listeners.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
    /// Replaces every listener with this one (the common "onClick.Set" of window code).
    void Set(Listener listener) {
        _listeners.clear();
        Add(std::move(listener));
    }
    void Clear() { _listeners.clear(); }
    bool Empty() const { return _listeners.empty(); }
    size_t Count() const { return _listeners.size(); }

    void Raise(Args... args) const {
        auto copy = _listeners;
        for (auto& entry : copy)
            entry.second(args...);
    }

private:
    std::vector<std::pair<int, Listener>> _listeners;
    int _nextId = 0;
};

}  // namespace engine
