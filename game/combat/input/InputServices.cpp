/*
 * Keeps the latest move and aim as plain fields and raises touch events on the bus. The input
 * setters broadcast nothing, so their results have to be read from the fields.
 */
#include "game/combat/input/InputServices.h"

#include "game/frame/EventServices.h"

namespace game {

namespace {

/// A stick vector (UI units, y down) as a unit direction on the ground, with `height` as its y.
engine::Vec3 GroundDirection(const engine::Vec3& screen, float height) {
    // A stick vector of (3, -4) becomes (0.6, -0.8) and then x 0.6, z 0.8. The height is put in
    // after normalizing, so the length is 1 only while the height is 0.
    const engine::Vec3 n = engine::SafeNormalize(screen);
    return {n.x, height, -n.y};
}

}  // namespace

void InputServices::SetSqrAbsMoveDistance(float value) {
    // The old value must be saved before it is overwritten, or SetRemote2Dodge would see no
    // growth.
    _lastDistance = _sqrAbsMoveDistance;
    _sqrAbsMoveDistance = value;
}

void InputServices::SetInput(engine::Vec3 dir, float dis) {
    MoveDistance = dis;
    MoveDirection = GroundDirection(dir, JumpForce);
}

void InputServices::SetSkillInput(engine::Vec3 dir, float dis) {
    SkillDistance = dis;
    SkillDirection = GroundDirection(dir, 0);
}

void InputServices::ForceSkillInput(engine::Vec3 dir, float dis) {
    SkillDistance = dis;
    SkillDirection = engine::SafeNormalize(dir);
}

bool InputServices::SetRemote2Dodge(float distance) const {
    // Compares the growth of the squares, not the distance between two points: from 100 to 500 is
    // 400, which passes a distance of 15 (225).
    return _sqrAbsMoveDistance - _lastDistance > distance * distance;
}

void InputServices::SetIsDodge() {
    // Only the distance is cleared; the direction is kept because the roll event carries it.
    MoveDistance = 0;
    EventServices::Broadcast<engine::Vec3>(CustomEventType::InputRoll, MoveDirection);
}

void InputServices::TouchBegin() {
    EventServices::Broadcast(CustomEventType::InputTouchBegin);
}

void InputServices::TouchEnd() {
    EventServices::Broadcast(CustomEventType::InputTouchEnd);
}

void InputServices::ClickInput() {
    EventServices::Broadcast(CustomEventType::InputAttack);
}

void InputServices::TouchSkillBegin(int skillIndex) {
    EventServices::Broadcast<int>(CustomEventType::InputTouchSKillBegin, skillIndex);
}

void InputServices::TouchSkillEnd(bool isUse) {
    EventServices::Broadcast<bool>(CustomEventType::InputTouchSKillEnd, isUse);
}

}  // namespace game
