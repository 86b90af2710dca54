#pragma once

#include <memory>

#include "game/actors/tree/RoleTasks.h"

namespace game {

class HeroAi;

/// The base of the hero's action tasks: the role tasks' base, read as the hero.
class HeroAiActionBase : public RoleAiActionBase {
protected:
    /// The hero the tree steers; null when the variable is empty, and an error for a role of another kind.
    std::shared_ptr<HeroAi> Hero() const;
};

/// The base of the hero's condition tasks.
class HeroAiConditionalBase : public RoleAiConditionalBase {
protected:
    std::shared_ptr<HeroAi> Hero() const;
};

/// Casts the skill the tree queued, aimed at the target, or else starts a normal attack; runs until the
/// tree moves on.
class HAttackAct final : public HeroAiActionBase {
protected:
    void OnStart() override;
    engine::TaskStatus OnUpdate() override { return engine::TaskStatus::Running; }

private:
    std::weak_ptr<HeroAi> _heroAi;
};

/// The hero falls once; the tree stays here while it is down.
class HeroDieAct final : public HeroAiActionBase {
protected:
    void OnStart() override;
    engine::TaskStatus OnUpdate() override { return engine::TaskStatus::Running; }
};

/// Walks through the open door to the centre of the next tile after a won level.
class HMoveToNextMapAct final : public HeroAiActionBase {
protected:
    void OnStart() override;
    engine::TaskStatus OnUpdate() override;
    void OnConditionalAbort() override;

private:
    std::weak_ptr<HeroAi> _heroAi;
};

/// Success when the hero holds or finds a target within its attack reach.
class HIsAutoAttackCon final : public HeroAiConditionalBase {
protected:
    engine::TaskStatus OnUpdate() override;
};

/// Success while a cast clip plays.
class HIsInSkillCon final : public HeroAiConditionalBase {
protected:
    engine::TaskStatus OnUpdate() override;
};

/// Success while the player steers, or during a roll.
class HIsInputCon final : public HeroAiConditionalBase {
protected:
    engine::TaskStatus OnUpdate() override;
};

/// Success once the level is won and levels are switched by walking.
class HIsMoveToNextMapCon final : public HeroAiConditionalBase {
protected:
    engine::TaskStatus OnUpdate() override;
};

/// Registers the hero's components and tasks by class name.
void RegisterHeroClasses();

}  // namespace game
