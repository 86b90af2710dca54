/*
 * Implements the tasks that behaviour trees run on a role, and the shared variable through which
 * they reach it. OnAwake binds that variable once; after that each task asks for the role anew
 * when it runs and copes with there being none. Actions mostly stay Running and leave it to the
 * tree to end them, while conditions turn a state of the role or battle into a status. The hero's
 * skill choice is the one condition that also changes its role: it resets the skill interval and
 * rewrites the list of usable skills.
 */
#include "game/actors/tree/RoleTasks.h"

#include <algorithm>
#include <cmath>

#include "engine/behavior/BehaviorTree.h"
#include "engine/core/ClassRegistry.h"
#include "game/actors/AiBase.h"
#include "game/actors/ControlState.h"
#include "game/actors/RoleAiAnimatorBase.h"
#include "game/actors/RoleAiBase.h"
#include "game/actors/RoleAnimatorEvent.h"
#include "game/actors/RoleMove.h"
#include "game/battle/BattleServices.h"
#include "game/battle/HeroSkillServices.h"
#include "game/combat/HeroSkill.h"
#include "game/config/SkillTables.h"
#include "game/frame/RandomHelper.h"

namespace game {
namespace {

using engine::TaskStatus;

/// The tree variable every role tree declares for its role.
constexpr const char* AiVariable = "AI";

// Empty until SetFellowCounter is called; the skill choice tests for that and then counts one
// monster.
FellowCounter& Fellows() {
    static FellowCounter counter;
    return counter;
}

bool InHit(const RoleAiBase& role) {
    return role.AiAnimator && role.AiAnimator->IsInHit();
}

bool LoseControl(const RoleAiBase& role) {
    return role.ControlState && role.ControlState->IsLoseControl();
}

TaskStatus Answer(bool success) {
    return success ? TaskStatus::Success : TaskStatus::Failure;
}

}  // namespace

// The shared variable ----------------------------------------------------------------------------------

ShardRoleAi ShardRoleAi::From(const std::shared_ptr<RoleAiBase>& role) {
    ShardRoleAi variable;
    variable.Hold(role);
    return variable;
}

// The kept casts belong to the role seen before, so they are dropped whenever the source changes,
// here and in Bind.
void ShardRoleAi::Hold(const std::shared_ptr<RoleAiBase>& role) {
    _own = role;
    _isOwn = true;
    Forget();
}

void ShardRoleAi::Bind(const engine::SharedVariables& variables, const char* name) {
    _shared = variables.Share<engine::ObjectRef>(name);
    _isOwn = false;
    Forget();
}

void ShardRoleAi::Forget() {
    _seen = nullptr;
    _seenType = nullptr;
    _seenRole = nullptr;
    _typedKind = nullptr;
    _typed = nullptr;
}

// Returns an owning pointer, so the role stays alive while the caller works with it, although the
// variable itself holds it weakly.
std::shared_ptr<RoleAiBase> ShardRoleAi::Role() const {
    if (_isOwn) {
        // A role of its own is always the same one, alive or gone.
        std::shared_ptr<RoleAiBase> role = _own.lock();
        if (role) _seenRole = role.get();
        return role;
    }
    std::shared_ptr<engine::SharedObject> held = _shared.As<engine::SharedObject>();
    if (!held) return nullptr;
    const std::type_info* type = &typeid(*held);
    // Address and type are both compared because a new object of another class may sit where a
    // freed one was. On a mismatch the cast is made again, and the cache is updated only after it
    // succeeded.
    if (held.get() != _seen || type != _seenType) {
        auto* role = dynamic_cast<RoleAiBase*>(held.get());
        if (role == nullptr)
            throw engine::VariableError("variable " + _shared.Name() + " holds an object of another type");
        _seen = held.get();
        _seenType = type;
        _seenRole = role;
        // The typed cast in GetValue was made for the previous object and must be redone.
        _typedKind = nullptr;
    }
    // Shares ownership with the held object but points at its RoleAiBase part. The two addresses
    // may differ with several bases, so the kept cast result is used rather than the raw pointer.
    return std::shared_ptr<RoleAiBase>(std::move(held), _seenRole);
}

void SetFellowCounter(FellowCounter counter) {
    Fellows() = std::move(counter);
}

void RoleAiActionBase::OnAwake() {
    ShardAi.Bind(Tree().Variables(), AiVariable);
}

void RoleAiConditionalBase::OnAwake() {
    ShardAi.Bind(Tree().Variables(), AiVariable);
}

// Actions ----------------------------------------------------------------------------------------------

void RAttackAct::OnStart() {
    if (auto role = Role()) role->PlayAttack();
}

// Never finishes by itself: the attack was started once in OnStart, and a later result here would
// let the tree start it again.
TaskStatus RAttackAct::OnUpdate() {
    return TaskStatus::Running;
}

void RDieAct::OnStart() {
    if (auto role = Role()) role->Die();
}

TaskStatus RDieAct::OnUpdate() {
    if (auto role = Role()) role->DieAct();
    return TaskStatus::Running;
}

void RNavMoveAct::OnStart() {
    auto role = Role();
    if (!role) return;
    // The speed is handed over only when the chase starts; OnUpdate does not refresh it.
    if (role->RoleMove) role->RoleMove->SetMoveSpeed(role->GetMoveSpeed());
    // Remembered so that other roles skip the monster cast on every tick.
    _isMonster = dynamic_cast<TreeMonster*>(role.get()) != nullptr;
}

TaskStatus RNavMoveAct::OnUpdate() {
    auto role = Role();
    if (!role) return TaskStatus::Failure;
    // The order matters: a role that may not move fails the task, one that is attacking or
    // recovering waits without a new destination, and only then may a moving attack or the walk
    // begin.
    if (role->ControlState && role->ControlState->InNoMove()) return TaskStatus::Failure;
    if (role->AiAnimator && (role->AiAnimator->IsInAttack() || role->AiAnimator->IsInAttackEnd()))
        return TaskStatus::Running;
    if (_isMonster) {
        if (auto* monster = dynamic_cast<TreeMonster*>(role.get()); monster && monster->StartMovingAttack())
            return TaskStatus::Running;
    }
    // Played only when not already moving, so the walk is not requested again every tick.
    if (role->AiAnimator && !role->AiAnimator->IsInMove()) role->AiAnimator->PlayMove();
    std::shared_ptr<RoleAiBase> target = role->Target();
    // The destination follows the target each tick. Without a target the task keeps running and
    // sets no new one.
    if (target && role->RoleMove) role->RoleMove->SetTargetPos(target->Position());
    return TaskStatus::Running;
}

// An aborted chase would otherwise leave its path and walk animation behind for the next task.
void RNavMoveAct::OnConditionalAbort() {
    auto role = Role();
    if (!role) return;
    if (role->RoleMove) role->RoleMove->ClearPath();
    if (role->AiAnimator) role->AiAnimator->StopMove();
}

TaskStatus RTurn2TargetAct::OnUpdate() {
    auto role = Role();
    if (!role) return TaskStatus::Failure;
    auto* hero = dynamic_cast<TreeHero*>(role.get());
    auto* monster = dynamic_cast<TreeMonster*>(role.get());
    // A pending skill or a locked facing counts as success without turning, so the tree can go on
    // to act.
    if ((hero && hero->AutoSkillPending()) || role->IsLockDirection ||
        (monster && monster->IsAttackDirectionLocked()))
        return TaskStatus::Success;
    std::shared_ptr<RoleAiBase> target = role->Target();
    if (!target) return TaskStatus::Failure;
    const engine::Vec3 toTarget = target->Position() - role->Position();
    const engine::Vec3 forward = role->Forward();
    const double lengths = static_cast<double>(glm::length(toTarget)) * glm::length(forward);
    // Rounding can push the quotient just past 1, where acos gives NaN, hence the clamp. A zero
    // length, as when both stand on one spot, counts as facing. For example, forward (0,0,1) and
    // an offset of (1,0,1) give 1/1.414 = 0.707, or 45 degrees, so the role turns; an offset of
    // (0.2,0,1) gives about 11.3 degrees and succeeds.
    const double cosine =
        lengths > 0 ? std::clamp(static_cast<double>(glm::dot(forward, toTarget)) / lengths, -1.0, 1.0) : 1.0;
    _angle = static_cast<float>(glm::degrees(std::acos(cosine)));
    if (_angle <= FacingTolerance + AngleSlack) return TaskStatus::Success;
    // The angle is still measured during recovery, but the role is not turned until that ends.
    if (role->AiAnimator && role->AiAnimator->IsInAttackEnd()) return TaskStatus::Running;
    role->TurnToTargetNow();
    // Running even after the turn; the next tick measures the new facing and decides.
    return TaskStatus::Running;
}

// Conditions -------------------------------------------------------------------------------------------

TaskStatus RIsActiveCon::OnUpdate() {
    auto role = Role();
    // Succeeds for an inactive role, the reverse of what the name suggests, and also when there is
    // no role at all.
    return Answer(!role || !role->IsActive());
}

TaskStatus RIsAttackEndCon::OnUpdate() {
    auto role = Role();
    const bool ending = role && role->AiAnimator && role->AiAnimator->IsInAttackEnd();
    // Never Success: the branch is held while recovery lasts and fails afterwards.
    return ending ? TaskStatus::Running : TaskStatus::Failure;
}

TaskStatus RIsBeAttackCon::OnUpdate() {
    auto role = Role();
    return Answer(role && (InHit(*role) || LoseControl(*role)));
}

TaskStatus RIsCanMoveCon::OnUpdate() {
    auto role = Role();
    // A role without an animator cannot flinch and so passes; a missing role fails.
    return Answer(role && !InHit(*role));
}

TaskStatus RIsDieCon::OnUpdate() {
    auto role = Role();
    return Answer(role && role->HP.CurrentVal <= 0);
}

TaskStatus RIsHardControlCon::OnUpdate() {
    auto role = Role();
    return Answer(role && (LoseControl(*role) || InHit(*role)));
}

TaskStatus RIsInAttackCon::OnUpdate() {
    auto role = Role();
    // Also succeeds for a role without an animator, but fails without a role.
    return Answer(role && !(role->AiAnimator && role->AiAnimator->IsInAttack()));
}

TaskStatus RIsStartFightCon::OnUpdate() {
    const BattleServices& battle = BattleServices::Instance();
    // Asks the battle alone, so the answer is the same for every role.
    return Answer(!battle.IsInIdle() && !battle.IsInFight);
}

TaskStatus RIsTargetActiveCon::OnUpdate() {
    auto role = Role();
    return Answer(role && role->CheckFindTarget());
}

// The hero's automatic skill choice ---------------------------------------------------------------------

void RIsCloseToTargetCon::OnStart() {
    _hero = Role();
}

// Narrows `usable` in place to the skill levels that suit the target. Ranks other than General
// allow levels 1 to 3 with no roll, 1 or 2 fellows allow levels 1 and 2, and larger crowds allow 2
// and 3. Only crowds of up to 4 must pass a roll first.
std::shared_ptr<HeroSkill> RIsCloseToTargetCon::ChooseSkill(MonsterType rank, int fellows,
                                                            std::vector<std::shared_ptr<HeroSkill>>& usable,
                                                            const std::function<int(int, int)>& roll) {
    std::vector<int> levels;
    bool use = true;
    if (rank != MonsterType::General) {
        levels = {1, 2, 3};
    } else if (fellows <= SmallCrowd) {
        levels = {1, 2};
        // The roll gives 0 to 99, so a probability of 30 passes on 0 to 29, which is 30 times in
        // 100.
        use = roll(0, RollRange) < HeroSkillServices::Instance().TowMonsterUseSkillProbability;
    } else if (fellows <= Crowd) {
        levels = {2, 3};
        use = roll(0, RollRange) < HeroSkillServices::Instance().FourMonsterUseSkillProbability;
    } else {
        levels = {2, 3};
    }
    if (!use) return nullptr;
    std::erase_if(usable, [&](const std::shared_ptr<HeroSkill>& skill) {
        // A null skill or one without a row gets level 0, which is in no list, so it is removed.
        const HeroSkillConfig* config = skill ? skill->HeroSkillConfig() : nullptr;
        const int level = config != nullptr ? config->SkillLevel : 0;
        return std::find(levels.begin(), levels.end(), level) == levels.end();
    });
    if (usable.empty()) return nullptr;
    if (usable.size() == 1) return usable.front();
    // The upper bound is excluded: three skills draw an index from 0 to 2.
    return usable[static_cast<size_t>(roll(0, static_cast<int>(usable.size())))];
}

TaskStatus RIsCloseToTargetCon::OnUpdate() {
    std::shared_ptr<RoleAiBase> role = _hero.lock();
    if (!role) role = Role();
    auto* hero = dynamic_cast<TreeHero*>(role.get());
    if (!hero) return TaskStatus::Failure;
    std::shared_ptr<RoleAiBase> target = role->Target();
    auto& usable = hero->UsableSkills();
    // A new choice waits until the interval has run out and no earlier skill is pending. The
    // interval restarts before the choice, so a failed roll also waits a full interval.
    if (hero->SkillIntervalTimer() < 0 && !hero->AutoSkillPending()) {
        hero->ResetSkillInterval();
        hero->CheckCanUseSkill();
        if (!usable.empty()) {
            // Skills are chosen for a monster target; any other target gets none.
            auto* monster = dynamic_cast<TreeMonster*>(target.get());
            std::shared_ptr<HeroSkill> chosen;
            if (monster != nullptr) {
                const int fellows = Fellows() ? Fellows()(*target) : 1;
                chosen = ChooseSkill(monster->Rank(), fellows, usable, RandomHelper::RandomNumber);
            }
            // Afterwards the list holds just the chosen skill or nothing, and the test below
            // relies on that.
            usable.clear();
            if (chosen) {
                usable.push_back(std::move(chosen));
                return TaskStatus::Success;
            }
        }
        hero->SetAutoSkillPending(false);
    }
    // A skill left from an earlier tick keeps succeeding until the list is emptied.
    if (!usable.empty()) return TaskStatus::Success;
    hero->SetAutoSkillPending(false);
    // With no skill to use, plain reach decides: an attack distance of 3 and a size of 0.5 ask
    // CheckDis for 2.5.
    return Answer(target && role->CheckDis(*target, role->GetAttackDis() - role->Size));
}

// Registration -----------------------------------------------------------------------------------------

void RegisterRoleClasses() {
    static bool registered = false;
    if (registered) return;
    // Set before the first Add, so a repeated call registers nothing twice.
    registered = true;
    engine::ClassRegistry::AddComponent<AiMonoBase>("AiMonoBase");
    engine::ClassRegistry::AddComponent<RoleMoveData>("RoleMoveData");
    engine::ClassRegistry::AddComponent<RoleAnimatorEvent>("RoleAnimatorEvent");
    engine::TaskRegistry::Add<RAttackAct>("RAttackAct");
    engine::TaskRegistry::Add<RDieAct>("RDieAct");
    engine::TaskRegistry::Add<RNavMoveAct>("RNavMoveAct");
    engine::TaskRegistry::Add<RTurn2TargetAct>("RTurn2TargetAct");
    engine::TaskRegistry::Add<RIsActiveCon>("RIsActiveCon");
    engine::TaskRegistry::Add<RIsAttackEndCon>("RIsAttackEndCon");
    engine::TaskRegistry::Add<RIsBeAttackCon>("RIsBeAttackCon");
    engine::TaskRegistry::Add<RIsCanMoveCon>("RIsCanMoveCon");
    engine::TaskRegistry::Add<RIsCloseToTargetCon>("RIsCloseToTargetCon");
    engine::TaskRegistry::Add<RIsDieCon>("RIsDieCon");
    engine::TaskRegistry::Add<RIsHardControlCon>("RIsHardControlCon");
    engine::TaskRegistry::Add<RIsInAttackCon>("RIsInAttackCon");
    engine::TaskRegistry::Add<RIsStartFightCon>("RIsStartFightCon");
    engine::TaskRegistry::Add<RIsTargetActiveCon>("RIsTargetActiveCon");
}

}  // namespace game
