/*
 * Keeps a table from event name to handler and calls the matching one when an event arrives. The
 * typed binders wrap their function in a lambda that picks one field of the event and then go
 * through Bind, so there is one table and one way to be called. The event's argument form is not
 * compared: a BindInt handler given a float event receives the Int field's default, 0.
 */
#include "engine/animation/AnimationEventRelay.h"

namespace engine {

void AnimationEventRelay::Bind(std::string name, Handler handler) {
    _handlers[std::move(name)] = std::move(handler);
}

void AnimationEventRelay::BindVoid(std::string name, std::function<void()> handler) {
    Bind(std::move(name), [handler = std::move(handler)](const AnimationEvent&) { handler(); });
}

void AnimationEventRelay::BindInt(std::string name, std::function<void(int)> handler) {
    Bind(std::move(name), [handler = std::move(handler)](const AnimationEvent& e) { handler(e.Int); });
}

void AnimationEventRelay::BindFloat(std::string name, std::function<void(float)> handler) {
    Bind(std::move(name), [handler = std::move(handler)](const AnimationEvent& e) { handler(e.Float); });
}

void AnimationEventRelay::BindText(std::string name, std::function<void(const std::string&)> handler) {
    Bind(std::move(name), [handler = std::move(handler)](const AnimationEvent& e) { handler(e.Text); });
}

void AnimationEventRelay::Unbind(std::string_view name) {
    if (const auto found = _handlers.find(std::string(name)); found != _handlers.end())
        _handlers.erase(found);
}

bool AnimationEventRelay::IsBound(std::string_view name) const {
    return _handlers.contains(std::string(name));
}

void AnimationEventRelay::OnAnimationEvent(const AnimationEvent& event) {
    const auto found = _handlers.find(event.Name);
    // An empty handler is passed over, since calling an empty std::function throws.
    if (found == _handlers.end() || !found->second) return;
    // A copy, so a handler may rebind or unbind its own name while it runs.
    const Handler handler = found->second;
    handler(event);
}

}  // namespace engine
