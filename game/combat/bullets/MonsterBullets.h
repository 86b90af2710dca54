#pragma once

#include "engine/core/GameObject.h"
#include "game/combat/skills/IntervalTimeSkill.h"

namespace game {

/// A straight bullet: flies along its start direction at the row's speed (raw frame time, whatever the
/// battle speed), for 50 units at most, and ends at its first strike unless the row lets it pass through,
/// or on reaching the ground.
class BulletSkill : public SkillAiBase {
public:
    engine::Vec3 TargetPos{0};
    engine::Vec3 StartPos{0};

    void Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel, int elementType,
              const game::AttackConfig& attackConfig, const std::string& modelName,
              const std::string& modelAb, const SkillStartValue& skillStartValue, int index) override;
    engine::Vec3 GetStartPos(const SkillStartValue& skillStartValue) override;
    void Move() override;
    void CheckEnd() override;
    bool IsEnd() override;

    /// The farthest a straight bullet flies.
    static constexpr float Range = 50;

protected:
    float _maxMoveDis = 0;  ///< a squared distance
};

/// A lobbed bullet: thrown at the target's feet (or the row's reach ahead) on an arc, following the battle
/// speed, and ending where it lands or at its first strike.
class ParabolaBulletSkill : public BulletSkill {
public:
    engine::Vec3 Speed{0};
    float yASpeed = 20;  ///< downward acceleration, units per second squared

    void Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel, int elementType,
              const game::AttackConfig& attackConfig, const std::string& modelName,
              const std::string& modelAb, const SkillStartValue& skillStartValue, int index) override;
    void Move() override;
    void CheckEnd() override;
    bool IsEnd() override;
    /// The splash where it lands; nothing when it ends in the air.
    virtual void HitOnGround();

    /// The share of a full arc's lift the throw gets: it lands a little short of a full parabola's time.
    static constexpr float LiftShare = 0.45f;
};

/// A lobbed bullet that leaves a poison pool where it lands.
class PoisonPoolBulletSkill final : public ParabolaBulletSkill {
public:
    void HitOnGround() override;

    static constexpr int LandSound = 311503;
};

/// The poison pool a spore lob leaves, or a monster sets down at once.
class PoisonPoolSkill final : public IntervalTimeSkill {};

/// A strike at the target's feet: invisible and harmless while its warning shows, then visible and
/// striking for the row's duration.
class PointBullet final : public BulletSkill {
public:
    void Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel, int elementType,
              const game::AttackConfig& attackConfig, const std::string& modelName,
              const std::string& modelAb, const SkillStartValue& skillStartValue, int index) override;
    engine::Vec3 GetStartPos(const SkillStartValue& skillStartValue) override;
    void Move() override {}
    void Update() override;
    void OnForceEnd() override;
    bool IsCheckHit() override;
    bool IsEnd() override { return _durtion <= 0; }

    /// Without a live target the strike lands this far ahead of the monster.
    static constexpr float AheadDistance = 3;

private:
    float _durtion = 0;
};

/// A ring that widens from the shooter; its inner edge grows with the model and its thickness stays.
class RingBulletSkill final : public BulletSkill {
public:
    void Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel, int elementType,
              const game::AttackConfig& attackConfig, const std::string& modelName,
              const std::string& modelAb, const SkillStartValue& skillStartValue, int index) override;
    void Update() override;
    void Move() override;
    bool IsEnd() override { return _durtion < 0; }

    /// The ring's own hit area, widened as it grows.
    const game::ColliderFindConfig& Area() const;

private:
    std::shared_ptr<game::ColliderFindConfig> _area;
    float _durtion = 0;
    float _startWidth = 0;
    float _startLong = 0;
};

}  // namespace game
