#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "engine/behavior/SharedVariables.h"
#include "engine/behavior/Task.h"
#include "game/actors/RoleEnums.h"

namespace game {

class HeroSkill;
class MonsterAi;
class RoleAiBase;

/// The tree variable "AI": the role a tree steers. Bound once per tree instance to its variable, it reads
/// whatever role the variable holds when a task runs; the tree holds the role weakly, so a recycled role
/// that its service let go reads as none.
class ShardRoleAi {
public:
    ShardRoleAi() = default;
    /// A variable of its own holding `role` (not bound to any tree).
    static ShardRoleAi From(const std::shared_ptr<RoleAiBase>& role);

    /// Binds to the tree's variable `name`; throws engine::VariableError when the tree has none.
    void Bind(const engine::SharedVariables& variables, const char* name);
    /// The held role as a TV; null when empty; throws when the role is of another kind.
    template <typename TV>
    std::shared_ptr<TV> GetValue() const {
        std::shared_ptr<RoleAiBase> role = Role();
        if (!role) return nullptr;
        if (_typedKind != KindOf<TV>()) {
            TV* typed = dynamic_cast<TV*>(role.get());
            if (typed == nullptr) throw engine::VariableError("the variable AI holds a role of another kind");
            _typed = typed;
            _typedKind = KindOf<TV>();
        }
        return std::shared_ptr<TV>(std::move(role), static_cast<TV*>(_typed));
    }
    std::shared_ptr<RoleAiBase> Role() const;

protected:
    void Hold(const std::shared_ptr<RoleAiBase>& role);

private:
    void Forget();
    /// One address per type asked for, to tell the cached cast's type apart without RTTI.
    template <typename TV>
    static const void* KindOf() {
        static const char kind = 0;
        return &kind;
    }

    engine::Shared<engine::ObjectRef> _shared;
    std::weak_ptr<RoleAiBase> _own;
    bool _isOwn = false;
    // Every conditional of a crowd's trees asks for its role several times a tick, and a cast across the
    // role's bases costs more than the rest of most answers. The casts are kept for the object last seen:
    // an object at the same address and of the same most-derived type casts to the same addresses, so
    // the cache holds even when a recycled role's memory is reused. Nothing here keeps the role alive.
    mutable const engine::SharedObject* _seen = nullptr;
    mutable const std::type_info* _seenType = nullptr;
    mutable RoleAiBase* _seenRole = nullptr;
    mutable const void* _typedKind = nullptr;  // null: no typed cast kept for _seen
    mutable void* _typed = nullptr;
};

/// The same variable in monster trees.
class ShardMonsterAi : public ShardRoleAi {
public:
    template <typename M>
    static ShardMonsterAi From(const std::shared_ptr<M>& monster) {
        ShardMonsterAi variable;
        variable.Hold(monster);
        return variable;
    }
    /// The held monster; M is left to its default, the monster class, which this header does not need.
    template <typename M = MonsterAi>
    std::shared_ptr<M> GetValue() const {
        return ShardRoleAi::GetValue<M>();
    }
};

/// What the role tasks ask of a hero beyond the role base: its automatic skill choice. The hero
/// implements it; a role that does not is no hero to the tasks.
class TreeHero {
public:
    virtual ~TreeHero() = default;
    /// Seconds to the next automatic skill; below 0 once it is due.
    virtual float SkillIntervalTimer() const = 0;
    /// A skill was chosen for automatic use and waits to be cast.
    virtual bool AutoSkillPending() const = 0;
    virtual void SetAutoSkillPending(bool pending) = 0;
    virtual void ResetSkillInterval() = 0;
    /// Fills UsableSkills with the equipped skills that could be cast now.
    virtual void CheckCanUseSkill() = 0;
    virtual std::vector<std::shared_ptr<HeroSkill>>& UsableSkills() = 0;
};

/// What the role tasks ask of a monster beyond the role base. The monster implements it.
class TreeMonster {
public:
    virtual ~TreeMonster() = default;
    virtual MonsterType Rank() const = 0;
    /// Its current attack's row locks its facing (false without a current attack).
    virtual bool IsAttackDirectionLocked() const = 0;
    /// Picks its moving attack; when one is ready and unused, stops the walk animation, starts the attack
    /// and answers true.
    virtual bool StartMovingAttack() = 0;
};

/// How many live monsters stand near a role, that role counted when it is a monster; installed by the
/// monster service. Without it a target counts alone.
using FellowCounter = std::function<int(const RoleAiBase& role)>;
void SetFellowCounter(FellowCounter counter);

/// The base of the game's action tasks: reaches its role through the tree variable "AI", bound once per
/// tree instance in OnAwake (a task that overrides OnAwake calls this one first).
class RoleAiActionBase : public engine::Action {
public:
    ShardRoleAi ShardAi;

protected:
    void OnAwake() override;
    std::shared_ptr<RoleAiBase> Role() const { return ShardAi.Role(); }
};

/// The base of the game's condition tasks: reaches its role through the tree variable "AI", bound once per
/// tree instance in OnAwake (a task that overrides OnAwake calls this one first).
class RoleAiConditionalBase : public engine::Conditional {
public:
    ShardRoleAi ShardAi;

protected:
    void OnAwake() override;
    std::shared_ptr<RoleAiBase> Role() const { return ShardAi.Role(); }
};

/// Starts the role's next attack and runs for as long as the tree lets it.
class RAttackAct final : public RoleAiActionBase {
protected:
    void OnStart() override;
    engine::TaskStatus OnUpdate() override;
};

/// Kills the role once and lets its body sink on every tick after.
class RDieAct final : public RoleAiActionBase {
protected:
    void OnStart() override;
    engine::TaskStatus OnUpdate() override;
};

/// Chases the target along the navigation mesh; a monster may start a moving attack on the way.
class RNavMoveAct final : public RoleAiActionBase {
protected:
    void OnStart() override;
    engine::TaskStatus OnUpdate() override;
    void OnConditionalAbort() override;

private:
    bool _isMonster = false;
};

/// Faces the target before the role acts: succeeds once it is within 15 degrees.
class RTurn2TargetAct final : public RoleAiActionBase {
public:
    static constexpr float FacingTolerance = 15;  ///< degrees
    /// Positions are single precision: a target set exactly at the tolerance measures a hair above it.
    static constexpr float AngleSlack = 1e-3f;

    float Angle() const { return _angle; }

protected:
    engine::TaskStatus OnUpdate() override;

private:
    float _angle = 0;
};

/// Success once the role is no longer active (dead or recycled).
class RIsActiveCon final : public RoleAiConditionalBase {
protected:
    engine::TaskStatus OnUpdate() override;
};

/// Running while the role recovers from an attack.
class RIsAttackEndCon final : public RoleAiConditionalBase {
protected:
    engine::TaskStatus OnUpdate() override;
};

/// Success while the role flinches or is under hard control.
class RIsBeAttackCon final : public RoleAiConditionalBase {
protected:
    engine::TaskStatus OnUpdate() override;
};

/// Success unless the role flinches.
class RIsCanMoveCon final : public RoleAiConditionalBase {
protected:
    engine::TaskStatus OnUpdate() override;
};

/// The hero's choice each time its skill interval runs out: a skill suited to the crowd around its
/// target, or else whether the target is within attack reach.
class RIsCloseToTargetCon final : public RoleAiConditionalBase {
public:
    /// Percent rolls are 0 to 99.
    static constexpr int RollRange = 100;
    /// A crowd of at most this many (target included) is small; up to Crowd is middling; more is large.
    static constexpr int SmallCrowd = 2;
    static constexpr int Crowd = 4;

    /// The skill the hero uses on a target of `rank` among `fellows` monsters, from `usable`, or null;
    /// `roll` draws a whole number from its first argument to its second less one.
    static std::shared_ptr<HeroSkill> ChooseSkill(MonsterType rank, int fellows,
                                                  std::vector<std::shared_ptr<HeroSkill>>& usable,
                                                  const std::function<int(int, int)>& roll);

protected:
    void OnStart() override;
    engine::TaskStatus OnUpdate() override;

private:
    std::weak_ptr<RoleAiBase> _hero;
};

/// Success once the role's health is gone.
class RIsDieCon final : public RoleAiConditionalBase {
protected:
    engine::TaskStatus OnUpdate() override;
};

/// Success under hard control or while the role flinches.
class RIsHardControlCon final : public RoleAiConditionalBase {
protected:
    engine::TaskStatus OnUpdate() override;
};

/// Success while the role is not attacking.
class RIsInAttackCon final : public RoleAiConditionalBase {
protected:
    engine::TaskStatus OnUpdate() override;
};

/// Success while a level's fight has not started yet (and the battle is not the idle one).
class RIsStartFightCon final : public RoleAiConditionalBase {
protected:
    engine::TaskStatus OnUpdate() override;
};

/// Success when the role holds or finds a live target.
class RIsTargetActiveCon final : public RoleAiConditionalBase {
protected:
    engine::TaskStatus OnUpdate() override;
};

/// Registers the role tasks by class name, and the role's components.
void RegisterRoleClasses();

}  // namespace game
