/*
 * Keeps one role's protective states and the control effects on it in two separate lists, with the
 * strongest protective state cached beside them. Adding a state compares it with the cache;
 * removing one triggers a rescan. AddDeState records an effect without weighing it against the
 * cache, so a caller that wants protection honoured asks IsDeControlStateEffect first.
 */
#include "game/actors/ControlState.h"

#include <algorithm>

namespace game {

void ControlState::AddBornState(ControlStateEnum controlState) {
    _bornState = controlState;
    if (controlState > _highest) _highest = controlState;
}

void ControlState::AddState(ControlStateEnum controlState) {
    _states.push_back(controlState);
    if (controlState > _highest) _highest = controlState;
}

void ControlState::RemoveState(ControlStateEnum controlState) {
    auto at = std::find(_states.begin(), _states.end(), controlState);
    if (at != _states.end()) _states.erase(at);
    // The state taken away may have been the strongest, and the cache cannot tell which ranks
    // next, so it is rebuilt from what remains.
    Recount();
}

void ControlState::AddDeState(DeControlStateEnum deControlState) {
    _deStates.push_back(deControlState);
}

void ControlState::RemovedDeState(DeControlStateEnum deControlState) {
    auto at = std::find(_deStates.begin(), _deStates.end(), deControlState);
    if (at != _deStates.end()) _deStates.erase(at);
}

// Compares two different enums by number, so their values form one shared scale: renumbering
// either changes which effects get through. A tie is blocked.
bool ControlState::IsDeControlStateEffect(DeControlStateEnum controlState) const {
    return static_cast<int>(controlState) > static_cast<int>(_highest);
}

bool ControlState::IsLoseControl() const {
    for (DeControlStateEnum hard :
         {DeControlStateEnum::AttackFly, DeControlStateEnum::Frozen, DeControlStateEnum::Vertigo,
          DeControlStateEnum::BeHitLow, DeControlStateEnum::BeHitHigh, DeControlStateEnum::HitBack}) {
        if (HasDe(hard)) return true;
    }
    return false;
}

bool ControlState::HasDe(DeControlStateEnum deControlState) const {
    return std::find(_deStates.begin(), _deStates.end(), deControlState) != _deStates.end();
}

bool ControlState::IsHeld(ControlStateEnum state) const {
    return _bornState == state || std::find(_states.begin(), _states.end(), state) != _states.end();
}

void ControlState::Recount() {
    // Starting from the born state makes it the floor once the list is empty.
    _highest = _bornState;
    for (ControlStateEnum state : _states)
        _highest = std::max(_highest, state);
}

}  // namespace game
