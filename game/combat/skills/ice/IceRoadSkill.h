#pragma once

#include "game/combat/skills/IntervalTimeSkill.h"

namespace game {

/// The ice road: lays a line of ice squares along the cast direction, the first 3 units ahead of the hero
/// and one more every tenth of a second of battle time, 3 units further on, as many as the attack's reach
/// holds. It has no model and strikes nothing itself; the squares carry its id and level.
///
/// Made by the skill service per cast; it lives in the live list until the step after its last square.
class IceRoadSkill final : public SkillAiBase {
public:
    void Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel, int elementType,
              const game::AttackConfig& attackConfig, const std::string& modelName,
              const std::string& modelAb, const SkillStartValue& skillStartValue, int index) override;
    /// Active without a model.
    bool IsActive() const override { return ActiveState == 1; }
    void Update() override;
    bool IsEnd() override { return _num <= 0; }

    static constexpr float SqureSpacing = 3;   ///< units between two squares
    static constexpr float SqureWait = 0.1f;   ///< seconds of battle time between two squares
    static constexpr float SqureDis = 2;       ///< the distance each square is started with

    int LaidCount() const { return _index; }
    int LeftCount() const { return _num; }

private:
    int _index = 0;  ///< squares laid so far
    int _num = 0;    ///< squares still to lay
    float _waitTime = 0;
    engine::Vec3 _dir{0};
    engine::Vec3 _startPos{0};
};

/// One square of the ice road. A tenth of a second after it appears it strikes every enemy on it once
/// (each struck enemy is spared by the next squares for that tenth); from then on, every control time of
/// its attack, it slows whoever stands on it, without damage, until its duration runs out. Earth and wind
/// skills shatter it; thunder charges it.
///
/// Started by its road through the skill service and owned by the live list; pooled model "Role_skill_ice2".
class IceSqureSkill final : public IntervalTimeSkill {
public:
    void Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel, int elementType,
              const game::AttackConfig& attackConfig, const std::string& modelName,
              const std::string& modelAb, const SkillStartValue& skillStartValue, int index) override;
    engine::Vec3 GetStartPos(const SkillStartValue& skillStartValue) override;
    bool HitTarget(const std::shared_ptr<RoleAiBase>& ai, engine::Collider& collider) override;
    bool IsCheckHit() override;
    void HitOtherSkill(SkillAiBase& otherSkill) override;
    /// The first expiry ends the damage pass; from then on the control passes come every control time.
    void ResetInterval() override;

    static constexpr float FirstPass = 0.1f;   ///< seconds from the start to the damage pass
    static constexpr float SpareTime = 0.1f;   ///< seconds a struck enemy is spared by the other squares
    static constexpr const char* BreakEffect = "Role_skill_ice2_hit";

    /// The damage pass is over: strikes now only hold the control effect.
    bool IsControlPass() const { return _isCanHit == 1; }

private:
    int _isCanHit = 0;
};

}  // namespace game
