#pragma once

#include <functional>

#include "game/combat/buffs/BuffBase.h"

namespace game {

/// A timer: its effect runs once, in the step in which its time runs out past zero, and it ends at the
/// next list step with its end action. A step that lands exactly on zero ends it without the effect.
///
/// Shared by the role's buff list like every buff; the hero and the monsters put what they wait for
/// into its actions (a cast's armour, a dash, a thaw).
class TimeBuff : public BuffBase, public IEndTime {
public:
    TimeBuff(float duration, Act addAct, Act effectAct, Act endAct);

    float Duration() const override { return _duration; }
    void SetDuration(float value) override { _duration = value; }

    void UpdateBuff(float tickTime) override;
    bool IsEnd() override { return _duration <= 0; }

private:
    float _duration;
};

/// An effect every period, for ever: the buff never ends by itself. The gathered time starts at one
/// whole period, so the first step already runs the effect; at most one effect comes a step.
class IntervalBuff : public BuffBase, public IIntervalTime {
public:
    IntervalBuff(float intervalTime, Act addAct, Act effectAct, Act endAct);

    float IntervalTime() const override { return _intervalTime; }
    void SetIntervalTime(float value) override { _intervalTime = value; }
    float DelayTime() const override { return _delayTime; }
    void SetDelayTime(float value) override { _delayTime = value; }

    void UpdateBuff(float tickTime) override;
    bool IsEnd() override { return false; }

protected:
    /// Gathers `tickTime` and runs the effect when a whole period has gathered.
    void Tick(float tickTime);

private:
    float _intervalTime;
    float _delayTime;
};

/// An effect every period for a time. Over once its time is below zero (strictly: a step that lands on
/// zero goes on once more). With a period of 0 the effect runs in every step.
class IntervalTimeBuff : public BuffBase, public IIntervalTime, public IEndTime {
public:
    IntervalTimeBuff(float intervalTime, float duration, Act addAct, Act effectAct, Act endAct);

    float IntervalTime() const override { return _intervalTime; }
    void SetIntervalTime(float value) override { _intervalTime = value; }
    float DelayTime() const override { return _delayTime; }
    void SetDelayTime(float value) override { _delayTime = value; }
    float Duration() const override { return _duration; }
    void SetDuration(float value) override { _duration = value; }

    void UpdateBuff(float tickTime) override;
    bool IsEnd() override { return _duration < 0; }

private:
    float _intervalTime;
    float _delayTime;
    float _duration;
};

/// An interval timer that also ends early once its condition answers true.
class IntervalTimeConditionBuff : public IntervalTimeBuff, public IEndConditionInterface {
public:
    IntervalTimeConditionBuff(float intervalTime, float duration, std::function<bool()> endEndCondition,
                              Act addAct, Act effectAct, Act endAct);

    const std::function<bool()>& EndCondition() const override { return _endCondition; }
    void SetEndCondition(std::function<bool()> value) override { _endCondition = std::move(value); }

    bool IsEnd() override;

private:
    std::function<bool()> _endCondition;
};

}  // namespace game
