#pragma once

#include <vector>

#include "game/actors/RoleEnums.h"

namespace game {

/// What protects one role from control effects, and which control effects are on it now.
///
/// A control effect takes hold only when its value is above the strongest protective state held. Both
/// lists keep duplicates, since nested holders (two casts, two flinch buffs) each add and remove their own
/// instance. One per role, made on every activation.
class ControlState {
public:
    /// The born state replaces an earlier one.
    void AddBornState(ControlStateEnum controlState);
    void AddState(ControlStateEnum controlState);
    /// Removes one instance; the strongest state is then taken from what is left.
    void RemoveState(ControlStateEnum controlState);
    void AddDeState(DeControlStateEnum deControlState);
    /// Removes one instance, when there is one.
    void RemovedDeState(DeControlStateEnum deControlState);

    /// The effect is strictly stronger than every protective state held. Hit guards (negative) never are.
    bool IsDeControlStateEffect(DeControlStateEnum controlState) const;
    bool IsInvincible() const { return IsHeld(ControlStateEnum::Invincible); }
    bool InInRoll() const { return IsHeld(ControlStateEnum::Roll); }
    bool InNoMove() const { return HasDe(DeControlStateEnum::Twining); }
    /// Hard control: knocked up, frozen, dizzy, flinching or knocked back.
    bool IsLoseControl() const;
    bool IsFrozen() const { return HasDe(DeControlStateEnum::Frozen); }
    bool IsThunder() const { return HasDe(DeControlStateEnum::Thunder); }
    bool IsNoFireWall() const { return HasDe(DeControlStateEnum::NoFireWallHurt); }
    bool IsNoIceSqure() const { return HasDe(DeControlStateEnum::NoIceSqureHurt); }

    ControlStateEnum BornState() const { return _bornState; }
    ControlStateEnum HighestState() const { return _highest; }
    const std::vector<ControlStateEnum>& States() const { return _states; }
    const std::vector<DeControlStateEnum>& DeStates() const { return _deStates; }
    bool HasDe(DeControlStateEnum deControlState) const;

private:
    bool IsHeld(ControlStateEnum state) const;
    void Recount();

    ControlStateEnum _bornState = ControlStateEnum::None;
    std::vector<ControlStateEnum> _states;
    ControlStateEnum _highest = ControlStateEnum::None;
    std::vector<DeControlStateEnum> _deStates;
};

}  // namespace game
