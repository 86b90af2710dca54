/*
 * Drives chains of awaited coroutines, where each promise records what its own routine is waiting
 * for. The awaiters only write that record; nothing moves until Step is called for a matching
 * phase and finds the innermost wait over. An awaited child takes control at once, and when it
 * ends it passes control, and any error, back up to its parent.
 */
#include "engine/core/Routine.h"

#include "engine/core/Runtime.h"

namespace engine {
namespace {

// Clears any earlier condition, so WaitUntil has to set its own after this call.
void Arm(Routine::Handle handle, Routine::Wait kind, double until = 0) {
    auto& promise = handle.promise();
    promise.WaitKind = kind;
    promise.Until = until;
    promise.Frame = Time::FrameCount();
    promise.Condition = nullptr;
}

}  // namespace

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) {
    Parent = parent;
    Handle child = Child._handle;
    child.promise().Parent = parent;
    parent.promise().Child = child;
    parent.promise().WaitKind = Wait::None;
    // The child's first step runs now; when it ends, its final step hands control back to the parent.
    return child;
}

void Routine::ChildAwaiter::await_resume() {
    // Unlinks the child before its frame is destroyed along with the awaiter, so Leaf can't follow
    // a dead handle.
    if (Parent) Parent.promise().Child = {};
    if (Child._handle && Child._handle.promise().Error) std::rethrow_exception(Child.TakeError());
}

void Routine::Begin() {
    if (_handle && !_handle.done()) _handle.resume();
}

Routine::Handle Routine::Leaf() const {
    Handle at = _handle;
    while (at && at.promise().Child && !at.promise().Child.done())
        at = at.promise().Child;
    return at;
}

bool Routine::Step(Wait phase) {
    if (Done()) return true;
    Handle leaf = Leaf();
    auto& promise = leaf.promise();
    bool ready = false;
    switch (promise.WaitKind) {
        case Wait::FixedStep:
        case Wait::EndOfFrame:
            // No frame check here, so a wait begun in Update can end at the end of that same
            // frame.
            ready = phase == promise.WaitKind;
            break;
        case Wait::None:
        case Wait::NextFrame:
            ready = phase == Wait::None && Time::FrameCount() > promise.Frame;
            break;
        case Wait::Scaled:
            ready = phase == Wait::None && Time::FrameCount() > promise.Frame && Time::Now() >= promise.Until;
            break;
        case Wait::Real:
            ready =
                phase == Wait::None && Time::FrameCount() > promise.Frame && Time::RealNow() >= promise.Until;
            break;
        case Wait::Until:
            ready = phase == Wait::None && Time::FrameCount() > promise.Frame &&
                    (!promise.Condition || promise.Condition());
            break;
    }
    if (ready) {
        // The wait is cleared before resuming because the routine may arm a new one during the
        // call. A child that finishes may also have its frame destroyed by then, so the promise
        // must not be touched afterwards.
        promise.WaitKind = Wait::None;
        promise.Condition = nullptr;
        leaf.resume();
    }
    return Done();
}

std::exception_ptr Routine::TakeError() {
    if (!_handle) return nullptr;
    return std::exchange(_handle.promise().Error, nullptr);
}

void WaitSeconds::await_suspend(Routine::Handle handle) const {
    Arm(handle, Routine::Wait::Scaled, Time::Now() + Seconds);
}

void WaitRealSeconds::await_suspend(Routine::Handle handle) const {
    Arm(handle, Routine::Wait::Real, Time::RealNow() + Seconds);
}

void WaitFixedStep::await_suspend(Routine::Handle handle) const {
    Arm(handle, Routine::Wait::FixedStep);
}

void WaitEndOfFrame::await_suspend(Routine::Handle handle) const {
    Arm(handle, Routine::Wait::EndOfFrame);
}

void NextFrame::await_suspend(Routine::Handle handle) const {
    Arm(handle, Routine::Wait::NextFrame);
}

void WaitUntil::await_suspend(Routine::Handle handle) const {
    Arm(handle, Routine::Wait::Until);
    handle.promise().Condition = Condition;
}

}  // namespace engine
