#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

/// Something on an animated object that hears its clip events.
///
/// The animator looks for receivers among the enabled components of its own object each time an event
/// fires, so a relay added or removed later is seen at once.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

/// A component that maps clip event names to handlers.
///
/// The model's relay (one per role kind) derives from it and binds each event name it answers to a method
/// in its constructor or Awake. An event whose name has no handler is ignored, as clips shared between
/// monsters may send events only some of them use. Handlers live as long as the relay.
class AnimationEventRelay : public Component, public AnimationEventReceiver {
public:
    using Handler = std::function<void(const AnimationEvent&)>;

    /// Replaces any handler of that name.
    void Bind(std::string name, Handler handler);
    void BindVoid(std::string name, std::function<void()> handler);
    void BindInt(std::string name, std::function<void(int)> handler);
    void BindFloat(std::string name, std::function<void(float)> handler);
    void BindText(std::string name, std::function<void(const std::string&)> handler);
    void Unbind(std::string_view name);
    bool IsBound(std::string_view name) const;

    void OnAnimationEvent(const AnimationEvent& event) override;

private:
    std::unordered_map<std::string, Handler> _handlers;
};

}  // namespace engine
