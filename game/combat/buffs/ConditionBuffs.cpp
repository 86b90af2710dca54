/*
 * Buffs steered by conditions that the caller supplies: one decides when a buff is over, another
 * whether its effect is on. The effect condition is polled in each update, and only a change of
 * its answer reaches the callback. An empty condition counts as false.
 */
#include "game/combat/buffs/ConditionBuffs.h"

#include <utility>

namespace game {

ConditionBuff::ConditionBuff(std::function<bool()> endEndCondition, Act addAct, Act effectAct, Act endAct)
    : BuffBase(std::move(addAct), std::move(effectAct), std::move(endAct)),
      _endCondition(std::move(endEndCondition)) {}

// The flag is stored before the call, so a callback that asks IsEffect() already sees the new
// answer.
void EffectConditionState::UpdateCondition() {
    const bool effect = _effectCondition && _effectCondition();
    if (effect == _isEffect) return;
    _isEffect = effect;
    if (_effectChange) {
        auto change = _effectChange;  // the callback may replace itself
        change(effect);
    }
}

ConditionEffectBuff::ConditionEffectBuff(std::function<bool()> effectCondition,
                                         std::function<bool()> endEndCondition, Act addAct, Act effectAct,
                                         Act endAct)
    : ConditionBuff(std::move(endEndCondition), std::move(addAct), std::move(effectAct), std::move(endAct)),
      EffectConditionState(std::move(effectCondition)) {}

ConditionEffectBuffTimeBuff::ConditionEffectBuffTimeBuff(std::function<bool()> effectCondition,
                                                         float intervalTime, Act addAct, Act effectAct,
                                                         Act endAct)
    : BuffBase(std::move(addAct), std::move(effectAct), std::move(endAct)),
      EffectConditionState(std::move(effectCondition)),
      IntervalClock(intervalTime, 0) {}

void ConditionEffectBuffTimeBuff::UpdateBuff(float tickTime) {
    UpdateCondition();
    // Gather stands left of && so that the period keeps counting while the condition is false; an
    // effect due then is dropped, not saved up.
    if (Gather(tickTime) && IsEffect()) OnBuffEffect();
}

}  // namespace game
