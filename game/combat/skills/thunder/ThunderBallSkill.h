#pragma once

#include "engine/core/Transform.h"
#include "game/combat/skills/thunder/ThunderSkill.h"

namespace game {

/// The thunder ball (10012): rolls straight ahead at its row's speed and strikes every role it passes, once
/// per interval each. Fire works on it: a phoenix puts it out, a fire wall makes it shrink while they
/// overlap (its hit area shrinks with it, and a ball shrunk to nothing is gone), a fire ball saps its
/// damage a little.
///
/// The model's first child is the visual that shrinks; the model's root carries the collider through which
/// other skills meet it.
class ThunderBallSkill : public ThunderSkill {
public:
    /// Skill ids of the fire skills it reacts to.
    static constexpr int FireBall = 10031;
    static constexpr int FireWall = 10032;
    static constexpr int Phoenix = 10033;
    /// Seconds one meeting with a fire wall keeps the ball shrinking.
    static constexpr float SmallTime = 1;
    /// Scale lost per second of shrinking, at the ball's own pace.
    static constexpr float SmallSpeed = 0.25f;
    /// Seconds before another fire ball can sap it, and what each sap takes off every damage factor.
    static constexpr float AtkDownTime = 0.5f;
    static constexpr float AtkDown = 0.05f;

    void Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel, int elementType,
              const game::AttackConfig& attackConfig, const std::string& modelName,
              const std::string& modelAb, const SkillStartValue& skillStartValue, int index) override;
    /// Raised to its row's effect height above the cast point.
    engine::Vec3 GetStartPos(const SkillStartValue& skillStartValue) override;
    /// Forward at the row's speed, in engine time: neither the battle speed nor its own pace hurry it.
    void Move() override;
    /// The base area scaled as the visual has shrunk; nothing once it has shrunk away.
    Colliders GetColliders() override;
    void HitOtherSkill(SkillAiBase& otherSkill) override;
    /// Its own timers, then the interval's; then the shrinking, which ends the ball at scale 0.
    void UpdateTime() override;

    /// How much of its size the ball still has: the visual's x-scale over the one it started with.
    float SizeScale() const;

private:
    float _nextAtkDownTime = 0;  ///< seconds until a fire ball can sap it again
    float _nextSmallTime = 0;    ///< seconds of shrinking left
    float _startScale = 1;       ///< the visual's x-scale at the start
    engine::Handle<engine::Transform> _scaleTrans;
};

}  // namespace game
