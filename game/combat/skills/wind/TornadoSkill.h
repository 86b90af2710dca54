#pragma once

#include "engine/core/Transform.h"
#include "game/combat/skills/IntervalTimeSkill.h"

namespace game {

/// The hero's tornado, under two skill ids: 10052 stands where it was aimed; 10053 comes as several
/// copies that circle out from the hero while drifting along the cast direction. It strikes every role in
/// its area once an interval and pulls each toward its centre. Thunder makes it shrink in bursts of a
/// second (its area shrinks with it, and it ends once nothing is left); an ice road lends it the ice look
/// and damage, a fire wall or the phoenix the fire look and damage; the freezing field freezes it into a
/// thrower of ice lances in random directions.
///
/// Made by the skill service and owned by its live list until its duration runs out or it has shrunk
/// away. The model's first child is the body whose uniform scale is the tornado's size.
class TornadoSkill final : public IntervalTimeSkill {
public:
    /// Degrees the circling turns each step, and after half a turn past its start.
    static constexpr float TurnStep = 3;
    static constexpr float SlowTurnStep = 1.5f;
    static constexpr float SlowTurnAfter = 180;
    /// Degrees between the start headings of the copies of one cast.
    static constexpr float CopyHeading = 120;
    /// Size lost per second of shrinking at speed factor 1.
    static constexpr float ShrinkSpeed = 0.25f;
    /// Seconds one meeting with thunder keeps it shrinking.
    static constexpr float ShrinkTime = 1;
    /// Degrees a second the body turns about its axis: only the look, the rules never read it.
    static constexpr float SpinSpeed = 420;
    /// The hit area's size scale is the body's scale times this.
    static constexpr float AreaPerScale = 0.5f;

    void Update() override;
    void Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel, int elementType,
              const game::AttackConfig& attackConfig, const std::string& modelName,
              const std::string& modelAb, const SkillStartValue& skillStartValue, int index) override;
    engine::Vec3 GetStartPos(const SkillStartValue& skillStartValue) override;
    void Move() override;
    Colliders GetColliders() override;
    /// The strike, then the pull toward the centre, whether the strike landed or not (a dodge is pulled too).
    bool HitTarget(const std::shared_ptr<RoleAiBase>& ai, engine::Collider& collider) override;
    void CheckEnd() override;
    /// Gives the body back its starting size before the model goes to its pool, so that the next tornado
    /// on that model does not start as small as this one ended.
    void Recycle() override;
    void HitOtherSkill(SkillAiBase& otherSkill) override;
    void UpdateTime() override;

    float LastAngle() const { return _lastAngle; }
    float StartAngle() const { return _startAngle; }
    float MoveSpeed() const { return _moveSpeed; }
    bool IsShootIce() const { return _isShootIce; }
    float ShootTime() const { return _shootTime; }
    float NextSmallTime() const { return _nextSmallTime; }
    /// The body's scale: the tornado's size.
    float Size() const { return _scaleTrans ? _scaleTrans->LocalScale().x : 0; }

private:
    /// One ice lance from the player's own ice-lance skill, in a random direction, flying by the lance row
    /// a tornado gives it.
    void ShootIce();

    float _lastAngle = 0;   ///< heading of the circling now, degrees
    float _startAngle = 0;  ///< heading at the start: the copy's number times 120
    float _moveSpeed = 0;   ///< the row's speed for the spiralling copies, 0 for the standing tornado
    engine::Vec3 _moveDir{0};
    bool _isShootIce = false;
    const game::AttackConfig* _shootConfig = nullptr;
    float _shootTime = 0;        ///< seconds to the next lance
    float _nextAtkDownTime = 0;  ///< counted down with the other timers; no reaction uses it
    float _nextSmallTime = 0;    ///< seconds of shrinking left
    engine::Handle<engine::Transform> _scaleTrans;
    float _startScale = 0;  ///< the body's scale at the start
};

}  // namespace game
