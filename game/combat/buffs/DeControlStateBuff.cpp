/*
 * Timed holds that put a control effect into a role's control state on add and take it out on end,
 * with the countdown left to TimeBuff. The slow adds a speed factor on top, which a replaced slow
 * must leave alone because its successor owns it. A role that is already gone is skipped.
 */
#include "game/combat/buffs/DeControlStateBuff.h"

#include "game/actors/ControlState.h"
#include "game/actors/RoleAiBase.h"

namespace game {

DeControlStateBuff::DeControlStateBuff(float duration, RoleAiBase& roleAiBase,
                                       DeControlStateEnum deControlStateEnum, Act buffEndAct)
    : TimeBuff(duration, nullptr, nullptr, std::move(buffEndAct)),
      _roleAiBase(roleAiBase.weak_from_this()),
      _deControlStateEnum(deControlStateEnum) {}

void DeControlStateBuff::OnBuffAdd(bool isAddAct) {
    TimeBuff::OnBuffAdd(isAddAct);
    if (auto role = Role(); role && role->ControlState) role->ControlState->AddDeState(_deControlStateEnum);
}

// Removal does not depend on isEndAct: a quiet end must also take out the one instance that
// OnBuffAdd put in.
void DeControlStateBuff::OnBuffEnd(bool isEndAct) {
    TimeBuff::OnBuffEnd(isEndAct);
    if (auto role = Role(); role && role->ControlState)
        role->ControlState->RemovedDeState(_deControlStateEnum);
}

bool DeControlStateBuff::IsSame(BuffBase& buffBase) {
    auto* other = dynamic_cast<DeControlStateBuff*>(&buffBase);
    return other != nullptr && other->_deControlStateEnum == _deControlStateEnum;
}

IceSlowSpeedBuff::IceSlowSpeedBuff(float duration, float speed, RoleAiBase& roleAiBase,
                                   DeControlStateEnum deControlStateEnum)
    : DeControlStateBuff(duration, roleAiBase, deControlStateEnum, nullptr), _speed(speed) {}

void IceSlowSpeedBuff::OnBuffAdd(bool isAddAct) {
    DeControlStateBuff::OnBuffAdd(isAddAct);
    if (auto role = Role()) role->ChangeAiScale(_speed);
}

void IceSlowSpeedBuff::OnBuffEnd(bool isEndAct) {
    DeControlStateBuff::OnBuffEnd(isEndAct);
    // Without this exit, a replaced slow that ends after the new one has started would reset the
    // new factor, say 0.6, to normal pace.
    if (!isEndAct && _replaced) return;
    if (auto role = Role()) role->ResetAiScale();
}

// IsSame also matches a plain hold of the same effect; the cast then gives null, and there is no
// factor to hand over.
void IceSlowSpeedBuff::IfSameDo(BuffBase& buffBase) {
    if (auto* older = dynamic_cast<IceSlowSpeedBuff*>(&buffBase)) older->_replaced = true;
}

}  // namespace game
