/*
 * Drives a rock through fall, roll, break and sinking with two flags, _isInDrop and _isEnd: Move
 * picks the motion from them, and both hit checks stay closed while either is set. Init aims the
 * rock and starts the fall, Fall clears the first flag on landing and arms the knock-up, and
 * CheckEnd sets the second when time and turn allow. The visible pitch and _rotateAngle have to
 * advance together, because the break is timed from the angle alone.
 */
#include "game/combat/skills/earth/MeteoroliteSkill.h"

#include <cmath>
#include <optional>

#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/actors/ControlData.h"
#include "game/actors/RoleAiBase.h"
#include "game/battle/HeroSkillServices.h"
#include "game/combat/skills/earth/EarthSkillIds.h"
#include "game/config/AttackTables.h"
#include "game/frame/EventServices.h"
#include "game/frame/media/AudioServices.h"
#include "game/frame/media/ParticleService.h"
#include "game/frame/save/ElementType.h"

namespace game {

namespace {
// Children of the model that Init looks up by name; a model lacking one leaves that handle empty,
// and the steps that use it are skipped.
constexpr const char* RockName = "Role_skill_stone2";
constexpr const char* FallName = "fall";
constexpr const char* SmokeName = "smoke";

/// Turns `part` by `degrees` about its own x axis: forward over the top, as a rolling rock does.
void Pitch(engine::Transform& part, float degrees) {
    part.SetLocalRotation(part.LocalRotation() * engine::FromEuler({degrees, 0, 0}));
}

engine::Handle<engine::GameObject> ChildObject(engine::Transform& root, const char* name) {
    engine::Transform* child = root.Find(name);
    return child != nullptr ? engine::Handle<engine::GameObject>(&child->Owner())
                            : engine::Handle<engine::GameObject>();
}
}  // namespace

// Without a caster the drop starts above the world origin.
engine::Vec3 MeteoroliteSkill::GetStartPos(const SkillStartValue& /*skillStartValue*/) {
    return (Parent ? Parent->Position() : engine::Vec3(0)) + engine::Vec3(0, DropHeight, 0);
}

void MeteoroliteSkill::Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel,
                            int elementType, const game::AttackConfig& attackConfig,
                            const std::string& modelName, const std::string& modelAb,
                            const SkillStartValue& skillStartValue, int index) {
    Parent = parent;  // the start position is read from the caster before the base stores it
    IntervalTimeSkill::Init(parent, skillId, skillLevel, elementType, attackConfig, modelName, modelAb,
                            skillStartValue, index);
    _high = skillStartValue.EffectHigh;
    // With AttackDis 10 and Dis 0.5 the rock aims 5 units ahead of the start, raised by
    // EffectHigh, the same height at which Fall lets it land.
    _targetPos = skillStartValue.StartPos +
                 skillStartValue.Dir * (attackConfig.AttackDis * skillStartValue.Dis) +
                 engine::Vec3(0, skillStartValue.EffectHigh, 0);
    _moveDir = skillStartValue.Dir;
    _isInDrop = true;
    if (Transform) {
        if (engine::Transform* rock = Transform->Find(RockName))
            _rotatePart = engine::Handle<engine::Transform>(rock);
        _fallPart = ChildObject(*Transform, FallName);
        _rollPart = ChildObject(*Transform, SmokeName);
        // A pooled model comes back turned as its last rock left it.
        Transform->SetRotation(engine::Quat(1, 0, 0, 0));
        if (_rotatePart) _rotatePart->SetLocalRotation(engine::Quat(1, 0, 0, 0));
        // Read after both resets and before the aim, so the difference taken below is only the
        // pitch the aim adds: if that is 60, the count starts at 60 and the first whole turn needs
        // 300 more degrees.
        const float pitchBefore = _rotatePart ? _rotatePart->EulerAngles().x : 0;
        const engine::Vec3 aim = engine::SafeNormalize(_targetPos - Position());
        // A rock already at its target has no direction to look along and keeps the upright
        // rotation set above.
        if (glm::dot(aim, aim) > 0) Transform->SetRotation(engine::LookRotation(aim));
        // The tilt of the fall counts toward the turns: the rock breaks when it stands as it was made.
        _rotateAngle = _rotatePart ? _rotatePart->EulerAngles().x - pitchBefore : 0;
    }
    if (_fallPart) _fallPart->SetActive(true);
    if (_rollPart) _rollPart->SetActive(false);
    EventServices::Broadcast<int, int>(CustomEventType::CameraShack, SmallShake, -1);
    _hitTimes = -1;
    if (engine::Animator* animator = RockAnimator()) animator->Play("Default", 0, 0);
    SetCollider(true);
    _isJustDropTime = -1;
}

// Goes straight to SkillAiBase::Update, with the clocks advanced before it and the interval reset
// after it, so an interval that has just run out is not refilled until the step's work is done.
void MeteoroliteSkill::Update() {
    UpdateTime();
    SkillAiBase::Update();
    ResetInterval();
    if (_isJustDropTime > 0) _isJustDropTime -= engine::Time::DeltaTime();
}

void MeteoroliteSkill::UpdateTime() {
    // Neither the interval nor the duration runs while the rock falls.
    if (_isInDrop) return;
    // Runs during the roll too, but has no effect there: Move reads it only once broken, and
    // CheckEnd sets it to RestTime at that moment.
    _recycleTime -= engine::Time::DeltaTime();
    IntervalTimeSkill::UpdateTime();
}

// Movement
// ------------------------------------------------------------------------------------------------------------

void MeteoroliteSkill::Move() {
    if (!Transform) return;
    const float step = GetAiScale() * AttackConfig->Speed * engine::Time::DeltaTime();
    if (_isInDrop) {
        Fall(step);
    } else if (!_isEnd) {
        Roll(step);
    } else if (_recycleTime < 0) {
        // Broken and rested: it sinks a unit a second, and is gone two units down.
        engine::Vec3 at = Position();
        at.y -= engine::Time::DeltaTime();
        Transform->SetPosition(at);
        // SinkDepth is a world height, not a distance: a rock resting at y = 1 sinks for three
        // seconds.
        if (at.y <= SinkDepth) IsRecycle = true;
    }
}

void MeteoroliteSkill::Fall(float step) {
    // Forward is still the aim from Init, since the tumbling turns only the child part and never
    // the root that moves.
    Transform->SetPosition(Position() + Transform->Forward() * (step * DropSpeedFactor));
    if (_rotatePart) Pitch(*_rotatePart, DropTurn);
    _rotateAngle += DropTurn;
    engine::Vec3 at = Position();
    // Everything below happens once, in the step that reaches the landing height.
    if (at.y > _high) return;
    EventServices::Broadcast<int>(CustomEventType::CancelCameraShack, SmallShake);
    EventServices::Broadcast<int, int>(CustomEventType::CameraShack, BigShake, LandShakeFrames);
    // A fast step can end below the landing height, so the rock is lifted back to it.
    at.y = _high;
    Transform->SetPosition(at);
    _isInDrop = false;
    ParticleService::Instance().ShowParticle(LandEffect, earth::TuSkillBundle, {at.x, 0, at.z},
                                             earth::EffectEuler, 1, true);
    AudioServices::Instance().PlaySound(LandSound, at);
    if (_fallPart) _fallPart->SetActive(false);
    if (_rollPart) _rollPart->SetActive(true);
    _hitTimes = 0;
    // The roll starts with a full interval, as the clock stood still during the fall.
    Interval = AttackConfig->Interval;
    _lastPos = at;
    _isJustDropTime = JustDropTime;
}

void MeteoroliteSkill::Roll(float step) {
    // Degrees per step, not per second: 3 at the fast pace, 1.5 at the slow one.
    const float turn = RollTurn * _moveSpeed;
    if (_rotatePart) Pitch(*_rotatePart, turn);
    _rotateAngle += turn;
    if (_isShootFire) {
        // Measured before this step's move, so it adds the distance already covered and leaves
        // _lastPos at the spot the rock is about to leave, where ShootFire puts the piece.
        _shootFireDelay += glm::length(Position() - _lastPos);
        _lastPos = Position();
    }
    Transform->SetPosition(Position() + _moveDir * (step * _moveSpeed));
    if (_isShootFire && _shootFireDelay > FireSpacing) ShootFire();
}

void MeteoroliteSkill::ShootFire() {
    // The pieces are the player's own fire wall, at its saved level; without it the distance keeps adding up.
    std::optional<HeroSkillSaveData> record;
    if (!HeroSkillServices::Instance().IsSkillUnlock(earth::SkillIds::FireWall, record) || !record) return;
    // Any distance beyond FireSpacing is dropped, not carried over to the next piece.
    _shootFireDelay = 0;
    SkillStartValue start({_lastPos.x, 0, _lastPos.z}, engine::Vec3(0), 1);
    HeroSkillServices::Instance().StartHeroSkill(Parent, earth::SkillIds::FireWallPiece, record->Id,
                                                 record->Level, start, FirePieceModel, earth::TuSkillBundle);
}

// Hits
// ------------------------------------------------------------------------------------------------------------

bool MeteoroliteSkill::IsCheckHit() {
    return IntervalTimeSkill::IsCheckHit() && !_isInDrop && !_isEnd;
}

bool MeteoroliteSkill::IsCheckOtherSkill() {
    return IntervalTimeSkill::IsCheckOtherSkill() && !_isInDrop && !_isEnd;
}

void MeteoroliteSkill::CheckHit() {
    // Only a step that scans counts: the knock-up waits for the first scan after the landing.
    if (!IsCheckOtherSkill() && !IsCheckHit()) return;
    // HitTarget sees the value 1 only during the base scan below; setting 2 afterwards closes the
    // knock-up even if that scan found nobody.
    if (_hitTimes == 0) _hitTimes = 1;
    IntervalTimeSkill::CheckHit();
    _hitTimes = 2;
}

bool MeteoroliteSkill::HitTarget(const std::shared_ptr<RoleAiBase>& ai, engine::Collider& collider) {
    const bool isHit = IntervalTimeSkill::HitTarget(ai, collider);
    if (!_isInDrop && _hitTimes == 1) {
        // The roles under the landing rock are thrown up and away from it.
        const ControlData knockUp(DeControlStateEnum::AttackFly, AttackConfig->AttackControlTime,
                                  AttackConfig->HitForce, ai->Position() - Position());
        // Given whether or not the strike itself counted as a hit.
        ai->AddControl(Parent, knockUp);
    }
    return isHit;
}

// The end
// ------------------------------------------------------------------------------------------------------------

bool MeteoroliteSkill::IsEnd() {
    // The 4-degree window is wider than the 3-degree roll step, so a turn cannot be skipped: from
    // 358 the rock goes to 361, which leaves 1 and breaks it.
    return Durtion <= 0 && std::fabs(std::fmod(_rotateAngle, 360.0f)) <= BreakAngle;
}

void MeteoroliteSkill::CheckEnd() {
    // Once broken the angle stands still and IsEnd stays true, so _isEnd keeps the break from
    // restarting every step.
    if (!IsEnd() || _isEnd) return;
    if (_rollPart) _rollPart->SetActive(false);
    _isEnd = true;
    _recycleTime = RestTime;
    if (engine::Animator* animator = RockAnimator()) animator->Play("Break", 0, 0);
    SkillSwitch(static_cast<int>(ElementType::Tu));
    SetCollider(false);
}

void MeteoroliteSkill::Recycle() {
    // Checked before the base Recycle, while the flags still describe the live rock; after a
    // landing the small shake is already cancelled.
    if (_isInDrop && ActiveState == 1)
        EventServices::Broadcast<int>(CustomEventType::CancelCameraShack, SmallShake);
    IntervalTimeSkill::Recycle();
}

void MeteoroliteSkill::HitOtherSkill(SkillAiBase& otherSkill) {
    using namespace earth;
    const int other = otherSkill.SkillId;
    if (IsThunder(other)) {
        TakeThunder();
    } else if (other == SkillIds::FireWall) {
        _isShootFire = true;
        _shootFireDelay = FirstFireDelay;
        TakeFire(otherSkill);
    } else if (other == SkillIds::WindBlade) {
        // Slowed, not combined: another wind blade finds it already at the slow pace.
        _moveSpeed = SlowRoll;
    } else if (IsTornado(other)) {
        IsCombineOther = true;
        // Ends the time, not the roll: the rock still turns until IsEnd accepts its angle.
        Durtion = 0;
    }
}

// Null without a rock part or an animator on it, so callers test the result before playing
// anything.
engine::Animator* MeteoroliteSkill::RockAnimator() const {
    return _rotatePart ? _rotatePart->Owner().GetComponent<engine::Animator>() : nullptr;
}

void MeteoroliteSkill::SetCollider(bool on) {
    if (!GO) return;
    if (auto* collider = GO->GetComponent<engine::Collider>()) collider->SetEnabled(on);
}

}  // namespace game
