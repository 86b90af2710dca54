#pragma once

#include "game/combat/skills/SkillAiBase.h"

namespace game {

/// A skill object that stands for a duration and strikes again in every interval: the struck list is
/// emptied in the step in which the interval runs out, so each role can be struck once per interval, up to
/// the hurt row's `HitNum` roles. Both clocks count battle time (battle speed, not the object's own pace).
class IntervalTimeSkill : public SkillAiBase {
public:
    float Interval = 0;  ///< seconds to the next re-arm; 0 at the start, so the first step re-arms
    float Durtion = 0;   ///< seconds left

    void Update() override;
    void Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel, int elementType,
              const game::AttackConfig& attackConfig, const std::string& modelName,
              const std::string& modelAb, const SkillStartValue& skillStartValue, int index) override;
    bool IsClearHitOnce() override { return Interval < 0; }
    bool IsEnd() override { return Durtion <= 0; }

    virtual void UpdateTime();
    virtual void ResetInterval();
    /// Sets every particle system under the model to playback time `time`.
    virtual void EndEffect(float time);

    /// Ends the object within `time` seconds (never later than it would anyway), with its effects moved on
    /// to where their last `time` seconds begin.
    void EndSkill(float time);
};

}  // namespace game
