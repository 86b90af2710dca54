#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace game {

/// When a frame-bound delayed action runs.
enum class DELAY { WaitForFixedUpdate = 0, WaitForEndOfFrame = 1, WaitForNextFrame = 2 };

/// The persistent host of routines for code that has no component of its own. Its object,
/// "CoroutineMonoHelper", survives scene loads; if it is ever destroyed, the next Instance() makes a new one.
class CoroutineMonoHelper final : public engine::Component {
public:
    static CoroutineMonoHelper& Instance();
};

/// A delayed action that has been started: it can be asked whether it has run, or cancelled before it does.
/// Copies share one state; dropping every copy changes nothing.
class DelayedAction {
public:
    DelayedAction() = default;
    bool Ran() const { return _state && _state->Ran; }
    void Cancel() {
        if (_state) _state->Cancelled = true;
    }

private:
    friend class CoroutineHelper;
    struct State {
        bool Ran = false;
        bool Cancelled = false;
    };
    std::shared_ptr<State> _state;
};

/// Runs an action once, later, through a routine on a host component: the action never runs if the host
/// is destroyed or deactivated first. An action that throws is logged.
class CoroutineHelper {
public:
    /// After `delayTime` seconds of scaled game time (at least the next frame, even for 0), or of real
    /// time with `ignoreTimeScale` (tested at once and then once a frame, so 0 or less runs it inside the
    /// call).
    static DelayedAction DelayToDo(engine::Component& host, float delayTime, std::function<void()> action,
                                   bool ignoreTimeScale);
    /// After the next fixed step, at the end of this frame, or in the next frame.
    static void DelayToDo(engine::Component& host, DELAY delay, std::function<void()> action);

    /// True for an absent or empty text.
    static bool IsNullOrEntry(const std::optional<std::string>& text) { return !text || text->empty(); }
    static bool IsNullOrEntry(const char* text) { return text == nullptr || *text == '\0'; }
};

}  // namespace game
