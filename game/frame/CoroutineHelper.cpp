/*
 * Each delay is a small coroutine that waits and then calls its action, started on a host
 * component. The overload taking seconds wraps the action in a check of the state it shares with
 * the returned DelayedAction; the DELAY overload gives back no handle to cancel with.
 */
#include "game/frame/CoroutineHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"

namespace game {

namespace {

// The action is passed by value so that it lives in the coroutine frame across the wait; a
// reference could dangle once DelayToDo returns.
engine::Routine AfterScaled(double seconds, std::function<void()> action) {
    co_await engine::WaitSeconds{seconds};
    action();
}

engine::Routine AfterReal(double seconds, std::function<void()> action) {
    // The deadline is fixed at the start, so frame lengths are not summed and their rounding does
    // not build up.
    const double until = engine::Time::RealNow() + seconds;
    while (engine::Time::RealNow() < until)
        co_await engine::NextFrame{};
    action();
}

engine::Routine AfterFixedStep(std::function<void()> action) {
    co_await engine::WaitFixedStep{};
    action();
}

engine::Routine AfterEndOfFrame(std::function<void()> action) {
    co_await engine::WaitEndOfFrame{};
    action();
}

engine::Routine AfterNextFrame(std::function<void()> action) {
    co_await engine::NextFrame{};
    action();
}

}  // namespace

CoroutineMonoHelper& CoroutineMonoHelper::Instance() {
    static engine::Handle<CoroutineMonoHelper> instance;
    // An object already being destroyed counts as gone, so callers do not start routines on a
    // dying host.
    if (CoroutineMonoHelper* live = instance.Get(); live != nullptr && !live->Owner().Destroying())
        return *live;
    auto& runtime = engine::Runtime::Get();
    engine::GameObject& object = runtime.CreateObject("CoroutineMonoHelper");
    runtime.DontDestroyOnLoad(object);
    CoroutineMonoHelper& made = object.AddComponent<CoroutineMonoHelper>();
    instance = engine::Handle<CoroutineMonoHelper>(made);
    return made;
}

DelayedAction CoroutineHelper::DelayToDo(engine::Component& host, float delayTime,
                                         std::function<void()> action, bool ignoreTimeScale) {
    DelayedAction started;
    started._state = std::make_shared<DelayedAction::State>();
    auto run = [state = started._state, action = std::move(action)] {
        // Cancel does not stop the routine, which waits out its time and then does nothing. Ran is
        // set before the call, so the action already sees it as true.
        if (state->Cancelled) return;
        state->Ran = true;
        action();
    };
    if (ignoreTimeScale) {
        host.StartRoutine(AfterReal(delayTime, std::move(run)));
    } else {
        host.StartRoutine(AfterScaled(delayTime, std::move(run)));
    }
    return started;
}

void CoroutineHelper::DelayToDo(engine::Component& host, DELAY delay, std::function<void()> action) {
    switch (delay) {
        case DELAY::WaitForFixedUpdate:
            host.StartRoutine(AfterFixedStep(std::move(action)));
            break;
        case DELAY::WaitForEndOfFrame:
            host.StartRoutine(AfterEndOfFrame(std::move(action)));
            break;
        default:
            host.StartRoutine(AfterNextFrame(std::move(action)));
            break;
    }
}

}  // namespace game
