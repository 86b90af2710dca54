#pragma once

#include "game/combat/skills/thunder/ThunderSkill.h"

namespace game {

/// The thunder cloud (10013): hangs at its row's effect height, drifts after the hero, and in every
/// interval strikes one enemy below it, chosen at random, with a ray from the cloud down to it. The
/// camera trembles a little for as long as it lasts. A phoenix makes it burst.
///
/// It drifts one step a frame toward the point above the hero and lands there only when a step would
/// carry it past the hero's centre (the height counts in that test), so over a hero standing still it
/// keeps crossing to and fro by a step.
class ThunderCloudSkill : public ThunderSkill {
public:
    static constexpr int Phoenix = 10033;
    static constexpr const char* BoomEffect = "Role_skill_thunder_boom";
    static constexpr const char* Bundle = "LeiSkill";
    /// Seconds the ray to a struck role shows, and the height on the role it ends at.
    static constexpr float RayTime = 0.2f;
    static constexpr float RayHeight = 1;
    /// Camera shakes: small while it lasts, big when it bursts.
    static constexpr int ShakeSmall = 0;
    static constexpr int ShakeBig = 2;
    static constexpr int BoomShakeFrames = 6;

    void Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel, int elementType,
              const game::AttackConfig& attackConfig, const std::string& modelName,
              const std::string& modelAb, const SkillStartValue& skillStartValue, int index) override;
    engine::Vec3 GetStartPos(const SkillStartValue& skillStartValue) override;
    void Move() override;
    /// Only in the step in which an interval runs out, on top of the base test.
    bool IsCheckHit() override;
    /// Meetings with every skill in the area; then one strike on a random role among those in it.
    void CheckHit() override;
    /// The base strike and the ray down to the role.
    bool HitTarget(const std::shared_ptr<RoleAiBase>& ai, engine::Collider& collider) override;
    void HitOtherSkill(SkillAiBase& otherSkill) override;

private:
    engine::Vec3 _effectHigh{0};  ///< (0, row's effect height, 0)
};

}  // namespace game
