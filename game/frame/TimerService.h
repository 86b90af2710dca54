#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/frame/Clock.h"
#include "game/frame/Singleton.h"

namespace game {

/// Keeps every Clock of the game and steps them once per fixed step (GameController calls Update from its
/// fixed-step callback). At a time scale of 0 no fixed step runs, so every clock stands still.
///
/// Lives for the run. Clocks are stepped in creation order, count-ups first; a finished clock leaves its
/// list during the walk. A clock whose callback throws is logged and dropped.
class TimerService final : public Singleton<TimerService> {
public:
    /// Called by the service's own count-up clock each time more than one second of game time has passed.
    std::function<void()> OneSecondIncrease;

    /// A count-up clock from `time`, calling `onTimer` every `interval` seconds.
    std::shared_ptr<Clock> Increase(float time, float interval, Clock::TimerAction onTimer);
    /// A count-down clock of `time` seconds; `onComplete` runs when it reaches zero.
    std::shared_ptr<Clock> Decrease(float time, Clock::CompleteAction onComplete, float interval = 1,
                                    Clock::TimerAction onTimer = {});

    /// One fixed step of all clocks.
    void Update();

    /// The clock being stepped during Update, else null.
    const std::shared_ptr<Clock>& Current() const { return _clock; }
    size_t IncreaseCount() const { return _increase.size(); }
    size_t DecreaseCount() const { return _decrease.size(); }

private:
    friend class Singleton<TimerService>;
    TimerService();

    using Step = bool (Clock::*)();
    void Walk(std::vector<std::shared_ptr<Clock>>& clocks, Step step);

    std::vector<std::shared_ptr<Clock>> _increase;
    std::vector<std::shared_ptr<Clock>> _decrease;
    std::shared_ptr<Clock> _clock;
};

}  // namespace game
