#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/actors/AiBase.h"
#include "game/actors/monster/MonsterHooks.h"

namespace engine {
class Collider;
}

namespace game {

class RoleAiBase;
struct AttackConfig;
struct ColliderFindConfig;
struct HurtConfig;

/// What a monster's bullet or pool shares with every skill object in the battle: the start from its attack
/// row, the start delay, the search of its hit area, each role struck at most once up to the hurt row's
/// `HitNum`, the follow-up hurt after a strike, and the end test that marks it for recycling. This is the
/// part of the skill objects that monster shots need; the hero's skills build on the same steps.
///
/// Made by the monster shot list for one shot and owned by it until recycled; the shooter is held
/// strongly, so a bullet in flight keeps its monster's stats readable after the monster died.
class MonsterSkillBase : public AiBase {
public:
    std::shared_ptr<RoleAiBase> Parent;
    int SkillId = 0;
    int SkillLevel = 0;
    const game::AttackConfig* AttackConfig = nullptr;
    const game::HurtConfig* HurtConfig = nullptr;
    std::vector<int> EndHurtIds;
    const game::ColliderFindConfig* ColliderFindConfig = nullptr;
    std::vector<int> HurtTypes;
    std::vector<float> Hurts;
    std::vector<std::string> CanAttackTagList;
    std::vector<int> HitOnceIndentify;
    bool IsRecycle = false;
    bool IsHit = false;
    float ForceTime = 0;

    void Active(int /*id*/) override {}
    /// The start delay, hit-once clearing, movement, hits and the end test, once a battle frame.
    void Update() override;

    virtual void Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel, int elementType,
                      const game::AttackConfig& attackConfig, const std::string& modelName,
                      const std::string& modelAb, const SkillStartValue& skillStartValue);
    virtual engine::Vec3 GetStartPos(const SkillStartValue& skillStartValue) {
        return skillStartValue.StartPos;
    }
    /// Monster shots take the hurt row's elements and factors as they stand.
    void InitHurt();
    virtual void Move() {}
    virtual void CheckHit();
    virtual bool HitTarget(const std::shared_ptr<RoleAiBase>& ai);
    virtual void EndHurtBuff(const std::shared_ptr<RoleAiBase>& ai, bool isHit);
    virtual bool IsCheckHit();
    bool IsTargetHitted(int identify) const;
    virtual bool IsClearHitOnce() { return false; }
    void ClearHitOnce();
    virtual void CheckEnd();
    virtual void OnForceEnd() {}
    virtual bool IsEnd() { return false; }

    /// The model's position; the origin without one.
    engine::Vec3 Position() const;

private:
    void CheckHitTarget(engine::Collider& collider);

    bool _isForceEnd = false;
};

/// A shot that stands where it was made, strikes each role once per interval and ends when its duration
/// is used up (the poison pools).
class IntervalTimeSkill : public MonsterSkillBase {
public:
    float Interval = 0;
    float Durtion = 0;

    void Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel, int elementType,
              const game::AttackConfig& attackConfig, const std::string& modelName,
              const std::string& modelAb, const SkillStartValue& skillStartValue) override;
    void Update() override;
    bool IsClearHitOnce() override { return Interval < 0; }
    bool IsEnd() override { return Durtion <= 0; }

    void UpdateTime();
    void ResetInterval();
};

}  // namespace game
