#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

/// A routine: game code that runs across frames, written as a C++20 coroutine.
///
/// A function returning Routine may `co_await` one of the waits below, or another Routine (which then
/// runs to its end first). A component hosts it (Component::StartRoutine): the first step runs inside that
/// call, later steps in the frame phase their wait belongs to, and the routine ends when the component is
/// destroyed or its object deactivated. A wait never ends in the frame it began, except WaitEndOfFrame and
/// WaitFixedStep, which end at the next end of frame or fixed step. An exception that leaves a routine is
/// logged and ends that routine only.
class Routine {
public:
    enum class Wait { None, Scaled, Real, FixedStep, EndOfFrame, NextFrame, Until };

    struct promise_type {
        Wait WaitKind = Wait::None;
        double Until = 0;
        uint64_t Frame = 0;
        std::function<bool()> Condition;
        std::coroutine_handle<promise_type> Child;   // the routine this one awaits, if any
        std::coroutine_handle<promise_type> Parent;  // the routine awaiting this one, if any
        std::exception_ptr Error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> done) noexcept {
                // A finished child hands control straight back to the routine that awaited it.
                if (auto parent = done.promise().Parent) return parent;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { Error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Release();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Release(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    /// Ended, by finishing or by being cancelled.
    bool Done() const { return !_handle || _handle.done() || _cancelled; }
    /// Ends the routine at its current wait. Its frame is freed by its host once no step is running.
    void Cancel() { _cancelled = true; }

    /// Awaiting a routine runs it to its end before the awaiting one goes on.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

    /// Runs the first step (used when a host starts it).
    void Begin();
    /// Resumes the innermost awaited routine if its wait for `phase` is over; true once the whole routine
    /// has ended. `phase` is the Wait kind being served this call (Scaled/Real/NextFrame/Until together as
    /// None, or FixedStep, or EndOfFrame).
    bool Step(Wait phase);
    /// The error that ended it, if any (taken: asking again gives null).
    std::exception_ptr TakeError();

private:
    void Release() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle Leaf() const;

    Handle _handle;
    bool _cancelled = false;
};

struct Routine::ChildAwaiter {
    Routine Child;
    Handle Parent{};
    bool await_ready() const { return !Child._handle || Child._handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume();
};

inline Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter{std::move(*this), {}};
}

/// Waits for `seconds` of scaled time (stands still while the time scale is 0).
struct WaitSeconds {
    double Seconds;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const {}
};

/// Waits for `seconds` of real time, whatever the time scale.
struct WaitRealSeconds {
    double Seconds;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const {}
};

/// Waits until the next fixed step has run.
struct WaitFixedStep {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const {}
};

/// Waits until everything of this frame has been drawn.
struct WaitEndOfFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const {}
};

/// Waits one frame.
struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const {}
};

/// Waits until `condition` holds, checked once a frame from the next frame on.
struct WaitUntil {
    std::function<bool()> Condition;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const {}
};

}  // namespace engine
