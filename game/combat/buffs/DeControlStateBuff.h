#pragma once

#include <memory>

#include "game/actors/RoleEnums.h"
#include "game/combat/buffs/TimerBuffs.h"

namespace game {

class RoleAiBase;

/// Holds one control effect (a flinch, a knock-back, a freeze, the thunder mark, a skill's short hit
/// guard) on a role for a time: one instance of the effect goes into the role's control state when the
/// buff starts and comes out however it ends. A role carries one hold of each effect; a new one replaces
/// the old without its end action.
///
/// The role is held weakly: the buff sits in the role's own list and never keeps it alive.
class DeControlStateBuff : public TimeBuff, public SingleBuff {
public:
    DeControlStateBuff(float duration, RoleAiBase& roleAiBase, DeControlStateEnum deControlStateEnum,
                       Act buffEndAct);

    DeControlStateEnum State() const { return _deControlStateEnum; }

    void OnBuffAdd(bool isAddAct) override;
    void OnBuffEnd(bool isEndAct) override;
    /// Same kind: any hold of the same effect, a slow included.
    bool IsSame(BuffBase& buffBase) override;
    void IfSameDo(BuffBase& /*buffBase*/) override {}

protected:
    std::shared_ptr<RoleAiBase> Role() const { return _roleAiBase.lock(); }

private:
    std::weak_ptr<RoleAiBase> _roleAiBase;
    DeControlStateEnum _deControlStateEnum;
};

/// A slow: the hold of the slowing effect that also sets the role's speed factor (its animation and its
/// walking follow) while it lasts. Ending on time brings the factor back to 1; a newer slow that replaces
/// it leaves the factor to the newer one, which sets its own as it starts. Ended quietly any other way
/// (the role recycled), it also brings the factor back, so that the model goes into its pool at its
/// normal pace.
class IceSlowSpeedBuff final : public DeControlStateBuff {
public:
    IceSlowSpeedBuff(float duration, float speed, RoleAiBase& roleAiBase,
                     DeControlStateEnum deControlStateEnum);

    /// The speed factor while it lasts: 1 less the slow's fraction.
    float Speed() const { return _speed; }

    void OnBuffAdd(bool isAddAct) override;
    void OnBuffEnd(bool isEndAct) override;
    void IfSameDo(BuffBase& buffBase) override;

private:
    float _speed;
    bool _replaced = false;  ///< a newer slow took over the factor
};

}  // namespace game
