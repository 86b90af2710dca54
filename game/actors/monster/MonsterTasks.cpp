/*
 * Gives the monsters' behaviour trees their actions and conditions. Each task reads its monster
 * from the tree variable bound in OnAwake, and does so anew on each call, since it may be null.
 * Conditions answer Success or Failure at once, while the walking and waiting actions keep
 * answering Running and never finish by themselves. Turning towards the target is shared:
 * MWaitAttackAct calls MTurnToTargetAct::Turn as well. RegisterMonsterClasses makes the classes
 * known to the engine by name.
 */
#include "game/actors/monster/MonsterTasks.h"

#include <algorithm>
#include <cmath>

#include "engine/behavior/BehaviorTree.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "game/actors/RoleAiAnimatorBase.h"
#include "game/actors/RoleMove.h"
#include "game/actors/monster/MonsterAi.h"
#include "game/actors/monster/MonsterAnimatorEvent.h"
#include "game/actors/monster/MonsterMonoBase.h"
#include "game/config/AttackTables.h"
#include "game/config/RoleTables.h"
#include "game/frame/RandomHelper.h"

namespace game {

using engine::TaskStatus;

namespace {
constexpr const char* AiVariable = "AI";

TaskStatus Answer(bool success) {
    return success ? TaskStatus::Success : TaskStatus::Failure;
}

/// Seconds from a draw of whole fifths in [lower, upper).
float Fifths(int lower, int upper) {
    return RandomHelper::RandomNumber(lower, upper) * MIdleWalkAct::TimeStep;
}

void StopWalking(MonsterAi& monster) {
    if (monster.AiAnimator) monster.AiAnimator->StopMove();
    if (monster.RoleMove) monster.RoleMove->ClearPath();
}
}  // namespace

void MonsterAiActionBase::OnAwake() {
    ShardAi.Bind(Tree().Variables(), AiVariable);
}
std::shared_ptr<MonsterAi> MonsterAiActionBase::Monster() const {
    return ShardAi.GetValue<MonsterAi>();
}
void MonsterAiConditionalBase::OnAwake() {
    ShardAi.Bind(Tree().Variables(), AiVariable);
}
std::shared_ptr<MonsterAi> MonsterAiConditionalBase::Monster() const {
    return ShardAi.GetValue<MonsterAi>();
}

// Walking about ------------------------------------------------------------------------------------------

void MAttackCDMoveAct::OnStart() {
    std::shared_ptr<MonsterAi> monster = Monster();
    if (!monster || monster->Config() == nullptr) return;
    _moveType = monster->Config()->MoveType;
    _startPos = monster->Position();
    const std::vector<engine::Vec3> corners = engine::NavMesh::Get().Triangles();
    // Past this check the upper bound size() - 3 is at least 1; with three corners it would be 0.
    // With too few corners no walk starts.
    if (corners.size() < 4) return;
    const engine::Vec3 goal =
        corners[static_cast<size_t>(engine::Random::Engine().Range(0, static_cast<int>(corners.size()) - 3))];
    _isStartMove = true;
    if (monster->RoleMove) monster->RoleMove->SetTargetPos(goal);
    if (monster->AiAnimator) monster->AiAnimator->PlayMove();
}

TaskStatus MAttackCDMoveAct::OnUpdate() {
    std::shared_ptr<MonsterAi> monster = Monster();
    if (!monster) return TaskStatus::Running;
    const float waitDis = monster->Config() != nullptr ? monster->Config()->AttackWaitDis : 0;
    // Measured from where the walk began, so AttackWaitDis caps it however far the goal is: at 3,
    // a goal 20 units away is given up once the monster is more than 3 units out.
    const bool far = _isStartMove && glm::length(monster->Position() - _startPos) > waitDis;
    if (far || (monster->RoleMove && monster->RoleMove->IsArrived())) {
        StopWalking(*monster);
        _isStartMove = false;
    }
    return TaskStatus::Running;
}

void MAttackCDMoveAct::OnConditionalAbort() {
    // OnUpdate never ends the task, so an abort can come in mid-walk and the path has to be
    // dropped here.
    if (std::shared_ptr<MonsterAi> monster = Monster()) StopWalking(*monster);
}

void MIdleWalkAct::OnStart() {
    std::shared_ptr<MonsterAi> monster = Monster();
    if (!monster) return;
    if (monster->AiAnimator) monster->AiAnimator->PlayIdle();
    _startPos = monster->Position();
    _aunterDis = monster->Config() != nullptr ? monster->Config()->SaunterDis : 0;
    // Draws of 10 to 49 steps make 2 to 9.8 seconds before the first change.
    _nextTime = engine::Time::Now() + Fifths(10, 50);
}

TaskStatus MIdleWalkAct::OnUpdate() {
    std::shared_ptr<MonsterAi> monster = Monster();
    if (!monster) return TaskStatus::Running;
    const double now = engine::Time::Now();
    if (now < _nextTime) {
        // State 1 is walking, 0 standing. A monster that arrives early stands out the rest of the
        // period.
        if (_state == 1 && monster->RoleMove && monster->RoleMove->IsArrived()) {
            if (monster->AiAnimator) monster->AiAnimator->StopMove();
            _state = 0;
        }
        return TaskStatus::Running;
    }
    // The new period, 5 to 9 steps or 1 to 1.8 seconds, holds for a walk and a rest alike, so a
    // walk that has not arrived by then is cut short.
    _nextTime = now + Fifths(5, 10);
    if (_state == 1) {
        _state = 0;
        if (monster->RoleMove) monster->RoleMove->ClearPath();
        if (monster->AiAnimator) {
            monster->AiAnimator->StopMove();
            monster->AiAnimator->PlayIdle();
        }
    } else {
        const engine::Vec2 point = engine::Random::Engine().InsideUnitCircle() * _aunterDis;
        // The circle's y becomes world z. With a radius of 4, a point of (0.5, -0.5) gives a goal
        // 2 units along x and -2 along z from the start, not from where the monster stands now.
        if (monster->RoleMove) monster->RoleMove->SetTargetPos(_startPos + engine::Vec3(point.x, 0, point.y));
        _state = 1;
        if (monster->AiAnimator) monster->AiAnimator->PlayMove();
    }
    return TaskStatus::Running;
}

void MIdleWalkAct::OnConditionalAbort() {
    if (std::shared_ptr<MonsterAi> monster = Monster()) StopWalking(*monster);
}

// Facing the target --------------------------------------------------------------------------------------

bool MTurnToTargetAct::Turn(MonsterAi& monster) {
    const std::shared_ptr<AttackBase>& attack = monster.CurAttack();
    // True means there is nothing left to turn: the attack forbids it with -1, the target or
    // transform is missing, or the monster already faces the target.
    if (attack && attack->AttackConfig.IsLockDirection == -1) return true;
    std::shared_ptr<RoleAiBase> target = monster.Target();
    if (!target || !monster.Transform) return true;
    const engine::Vec3 toTarget = target->Position() - monster.Position();
    const engine::Vec3 forward = monster.Forward();
    const float lengths = glm::length(toTarget) * glm::length(forward);
    // Zero when both stand on the same spot, which gives no direction and would divide by zero
    // below.
    if (lengths <= 0) return true;
    // Rounding can push the cosine slightly past 1, where acos gives NaN, hence the clamp.
    const float angle =
        glm::degrees(std::acos(std::clamp(glm::dot(forward, toTarget) / lengths, -1.0f, 1.0f)));
    if (angle <= FacingTolerance) return true;
    const int turnType = attack ? attack->AttackConfig.IsLockDirection : 0;
    engine::Vec3 facing = toTarget;
    // Kind 0, also used with no attack chosen, snaps round in one step. Others blend: turn speed 5
    // at 0.02 seconds and scale 1 covers 0.1 of the way, and the cap of 1 stops a long frame from
    // overshooting.
    if (turnType != 0) {
        const float blend =
            std::min(1.0f, monster.GetTurnSpeed() * engine::Time::DeltaTime() * monster.GetAiScale());
        facing = engine::Lerp(forward, toTarget, blend);
    }
    // Opposite directions can cancel out in the blend, and normalising a zero vector would give
    // NaN.
    if (glm::dot(facing, facing) > 0)
        monster.Transform->SetRotation(engine::LookRotation(glm::normalize(facing)));
    // Even after a snap the answer is false; a later call measures the angle and reports success.
    return false;
}

TaskStatus MTurnToTargetAct::OnUpdate() {
    std::shared_ptr<MonsterAi> monster = Monster();
    if (!monster) return TaskStatus::Failure;
    return Turn(*monster) ? TaskStatus::Success : TaskStatus::Running;
}

TaskStatus MWaitAttackAct::OnUpdate() {
    if (std::shared_ptr<MonsterAi> monster = Monster()) MTurnToTargetAct::Turn(*monster);
    return TaskStatus::Running;
}

// Conditions ---------------------------------------------------------------------------------------------

TaskStatus MIsCanAttackCon::OnUpdate() {
    std::shared_ptr<MonsterAi> monster = Monster();
    if (!monster) return TaskStatus::Failure;
    if (monster->AiAnimator && monster->AiAnimator->IsInAttack()) return TaskStatus::Failure;
    const std::shared_ptr<AttackBase>& attack = monster->CurAttack();
    // The pause must have run out, the attack be ready and nothing forbid attacking; without its
    // MonsterMonoBase a monster fails here.
    return Answer(monster->MonsterMonoBase != nullptr && monster->MonsterMonoBase->AttackWaitTime <= 0 &&
                  attack && attack->IsCanStart() && !monster->IsDoNotAttack());
}

TaskStatus MIsCloseToTargetCon::OnUpdate() {
    std::shared_ptr<MonsterAi> monster = Monster();
    if (!monster) return TaskStatus::Failure;
    const std::shared_ptr<AttackBase>& attack = monster->CurAttack();
    std::shared_ptr<RoleAiBase> target = monster->Target();
    if (!attack || !target) return TaskStatus::Failure;
    const bool inReach = monster->CheckDis(*target, monster->GetStopDis());
    // UseCon sorts the attacks: 0 needs reach, 3 needs reach and flight. An attack with 1 fails
    // here and is taken up by MIsFarAttackCon, which checks no distance.
    if (attack->AttackConfig.UseCon == 0 && inReach) {
        if (monster->AiAnimator && monster->AiAnimator->IsInMove()) monster->AiAnimator->StopMove();
        return TaskStatus::Success;
    }
    return Answer(attack->AttackConfig.UseCon == 3 && monster->IsFly && inReach);
}

TaskStatus MIsFarAttackCon::OnUpdate() {
    std::shared_ptr<MonsterAi> monster = Monster();
    return Answer(monster && monster->CurAttack() && monster->CurAttack()->AttackConfig.UseCon == 1);
}

TaskStatus MIsHaveAttackCon::OnUpdate() {
    std::shared_ptr<MonsterAi> monster = Monster();
    if (!monster) return TaskStatus::Failure;
    // A condition with a side effect: CheckAttack runs first, and the answer rests on the attack
    // that is current afterwards.
    monster->CheckAttack();
    return Answer(monster->CurAttack() != nullptr);
}

TaskStatus MIsMoveWhenCDCon::OnUpdate() {
    std::shared_ptr<MonsterAi> monster = Monster();
    return Answer(monster && monster->Config() != nullptr && monster->Config()->MoveType == 0);
}

void RegisterMonsterClasses() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::ClassRegistry::AddComponent<MonsterMonoBase>("MonsterMonoBase");
    // This string has to match MonsterRelayClass, the name animators use in content.
    engine::ClassRegistry::AddComponent<MonsterAnimatorEvent>("MonsterAnimatorEvent");
    engine::TaskRegistry::Add<MAttackCDMoveAct>("MAttackCDMoveAct");
    engine::TaskRegistry::Add<MIdleWalkAct>("MIdleWalkAct");
    engine::TaskRegistry::Add<MTurnToTargetAct>("MTurnToTargetAct");
    engine::TaskRegistry::Add<MWaitAttackAct>("MWaitAttackAct");
    engine::TaskRegistry::Add<MIsCanAttackCon>("MIsCanAttackCon");
    engine::TaskRegistry::Add<MIsCloseToTargetCon>("MIsCloseToTargetCon");
    engine::TaskRegistry::Add<MIsFarAttackCon>("MIsFarAttackCon");
    engine::TaskRegistry::Add<MIsHaveAttackCon>("MIsHaveAttackCon");
    engine::TaskRegistry::Add<MIsMoveWhenCDCon>("MIsMoveWhenCDCon");
}

}  // namespace game
