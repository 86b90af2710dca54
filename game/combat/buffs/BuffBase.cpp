#include "game/combat/buffs/BuffBase.h"

#include <utility>

namespace game {

BuffBase::BuffBase(Act addAct, Act effectAct, Act endAct)
    : BuffId(GenerateBuffId()),
      _addAct(std::move(addAct)),
      _effectAct(std::move(effectAct)),
      _endAct(std::move(endAct)) {}

int BuffBase::GenerateBuffId() {
    return ++_buffIdCount;
}

void BuffBase::OnBuffAdd(bool isAddAct) {
    if (!isAddAct) return;
    // Cleared before it runs, so an action that adds buffs of its own cannot run it twice.
    Act act = std::move(_addAct);
    _addAct = nullptr;
    if (act) act();
}

void BuffBase::OnBuffEffect() {
    if (_effectAct) {
        Act act = _effectAct;  // an action may replace the buff's actions while it runs
        act();
    }
}

void BuffBase::OnBuffEnd(bool isEndAct) {
    if (!isEndAct) return;
    Act act = std::move(_endAct);
    _endAct = nullptr;
    if (act) act();
}

}  // namespace game
