#pragma once

#include <memory>

#include "engine/behavior/Task.h"
#include "engine/math/Math.h"
#include "game/actors/tree/RoleTasks.h"

namespace game {

class MonsterAi;

/// The base of the monster's action tasks: reaches its monster through the tree variable "AI".
class MonsterAiActionBase : public engine::Action {
public:
    ShardRoleAi ShardAi;

protected:
    void OnAwake() override;
    std::shared_ptr<MonsterAi> Monster() const;
};

/// The base of the monster's condition tasks: reaches its monster through the tree variable "AI".
class MonsterAiConditionalBase : public engine::Conditional {
public:
    ShardRoleAi ShardAi;

protected:
    void OnAwake() override;
    std::shared_ptr<MonsterAi> Monster() const;
};

/// Walks towards a random point of the navigation mesh while the attack cools down, and stops once it
/// has gone `AttackWaitDis` from where it started or has arrived.
class MAttackCDMoveAct final : public MonsterAiActionBase {
protected:
    void OnStart() override;
    engine::TaskStatus OnUpdate() override;
    void OnConditionalAbort() override;

private:
    int _moveType = 0;
    engine::Vec3 _startPos{0};
    bool _isStartMove = false;
};

/// Wanders about the spot where it began: stands 2 to 9.8 s first, then alternates short walks and
/// pauses of 1 to 1.8 s. The standing or walking state carries over between runs, as pooled trees do.
class MIdleWalkAct final : public MonsterAiActionBase {
public:
    /// Random draws are in fifths of a second.
    static constexpr float TimeStep = 0.2f;

protected:
    void OnStart() override;
    engine::TaskStatus OnUpdate() override;
    void OnConditionalAbort() override;

private:
    void Stand();
    void Walk(const MonsterAi& monster);

    double _nextTime = 0;
    int _state = 0;
    engine::Vec3 _startPos{0};
    float _aunterDis = 0;
};

/// Turns to the target; succeeds once facing it within 5 degrees (or at once when the attack never turns).
class MTurnToTargetAct final : public MonsterAiActionBase {
public:
    static constexpr float FacingTolerance = 5;  ///< degrees

    /// One turning step; true once facing (or when the attack never turns).
    static bool Turn(MonsterAi& monster);

protected:
    engine::TaskStatus OnUpdate() override;
};

/// Keeps facing the target while it waits to attack; always running.
class MWaitAttackAct final : public MonsterAiActionBase {
protected:
    engine::TaskStatus OnUpdate() override;
};

/// Success when the chosen attack may start now.
class MIsCanAttackCon final : public MonsterAiConditionalBase {
protected:
    engine::TaskStatus OnUpdate() override;
};

/// Success when the monster is within reach of the chosen attack.
class MIsCloseToTargetCon final : public MonsterAiConditionalBase {
protected:
    engine::TaskStatus OnUpdate() override;
};

/// Success when the chosen attack is one for a far target (row UseCon 1, a charge that closes the gap
/// itself). The reach test never passes such an attack, so the tree starts it by this one instead.
class MIsFarAttackCon final : public MonsterAiConditionalBase {
protected:
    engine::TaskStatus OnUpdate() override;
};

/// Chooses an attack; success when the monster has one.
class MIsHaveAttackCon final : public MonsterAiConditionalBase {
protected:
    engine::TaskStatus OnUpdate() override;
};

/// Success when the monster walks about while its attack cools down (row MoveType 0).
class MIsMoveWhenCDCon final : public MonsterAiConditionalBase {
protected:
    engine::TaskStatus OnUpdate() override;
};

}  // namespace game
