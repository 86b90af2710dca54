#pragma once

#include <functional>

namespace game {

/// A timed or conditional effect on one role: a control effect that lasts a while, a slow, a tint,
/// damage over time, or one of the small timers with which hero and monsters act after a delay.
///
/// Shared (`shared_ptr`) by the role's buff list from the add until it ends, is replaced or the list is
/// dropped; never reused. The add and end actions are cleared once they have run, so each runs at most
/// once whatever calls come.
class BuffBase {
public:
    using Act = std::function<void()>;

    /// No actions and identity 0: the plain form the tint uses.
    BuffBase() = default;
    /// Stores the actions (any may be empty) and draws the next run-wide identity.
    BuffBase(Act addAct, Act effectAct, Act endAct);
    virtual ~BuffBase() = default;
    BuffBase(const BuffBase&) = delete;
    BuffBase& operator=(const BuffBase&) = delete;

    int BuffId = 0;
    /// A kind tag that no kind sets; stays 0.
    int BuffTypeId = 0;

    virtual void OnBuffAdd(bool isAddAct);
    virtual void OnBuffEffect();
    virtual void OnBuffEnd(bool isEndAct);
    /// One step; `tickTime` is the role's frame time times the battle's pace.
    virtual void UpdateBuff(float /*tickTime*/) {}
    virtual bool IsEnd() = 0;

    /// The next identity: 1 for the first buff of the run, shared by every role, never reset.
    static int GenerateBuffId();

protected:
    Act _addAct;
    Act _effectAct;
    Act _endAct;

private:
    static inline int _buffIdCount = 0;
};

/// A kind of which a role carries one: adding it replaces the first equal buff already listed.
class SingleBuff {
public:
    virtual ~SingleBuff() = default;
    /// Whether `buffBase` counts as the same; may already take values over from it when it does.
    virtual bool IsSame(BuffBase& buffBase) = 0;
    /// Takes values over from the buff about to be replaced.
    virtual void IfSameDo(BuffBase& buffBase) = 0;
};

/// A buff that ends after a time.
class IEndTime {
public:
    virtual ~IEndTime() = default;
    virtual float Duration() const = 0;  ///< seconds left
    virtual void SetDuration(float value) = 0;
};

/// A buff whose effect comes every period.
class IIntervalTime {
public:
    virtual ~IIntervalTime() = default;
    virtual float IntervalTime() const = 0;  ///< seconds between effects
    virtual void SetIntervalTime(float value) = 0;
    virtual float DelayTime() const = 0;  ///< seconds gathered toward the next effect
    virtual void SetDelayTime(float value) = 0;
};

/// A buff that is over when its condition answers true.
class IEndConditionInterface {
public:
    virtual ~IEndConditionInterface() = default;
    virtual const std::function<bool()>& EndCondition() const = 0;
    virtual void SetEndCondition(std::function<bool()> value) = 0;
};

/// A buff whose effect is on while a condition holds; the callback hears each change.
class IEffectConditionInterface {
public:
    virtual ~IEffectConditionInterface() = default;
    virtual const std::function<bool()>& EffectCondition() const = 0;
    virtual void SetEffectCondition(std::function<bool()> value) = 0;
    virtual bool IsEffect() const = 0;
    virtual void SetIsEffect(bool value) = 0;
    virtual const std::function<void(bool)>& EffectChange() const = 0;
    virtual void SetEffectChange(std::function<void(bool)> value) = 0;
    virtual void UpdateCondition() = 0;
};

/// A buff that accumulates an amount.
class IAddValue {
public:
    virtual ~IAddValue() = default;
    virtual float Value() const = 0;
    virtual void SetValue(float value) = 0;
    /// Adds and answers the new amount.
    virtual float AddValue(float value) = 0;
};

}  // namespace game
