/*
 * Buffs that move a role or watch it move: landing, push, hand-drawn jump and a corpse sinking.
 * The timers decide when an effect comes, and each moving effect covers one frame's distance,
 * scaled by the role's pace. Roles are locked afresh at each use, so a role that has gone away
 * turns the movement into nothing.
 */
#include "game/combat/buffs/MotionBuffs.h"

#include <cmath>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/RoleAiBase.h"
#include "game/actors/RoleMove.h"
#include "game/combat/buffs/BuffFactory.h"

namespace game {
namespace {

float VerticalSpeed(const RoleAiBase* role) {
    return role != nullptr && role->Rigidbody ? role->Rigidbody->Velocity().y : 0.0f;
}

}  // namespace

// The launch speed is read here once, so the body must already have its launch velocity; IsEnd
// measures the fall against it.
CheckOnGroundBuff::CheckOnGroundBuff(RoleAiBase& roleAiBase, float intervalTime, Act addAct, Act effectAct,
                                     Act endAct)
    : IntervalBuff(intervalTime, std::move(addAct), std::move(effectAct), std::move(endAct)),
      _roleAiBase(roleAiBase.weak_from_this()),
      _startSpeedY(VerticalSpeed(&roleAiBase)) {}

// The temporary from lock() lives until the full expression ends, so the raw pointer stays valid
// during the call.
bool CheckOnGroundBuff::IsEnd() {
    // A role without a body reads as resting: the watch ends and its landing work runs.
    const float speed = VerticalSpeed(_roleAiBase.lock().get());
    // Launched at 8, the watch goes on at 3 or -5 and ends at -8 or faster. The rest test catches
    // a body that lands higher up and never regains that speed.
    return speed <= -_startSpeedY || std::fabs(speed) < RestSpeed;
}

HitBack::HitBack(RoleAiBase& roleAiBase, engine::Vec3 dir, float moveSpeed, float intervalTime,
                 float duration, Act addAct, Act effectAct, Act endAct)
    : IntervalTimeBuff(intervalTime, duration, std::move(addAct), std::move(effectAct), std::move(endAct)),
      _roleAiBase(roleAiBase.weak_from_this()),
      _dir(dir),
      _moveSpeed(moveSpeed) {}

void HitBack::OnBuffEffect() {
    IntervalTimeBuff::OnBuffEffect();
    auto role = _roleAiBase.lock();
    if (!role || !role->RoleMove) return;
    // With a unit direction, speed 6, pace 0.5 and a frame of 0.02 s, one effect moves the role
    // 0.06 units.
    role->RoleMove->MovePos(_dir * (_moveSpeed * role->GetAiScale() * engine::Time::DeltaTime()));
}

JumpBuff::JumpBuff(RoleAiBase& roleAiBase, engine::Vec3 startSpeed, float yASpeed, float intervalTime,
                   Act addAct, Act effectAct, Act endAct)
    : IntervalBuff(intervalTime, std::move(addAct), std::move(effectAct), std::move(endAct)),
      _roleAiBase(roleAiBase.weak_from_this()),
      _startSpeed(startSpeed),
      _yASpeed(yASpeed),
      _nowSpeed(startSpeed) {}

void JumpBuff::OnBuffEffect() {
    IntervalBuff::OnBuffEffect();
    auto role = _roleAiBase.lock();
    const float pace = role ? role->GetAiScale() : 1.0f;
    const float step = engine::Time::DeltaTime() * pace;
    // The body follows the falling velocity, so the jump rises, tops out and comes down.
    if (role && role->Transform) role->Transform->SetPosition(role->Transform->Position() + _nowSpeed * step);
    // Only the vertical part changes, and only after the move, so the first effect uses the full
    // launch speed. With a rise of 5, a fall of 10 and steps of 0.1, the vertical speed goes 5, 4,
    // 3 and so on, reaching 0 after five effects and -5 after ten.
    _nowSpeed = engine::Vec3(_startSpeed.x, _nowSpeed.y - _yASpeed * step, _startSpeed.z);
    if (_nowSpeed.y <= 0) _isStartDown = true;
}

bool JumpBuff::IsEnd() {
    // The flag matters for a launch with no upward speed: the comparison would hold at once, and
    // the jump would be over before its first effect.
    return _isStartDown && _nowSpeed.y <= -_startSpeed.y;
}

JumpTimeBuff::JumpTimeBuff(RoleAiBase& roleAiBase, engine::Vec3 startSpeed, float yASpeed, float duration,
                           float intervalTime, Act addAct, Act effectAct, Act endAct)
    : JumpBuff(roleAiBase, startSpeed, yASpeed, intervalTime, std::move(addAct), std::move(effectAct),
               std::move(endAct)),
      TimeLeft(duration) {}

// The time runs down here because JumpBuff knows only the period. IsEnd looks at the time alone,
// so the jump may stop in mid-rise or go on past its launch speed.
void JumpTimeBuff::UpdateBuff(float tickTime) {
    if (Gather(tickTime)) OnBuffEffect();
    _duration -= tickTime;
}

MonsterDieDownBuff::MonsterDieDownBuff(float intervalTime, float duration,
                                       const std::shared_ptr<RoleAiBase>& monsterAi)
    : IntervalTimeBuff(intervalTime, duration, nullptr, nullptr, nullptr), _monsterAi(monsterAi) {}

void MonsterDieDownBuff::OnBuffEffect() {
    IntervalTimeBuff::OnBuffEffect();
    auto monster = _monsterAi.lock();
    if (!monster || !monster->Transform) return;
    const float sink = engine::Time::DeltaTime() * monster->GetAiScale() * SinkSpeed;
    monster->Transform->SetPosition(monster->Transform->Position() - engine::Vec3(0, sink, 0));
}

// The sinking time running out is what sends the monster to Recycle, so the base end comes first
// and the recycling last.
void MonsterDieDownBuff::OnBuffEnd(bool isEndAct) {
    IntervalTimeBuff::OnBuffEnd(isEndAct);
    auto monster = _monsterAi.lock();
    if (!monster) return;
    // Recycling empties the monster's list before it ends the buffs in it: a buff no longer listed is
    // being ended by that very recycling, and a second one would park the model twice.
    const bool listed = monster->BuffFactory && monster->BuffFactory->GetBuff<BuffBase>(BuffId) != nullptr;
    if (listed) monster->Recycle();
}

}  // namespace game
