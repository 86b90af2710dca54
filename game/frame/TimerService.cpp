#include "game/frame/TimerService.h"

#include <exception>

#include "game/frame/LogHelper.h"

namespace game {

TimerService::TimerService() {
    Increase(0, 1, [this] {
        if (OneSecondIncrease) OneSecondIncrease();
        return false;  // runs for the whole run
    });
}

std::shared_ptr<Clock> TimerService::Increase(float time, float interval, Clock::TimerAction onTimer) {
    auto clock = std::make_shared<Clock>(time, interval, std::move(onTimer), Clock::CompleteAction{});
    _increase.push_back(clock);
    return clock;
}

std::shared_ptr<Clock> TimerService::Decrease(float time, Clock::CompleteAction onComplete, float interval,
                                              Clock::TimerAction onTimer) {
    auto clock = std::make_shared<Clock>(time, interval, std::move(onTimer), std::move(onComplete));
    _decrease.push_back(clock);
    return clock;
}

void TimerService::Update() {
    Walk(_increase, &Clock::Increase);
    Walk(_decrease, &Clock::Decrease);
}

void TimerService::Walk(std::vector<std::shared_ptr<Clock>>& clocks, Step step) {
    // By index, re-reading the size: callbacks may append clocks, which are stepped in this same walk.
    for (size_t i = 0; i < clocks.size();) {
        _clock = clocks[i];
        bool drop = _clock->IsTerminate();
        if (!drop) {
            try {
                drop = ((*_clock).*step)();
            } catch (const std::exception& error) {
                LogHelper::LogError(error);
                drop = true;
            }
        }
        if (drop) {
            // Appended clocks sit behind `i`, so the ones after it simply move up.
            clocks.erase(clocks.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
        _clock.reset();
    }
}

}  // namespace game
