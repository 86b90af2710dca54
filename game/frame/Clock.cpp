#include "game/frame/Clock.h"

#include "engine/core/Runtime.h"

namespace game {

Clock::Clock(float time, float interval, TimerAction onTimer, CompleteAction onComplete)
    : onTimer(std::move(onTimer)), onComplete(std::move(onComplete)), _time(time), _interval(interval) {}

bool Clock::Tick(float step) {
    _sum += step;
    if (!(_sum > _interval)) return false;
    _sum -= _interval;  // at most one period a step; the excess carries over
    return onTimer ? onTimer() : false;
}

bool Clock::Increase() {
    if (_isPause) return false;
    const float step = engine::Time::FixedDeltaTime;
    _time += step;
    return Tick(step);
}

bool Clock::Decrease() {
    if (_isPause) return false;
    const float step = engine::Time::FixedDeltaTime;
    _time -= step;
    bool result = Tick(step);
    if (_time <= 0) {
        // The completion runs even when the interval callback asked to end in this same step.
        if (onComplete) onComplete();
        _isTerminate = true;
        return true;
    }
    return result;
}

}  // namespace game
