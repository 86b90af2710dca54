/*
 * The clocks under the other buffs: a countdown, a repeating period, and both together, optionally
 * with an early end. An update only advances time and runs effects; ending is a separate question
 * answered by IsEnd, so an effect can still run in the very step that uses up the time.
 */
#include "game/combat/buffs/TimerBuffs.h"

#include <utility>

namespace game {

bool IntervalClock::Gather(float tickTime) {
    _delayTime += tickTime;
    if (_intervalTime > _delayTime) return false;
    // Taking off one period instead of clearing keeps the rhythm: with period 0.5 and steps of
    // 0.2, a gathered 0.6 fires and leaves 0.1. After a long step the surplus stays and fires in
    // the following steps, one effect each.
    _delayTime -= _intervalTime;
    return true;
}

TimeBuff::TimeBuff(float duration, Act addAct, Act effectAct, Act endAct)
    : BuffBase(std::move(addAct), std::move(effectAct), std::move(endAct)), TimeLeft(duration) {}

void TimeBuff::UpdateBuff(float tickTime) {
    _duration -= tickTime;
    // Nothing here remembers that the effect ran; it stays single only if the buff is ended before
    // another update.
    if (_duration < 0) OnBuffEffect();
}

IntervalBuff::IntervalBuff(float intervalTime, Act addAct, Act effectAct, Act endAct)
    : BuffBase(std::move(addAct), std::move(effectAct), std::move(endAct)),
      IntervalClock(intervalTime, intervalTime) {}

void IntervalBuff::UpdateBuff(float tickTime) {
    if (Gather(tickTime)) OnBuffEffect();
}

IntervalTimeBuff::IntervalTimeBuff(float intervalTime, float duration, Act addAct, Act effectAct, Act endAct)
    : BuffBase(std::move(addAct), std::move(effectAct), std::move(endAct)),
      IntervalClock(intervalTime, intervalTime),
      TimeLeft(duration) {}

// With period 0.5, time 1 and steps of 0.25, effects come in steps 1, 2 and 4; step 4 lands on
// zero, and step 5 ends the time.
void IntervalTimeBuff::UpdateBuff(float tickTime) {
    _duration -= tickTime;
    if (Gather(tickTime)) OnBuffEffect();
}

IntervalTimeConditionBuff::IntervalTimeConditionBuff(float intervalTime, float duration,
                                                     std::function<bool()> endEndCondition, Act addAct,
                                                     Act effectAct, Act endAct)
    : IntervalTimeBuff(intervalTime, duration, std::move(addAct), std::move(effectAct), std::move(endAct)),
      _endCondition(std::move(endEndCondition)) {}

bool IntervalTimeConditionBuff::IsEnd() {
    // Without a condition only the time can end it.
    return IntervalTimeBuff::IsEnd() || (_endCondition && _endCondition());
}

}  // namespace game
