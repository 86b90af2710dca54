#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/actors/ElementValue.h"
#include "game/combat/buffs/TimerBuffs.h"

namespace game {

class RoleAiBase;

/// Damage over time after a hit (a burn): ready damage every period, the first in the first step, for
/// the hurt row's time, with the row's looping effect riding on the role. A role carries one burn of
/// each hurt row: a refresh keeps the longer time and the running tick rhythm, and the old burn's effect
/// goes back to its pool. However the burn ends, its effect goes back too, so none is left behind on a
/// model in the pool or at the spot where it was made.
///
/// The role is held weakly; the effect by handle, since the pool or a scene switch may take it first.
class BurningBuff final : public IntervalTimeBuff, public SingleBuff {
public:
    BurningBuff(RoleAiBase& roleAiBase, int hurtConfigId, engine::Handle<engine::GameObject> effect,
                ElementValue hurt, std::vector<int> hurtTypes, std::vector<float> hurtValues,
                float intervalTime, float duration);

    int HurtConfigId() const { return _hurtConfigId; }
    engine::Handle<engine::GameObject> Effect() const { return _effect; }

    void OnBuffAdd(bool isAddAct) override;
    void OnBuffEffect() override;
    void OnBuffEnd(bool isEndAct) override;
    /// Same kind: a burn of the same hurt row.
    bool IsSame(BuffBase& buffBase) override;
    void IfSameDo(BuffBase& buffBase) override;

private:
    std::weak_ptr<RoleAiBase> _roleAiBase;
    ElementValue _hurt;
    std::vector<int> _hurtTypes;
    std::vector<float> _hurtValues;
    engine::Handle<engine::GameObject> _effect;
    int _hurtConfigId;
};

}  // namespace game
