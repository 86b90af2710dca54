#pragma once

#include <functional>

namespace game {

/// A count-up or count-down timer stepped by TimerService once per fixed step of game time.
///
/// Made by TimerService and held by it (shared) until it ends; callers keep the shared pointer only to
/// pause, resume or cancel (SetIsTerminate) it. Callbacks that outlive their owner must capture a handle
/// or a weak pointer. Times are seconds of scaled game time, single precision.
class Clock {
public:
    using TimerAction = std::function<bool()>;  ///< true ends the clock
    using CompleteAction = std::function<void()>;

    Clock(float time, float interval, TimerAction onTimer, CompleteAction onComplete);

    TimerAction onTimer;        ///< called every interval; may be empty
    CompleteAction onComplete;  ///< run once when a count-down reaches zero; may be empty

    /// One step of a count-up clock; true when it is to be dropped.
    bool Increase();
    /// One step of a count-down clock; true when it is to be dropped.
    bool Decrease();

    void SetInterval(float value) { _interval = value; }
    float Interval() const { return _interval; }
    void Pause() { _isPause = true; }
    void Resume() { _isPause = false; }
    bool IsPause() const { return _isPause; }

    /// Remaining time of a count-down, elapsed time of a count-up.
    float Time() const { return _time; }
    void SetTime(float time) { _time = time; }
    /// A clock so marked is dropped at its next step, running nothing: this is how callers cancel one.
    bool IsTerminate() const { return _isTerminate; }
    void SetIsTerminate(bool terminate) { _isTerminate = terminate; }

private:
    /// Adds one step to the interval sum; the interval callback's answer when a period is due.
    bool Tick(float step);

    float _time;
    float _interval;
    float _sum = 0;
    bool _isPause = false;
    bool _isTerminate = false;
};

}  // namespace game
