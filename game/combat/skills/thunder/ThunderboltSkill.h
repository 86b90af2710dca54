#pragma once

#include "game/combat/skills/thunder/ThunderSkill.h"

namespace game {

/// The thunderbolt (10011): strikes the caster's target at once, wherever it stands, along a ray that
/// shows for a moment from the cast point to the target. It has no hit area and meets no other skill.
///
/// The ray takes over the bolt's model at the start: it follows the target and returns the model to its
/// pool when its own time is up, so the bolt lets go of the model without returning it. The bolt object
/// itself lasts for the start delay of its attack row. A target gone before the bolt's step is not struck.
class ThunderboltSkill : public ThunderSkill {
public:
    /// Seconds the bolt's ray shows (engine time).
    static constexpr float RayTime = 0.2f;

    void Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel, int elementType,
              const game::AttackConfig& attackConfig, const std::string& modelName,
              const std::string& modelAb, const SkillStartValue& skillStartValue, int index) override;
    /// Strikes the caster's target once, as soon as it is active in a step.
    void CheckHit() override;
    bool IsCheckHit() override { return !IsHit; }
    bool IsEnd() override { return ForceTime < 0; }
    void Recycle() override;
};

}  // namespace game
