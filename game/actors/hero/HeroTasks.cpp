/*
 * Supplies the leaves of the hero's behaviour tree: conditions that read the hero's state and
 * actions that steer it. Each task takes the hero from the tree's shared variable, and the walking
 * action keeps a weak reference from its start for later updates and the abort. The actions keep
 * answering Running, so it is the tree that moves on from them, not the tasks that finish. Level
 * and skill questions go through the HeroAi::Flow hooks, which are tested before each call because
 * they may be empty.
 */
#include "game/actors/hero/HeroTasks.h"

#include "engine/behavior/BehaviorTree.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Transform.h"
#include "game/actors/ControlState.h"
#include "game/actors/RoleMove.h"
#include "game/actors/hero/HeroAi.h"
#include "game/actors/hero/HeroAnimatorBase.h"
#include "game/actors/hero/HeroAnimatorEvent.h"
#include "game/actors/hero/HeroMonoBase.h"
#include "game/battle/BattleMapServices.h"
#include "game/battle/MapAI.h"
#include "game/combat/input/InputServices.h"
#include "game/frame/Define.h"

namespace game {
namespace {

using engine::TaskStatus;

TaskStatus Answer(bool success) {
    return success ? TaskStatus::Success : TaskStatus::Failure;
}

/// The walking level switch: levels follow each other through the doors.
constexpr int WalkingSwitch = 1;

// The origin stands in when there is no next map.
engine::Vec3 NextTileCentre() {
    const std::shared_ptr<MapAI>& next = BattleMapServices::Instance().NextMap;
    return next ? next->CenterPos : engine::Vec3(0);
}

}  // namespace

std::shared_ptr<HeroAi> HeroAiActionBase::Hero() const {
    return ShardAi.GetValue<HeroAi>();
}

std::shared_ptr<HeroAi> HeroAiConditionalBase::Hero() const {
    return ShardAi.GetValue<HeroAi>();
}

void HAttackAct::OnStart() {
    std::shared_ptr<HeroAi> hero = Hero();
    _heroAi = hero;
    if (!hero) return;
    auto& queued = hero->CanUseHeroSkills;
    if (!queued.empty() && queued.front()) {
        // The skill is made current first, because the reach asked for below is that of the
        // current skill.
        if (HeroAi::Flow.SetCurrentSkill) HeroAi::Flow.SetCurrentSkill(queued.front());
        std::shared_ptr<RoleAiBase> target = hero->Target();
        const engine::Vec3 dir = target ? target->Position() - hero->Position() : hero->Forward();
        const float reach = HeroAi::Flow.CurrentSkillReach ? HeroAi::Flow.CurrentSkillReach() : 0;
        // The input strength is the target's distance as a share of the reach: a target 3 away
        // with a reach of 6 gives 0.5. A reach of zero or less gives 0 and avoids the division.
        InputServices::Instance().ForceSkillInput(dir, reach > 0 ? glm::length(dir) / reach : 0);
        hero->UseSkill();
        // Drops the whole queue, not just the skill that was cast, so the tree has to queue again
        // before the next cast.
        queued.clear();
        return;
    }
    hero->PlayAttack();
}

void HeroDieAct::OnStart() {
    if (std::shared_ptr<RoleAiBase> role = Role()) role->Die();
}

void HMoveToNextMapAct::OnStart() {
    std::shared_ptr<HeroAi> hero = Hero();
    _heroAi = hero;
    if (!hero) return;
    if (hero->AiAnimator) hero->AiAnimator->PlayMove();
    if (hero->RoleMove) hero->RoleMove->SetTargetPos(NextTileCentre());
}

// Renews the destination on every update, so a change of the next map is followed, and restarts
// the move clip if something else has replaced it.
TaskStatus HMoveToNextMapAct::OnUpdate() {
    std::shared_ptr<HeroAi> hero = _heroAi.lock();
    if (!hero) return TaskStatus::Running;
    if (hero->AiAnimator && !hero->AiAnimator->IsInMove()) hero->AiAnimator->PlayMove();
    if (hero->RoleMove) hero->RoleMove->SetTargetPos(NextTileCentre());
    return TaskStatus::Running;
}

// The walk has no end of its own, so the path and the move clip are both stopped here when a
// condition breaks it off.
void HMoveToNextMapAct::OnConditionalAbort() {
    std::shared_ptr<HeroAi> hero = _heroAi.lock();
    if (!hero) return;
    if (hero->RoleMove) hero->RoleMove->ClearPath();
    if (hero->AiAnimator) hero->AiAnimator->StopMove();
}

TaskStatus HIsAutoAttackCon::OnUpdate() {
    std::shared_ptr<HeroAi> hero = Hero();
    // CheckFindTarget may pick a new target as a side effect, so the target is read only after it.
    if (!hero || !hero->CheckFindTarget()) return TaskStatus::Failure;
    std::shared_ptr<RoleAiBase> target = hero->Target();
    return Answer(target && hero->CheckDis(*target, hero->GetStopDis()));
}

TaskStatus HIsInSkillCon::OnUpdate() {
    std::shared_ptr<HeroAi> hero = Hero();
    auto animator = hero ? hero->Animator() : nullptr;
    return Answer(animator && animator->IsInSkill());
}

// A roll counts as input even in Auto mode, which keeps the tree in this branch until the roll is
// over.
TaskStatus HIsInputCon::OnUpdate() {
    std::shared_ptr<HeroAi> hero = Hero();
    return Answer(hero && (hero->CurControlState == HeroControlState::Input ||
                           (hero->ControlState && hero->ControlState->InInRoll())));
}

TaskStatus HIsMoveToNextMapCon::OnUpdate() {
    // Without the hook the level counts as not complete, and the condition fails.
    const bool complete = HeroAi::Flow.IsLevelComplete && HeroAi::Flow.IsLevelComplete();
    return Answer(complete && Define::SwitchLevelType == WalkingSwitch);
}

void RegisterHeroClasses() {
    // Repeated calls do nothing, so each name is registered once per run.
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::ClassRegistry::AddComponent<HeroMonoBase>("HeroMonoBase");
    engine::ClassRegistry::AddComponent<HeroAnimatorEvent>("HeroAnimatorEvent");
    engine::TaskRegistry::Add<HAttackAct>("HAttackAct");
    engine::TaskRegistry::Add<HeroDieAct>("HeroDieAct");
    engine::TaskRegistry::Add<HMoveToNextMapAct>("HMoveToNextMapAct");
    engine::TaskRegistry::Add<HIsAutoAttackCon>("HIsAutoAttackCon");
    engine::TaskRegistry::Add<HIsInSkillCon>("HIsInSkillCon");
    engine::TaskRegistry::Add<HIsInputCon>("HIsInputCon");
    engine::TaskRegistry::Add<HIsMoveToNextMapCon>("HIsMoveToNextMapCon");
}

}  // namespace game
