#pragma once

#include "engine/core/GameObject.h"
#include "game/combat/skills/IntervalTimeSkill.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace game {

/// The falling, rolling rock: it drops from high above the caster toward a point ahead, shaking the camera
/// while it falls, lands with a big shake and knocks up the roles under it, then rolls on along the cast,
/// striking in every interval. Once its time is up it rolls on to its next near-whole turn, breaks, rests
/// two seconds and sinks into the ground.
///
/// A fire wall sets it leaving fire pieces along its track, thunder charges it, a wind blade halves its
/// pace and a tornado breaks it early. It neither strikes nor meets anything while it falls or once broken.
/// States: falling -> rolling -> broken -> sinking -> recycled.
class MeteoroliteSkill final : public IntervalTimeSkill {
public:
    /// Height above the caster the rock falls from.
    static constexpr float DropHeight = 15;
    /// The fall runs this many times faster than the roll's row speed.
    static constexpr float DropSpeedFactor = 5;
    /// Degrees the rock turns each step while it falls, and (times its rolling factor) while it rolls.
    static constexpr float DropTurn = 10;
    static constexpr float RollTurn = 1.5f;
    /// Rolling factor when made, and after a wind blade.
    static constexpr float FastRoll = 2;
    static constexpr float SlowRoll = 1;
    /// The rock breaks once it is within this many degrees past a whole turn.
    static constexpr float BreakAngle = 4;
    /// Engine seconds a broken rock rests before it sinks, the depth at which it is gone, and the seconds
    /// after its landing in which it counts as just dropped.
    static constexpr float RestTime = 2;
    static constexpr float SinkDepth = -2;
    static constexpr float JustDropTime = 0.2f;
    /// Units rolled between two fire pieces, and the head start a fire wall gives the first one.
    static constexpr float FireSpacing = 3;
    static constexpr float FirstFireDelay = 1;
    /// Camera shake strengths and the landing's frames; the fall's shake lasts until the landing.
    static constexpr int SmallShake = 0;
    static constexpr int BigShake = 2;
    static constexpr int LandShakeFrames = 6;
    static constexpr const char* LandEffect = "Role_skill_tu3_2";
    static constexpr int LandSound = 30144;
    static constexpr const char* FirePieceModel = "Role_skill_tu3_3";

    void Update() override;
    void Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel, int elementType,
              const game::AttackConfig& attackConfig, const std::string& modelName,
              const std::string& modelAb, const SkillStartValue& skillStartValue, int index) override;
    engine::Vec3 GetStartPos(const SkillStartValue& skillStartValue) override;
    void Move() override;
    void CheckHit() override;
    bool HitTarget(const std::shared_ptr<RoleAiBase>& ai, engine::Collider& collider) override;
    bool IsCheckHit() override;
    bool IsCheckOtherSkill() override;
    void CheckEnd() override;
    void HitOtherSkill(SkillAiBase& otherSkill) override;
    bool IsEnd() override;
    void UpdateTime() override;
    /// A rock taken away in mid-fall (the battle left) stops its endless shake first.
    void Recycle() override;

    /// Landed within the last 0.2 s.
    bool IsJustDrop() const { return _isJustDropTime > 0; }

    bool IsInDrop() const { return _isInDrop; }
    bool IsBroken() const { return _isEnd; }
    bool IsShootFire() const { return _isShootFire; }
    float MoveSpeed() const { return _moveSpeed; }
    float RotateAngle() const { return _rotateAngle; }
    engine::Vec3 TargetPos() const { return _targetPos; }

private:
    void Fall(float step);
    void Roll(float step);
    void ShootFire();
    engine::Animator* RockAnimator() const;
    void SetCollider(bool on);

    bool _isInDrop = false;
    engine::Vec3 _targetPos{0};
    engine::Vec3 _moveDir{0};
    float _high = 0;
    engine::Handle<engine::Transform> _rotatePart;
    engine::Handle<engine::GameObject> _fallPart;
    engine::Handle<engine::GameObject> _rollPart;
    int _hitTimes = -1;  ///< -1 falling, 0 landed, 1 in the first scan after landing, 2 afterwards
    bool _isEnd = false;
    float _rotateAngle = 0;
    float _recycleTime = 0;
    float _moveSpeed = FastRoll;
    bool _isShootFire = false;
    float _isJustDropTime = 0;
    float _shootFireDelay = 0;
    engine::Vec3 _lastPos{0};
};

}  // namespace game
