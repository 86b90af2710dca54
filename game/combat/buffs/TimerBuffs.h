#pragma once

#include <functional>

#include "game/combat/buffs/BuffBase.h"

namespace game {

/// The time left of a buff that ends after a time.
class TimeLeft : public IEndTime {
public:
    explicit TimeLeft(float duration) : _duration(duration) {}
    float Duration() const override { return _duration; }
    void SetDuration(float value) override { _duration = value; }

protected:
    float _duration;
};

/// The period of a buff whose effect comes every period, and the time gathered toward the next effect.
class IntervalClock : public IIntervalTime {
public:
    IntervalClock(float intervalTime, float delayTime) : _intervalTime(intervalTime), _delayTime(delayTime) {}
    float IntervalTime() const override { return _intervalTime; }
    void SetIntervalTime(float value) override { _intervalTime = value; }
    float DelayTime() const override { return _delayTime; }
    void SetDelayTime(float value) override { _delayTime = value; }

protected:
    /// Gathers `tickTime`; when a whole period has gathered, takes it off and answers true (at most one
    /// effect a step, however long the step).
    bool Gather(float tickTime);

private:
    float _intervalTime;
    float _delayTime;
};

/// A timer: its effect runs once, in the step in which its time runs out past zero, and it ends at the
/// next list step with its end action. A step that lands exactly on zero ends it without the effect.
///
/// Shared by the role's buff list like every buff; the hero and the monsters put what they wait for
/// into its actions (a cast's armour, a dash, a thaw).
class TimeBuff : public BuffBase, public TimeLeft {
public:
    TimeBuff(float duration, Act addAct, Act effectAct, Act endAct);

    void UpdateBuff(float tickTime) override;
    bool IsEnd() override { return _duration <= 0; }
};

/// An effect every period, for ever: the buff never ends by itself. The gathered time starts at one
/// whole period, so the first step already runs the effect; at most one effect comes a step.
class IntervalBuff : public BuffBase, public IntervalClock {
public:
    IntervalBuff(float intervalTime, Act addAct, Act effectAct, Act endAct);

    void UpdateBuff(float tickTime) override;
    bool IsEnd() override { return false; }
};

/// An effect every period for a time. Over once its time is below zero (strictly: a step that lands on
/// zero goes on once more). With a period of 0 the effect runs in every step.
class IntervalTimeBuff : public BuffBase, public IntervalClock, public TimeLeft {
public:
    IntervalTimeBuff(float intervalTime, float duration, Act addAct, Act effectAct, Act endAct);

    void UpdateBuff(float tickTime) override;
    bool IsEnd() override { return _duration < 0; }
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
