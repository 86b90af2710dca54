#pragma once

#include "game/actors/RoleEnums.h"
#include "game/combat/buffs/BuffBase.h"

namespace game {

/// An amount gathered on a role, such as the chill a freezing field builds up strike by strike. A role
/// carries one of each kind: a new one replaces the old and, unless told to start clean, adds the old
/// amount to its own. It never ends by itself; its owner removes it.
class AddValueBuff final : public BuffBase, public IAddValue, public SingleBuff {
public:
    AddValueBuff(DeControlStateEnum deControlStateEnum, float startValue, bool isClear, Act addAct,
                 Act effectAct, Act endAct);

    float Value() const override { return _value; }
    void SetValue(float value) override { _value = value; }
    float AddValue(float value) override { return _value += value; }

    /// Same kind: the same chill. The old amount is carried over here already, before the old buff goes.
    bool IsSame(BuffBase& buffBase) override;
    void IfSameDo(BuffBase& /*buffBase*/) override {}
    bool IsEnd() override { return false; }

    DeControlStateEnum Kind() const { return _deControlStateEnum; }

private:
    float _value;
    DeControlStateEnum _deControlStateEnum;
    bool _isClear;
};

}  // namespace game
