/*
 * Keeps a gathered amount and settles how much of it passes to a replacement.
 */
#include "game/combat/buffs/AddValueBuff.h"

#include <utility>

namespace game {

AddValueBuff::AddValueBuff(DeControlStateEnum deControlStateEnum, float startValue, bool isClear, Act addAct,
                           Act effectAct, Act endAct)
    : BuffBase(std::move(addAct), std::move(effectAct), std::move(endAct)),
      _value(startValue),
      _deControlStateEnum(deControlStateEnum),
      _isClear(isClear) {}

bool AddValueBuff::IsSame(BuffBase& buffBase) {
    auto* other = dynamic_cast<AddValueBuff*>(&buffBase);
    if (other == nullptr || other->_deControlStateEnum != _deControlStateEnum) return false;
    // Old 3 and new 2 make 5, or 2 with _isClear. Each call adds again, so ask once per
    // replacement.
    if (!_isClear) _value += other->_value;
    return true;
}

}  // namespace game
