#pragma once

#include <functional>

#include "game/combat/buffs/TimerBuffs.h"

namespace game {

/// A buff that lasts until its condition answers true; it does nothing while it lasts but carry its
/// actions. A buff without a condition never ends by itself.
class ConditionBuff : public BuffBase, public IEndConditionInterface {
public:
    ConditionBuff(std::function<bool()> endEndCondition, Act addAct, Act effectAct, Act endAct);

    const std::function<bool()>& EndCondition() const override { return _endCondition; }
    void SetEndCondition(std::function<bool()> value) override { _endCondition = std::move(value); }

    bool IsEnd() override { return _endCondition && _endCondition(); }

private:
    std::function<bool()> _endCondition;
};

/// The part the two effect-condition buffs share: a condition asked every step, whose changes are told
/// to a callback set through its setter.
class EffectConditionState : public IEffectConditionInterface {
public:
    explicit EffectConditionState(std::function<bool()> effectCondition)
        : _effectCondition(std::move(effectCondition)) {}

    const std::function<bool()>& EffectCondition() const override { return _effectCondition; }
    void SetEffectCondition(std::function<bool()> value) override { _effectCondition = std::move(value); }
    bool IsEffect() const override { return _isEffect; }
    void SetIsEffect(bool value) override { _isEffect = value; }
    const std::function<void(bool)>& EffectChange() const override { return _effectChange; }
    void SetEffectChange(std::function<void(bool)> value) override { _effectChange = std::move(value); }
    /// Asks the condition; on a change keeps the new answer and tells the callback.
    void UpdateCondition() override;

private:
    std::function<bool()> _effectCondition;
    bool _isEffect = false;
    std::function<void(bool)> _effectChange;
};

/// A condition buff whose effect is on while a second condition holds.
class ConditionEffectBuff : public ConditionBuff, public EffectConditionState {
public:
    ConditionEffectBuff(std::function<bool()> effectCondition, std::function<bool()> endEndCondition,
                        Act addAct, Act effectAct, Act endAct);

    void UpdateBuff(float /*tickTime*/) override { UpdateCondition(); }
};

/// An effect every period, but only while its condition holds; it never ends by itself. Unlike the
/// interval timers, the gathered time starts at 0, so the first effect waits a whole period.
class ConditionEffectBuffTimeBuff : public BuffBase, public EffectConditionState, public IntervalClock {
public:
    ConditionEffectBuffTimeBuff(std::function<bool()> effectCondition, float intervalTime, Act addAct,
                                Act effectAct, Act endAct);

    void UpdateBuff(float tickTime) override;
    bool IsEnd() override { return false; }
};

}  // namespace game
