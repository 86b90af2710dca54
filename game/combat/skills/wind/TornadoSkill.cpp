/*
 * Runs one tornado that either stands or spirals, depending on its skill id, and changes as it
 * meets other elements. Meetings set state, and later steps act on it: UpdateTime shrinks the body
 * while the thunder timer runs, and Update throws lances once the freezing field has switched them
 * on. The body's scale is shared by the look, the hit area and the end of life, since shrinking
 * below zero clears the duration that CheckEnd reads. Recycle has to undo that scale because the
 * model is pooled.
 */
#include "game/combat/skills/wind/TornadoSkill.h"

#include "engine/core/Runtime.h"
#include "game/actors/ControlData.h"
#include "game/actors/RoleAiBase.h"
#include "game/battle/HeroSkillServices.h"
#include "game/combat/ColliderFindServices.h"
#include "game/combat/skills/wind/WindSkillIds.h"
#include "game/config/AttackTables.h"
#include "game/config/ConfigService.h"
#include "game/frame/MathHelper.h"
#include "game/frame/RandomHelper.h"
#include "game/frame/TagAndLayerHelper.h"
#include "game/frame/media/AudioServices.h"
#include "game/frame/save/ElementType.h"

namespace game {

// Start
// ------------------------------------------------------------------------------------------------------------

engine::Vec3 TornadoSkill::GetStartPos(const SkillStartValue& skillStartValue) {
    const engine::Vec3 lift(0, skillStartValue.EffectHigh, 0);
    const engine::Vec3 caster = Parent ? Parent->Position() : skillStartValue.StartPos;
    // The spiralling copies rise at the hero's feet; the standing tornado where the stick aimed it.
    if (SkillId == windskills::Cyclone) return caster + lift;
    // The aimed distance is a share of the row's reach: with an AttackDis of 10 and a Dis of 0.5
    // the tornado stands 5 units from the caster.
    const float reach = AttackConfig != nullptr ? AttackConfig->AttackDis * skillStartValue.Dis : 0;
    return caster + skillStartValue.Dir * reach + lift;
}

void TornadoSkill::Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel,
                        int elementType, const game::AttackConfig& attackConfig, const std::string& modelName,
                        const std::string& modelAb, const SkillStartValue& skillStartValue, int index) {
    // The start position is asked for inside the base start, which is only then given these; it reads them
    // here first.
    Parent = parent;
    SkillId = skillId;
    // This is a pointer to the caller's row, not a copy, so the row has to outlive the tornado.
    AttackConfig = &attackConfig;
    IntervalTimeSkill::Init(parent, skillId, skillLevel, elementType, attackConfig, modelName, modelAb,
                            skillStartValue, index);
    _moveDir = skillStartValue.Dir;
    // Copies 0, 1 and 2 start at 0, 120 and 240 degrees, which spreads three of them evenly round
    // the hero.
    _lastAngle = _startAngle = static_cast<float>(index) * CopyHeading;
    // A speed of 0 is what makes the tornado stand, because Move returns at once on it.
    _moveSpeed = skillId == windskills::Cyclone ? attackConfig.Speed : 0;
    // The scale found here is the one Recycle restores, so it has to be read before any shrinking.
    if (Transform && Transform->ChildCount() > 0) {
        _scaleTrans = Transform->Child(0);
        _startScale = _scaleTrans->LocalScale().x;
    }
}

// Step
// ------------------------------------------------------------------------------------------------------------

void TornadoSkill::Update() {
    IntervalTimeSkill::Update();
    if (_scaleTrans) {
        const float turn = SpinSpeed * engine::Time::DeltaTime() * GetAiScale();
        // The turn is multiplied in front of the present rotation, so it is applied about the
        // parent's vertical axis even if the body is tilted.
        _scaleTrans->SetLocalRotation(engine::FromEuler({0, turn, 0}) * _scaleTrans->LocalRotation());
    }
    // The timer is reloaded before the shot, so the wait for the next lance starts again even when
    // ShootIce finds nothing to throw.
    if (_isShootIce && _shootTime < 0) {
        _shootTime = _shootConfig != nullptr ? _shootConfig->Interval : 0;
        ShootIce();
    }
}

void TornadoSkill::UpdateTime() {
    IntervalTimeSkill::UpdateTime();
    const float tick = engine::Time::DeltaTime() * GetAiTimeScale();
    // The timers run on below zero without a floor; the code that reads them tests the sign, not
    // an exact 0.
    _shootTime -= tick;
    _nextAtkDownTime -= tick;
    _nextSmallTime -= tick;
    if (_nextSmallTime > 0 && _scaleTrans) {
        // At speed factor 1 one burst of a second takes about 0.25 off the scale, so a body of
        // scale 1 needs a little more than four bursts to end.
        const float shrink = GetAiScale() * ShrinkSpeed * engine::Time::DeltaTime();
        _scaleTrans->SetLocalScale(_scaleTrans->LocalScale() - engine::Vec3(shrink));
        if (_scaleTrans->LocalScale().x < 0) Durtion = 0;
    }
}

// The first 61 steps turn 3 degrees each: after 60 the heading is exactly 180 past the start, and
// the test asks for more than that. From step 62 on the turn is 1.5 degrees.
void TornadoSkill::Move() {
    if (_moveSpeed <= 0 || !Transform) return;
    // Turns by a fixed angle each step, whatever the frame's length; the half turn after the start slows it.
    _lastAngle += _lastAngle - _startAngle > SlowTurnAfter ? SlowTurnStep : TurnStep;
    const float step = engine::Time::DeltaTime() * _moveSpeed;
    engine::Vec3 at = Transform->Position() + MathHelper::GetVecBySingle(_lastAngle) * step;
    // The drift has the same step length as the circling. With a cast direction of length 1 the
    // two add up to a double step where they agree and cancel out where they oppose.
    at += _moveDir * step;
    Transform->SetPosition(at);
}

void TornadoSkill::CheckEnd() {
    // The duration alone decides the end here, so a reaction ends the tornado by setting it to 0.
    if (Durtion <= 0) IsRecycle = true;
}

void TornadoSkill::Recycle() {
    // The scale is written back while the handle still points at the body. Dropping the handle
    // afterwards keeps this object from touching a model that another tornado may be using.
    if (_scaleTrans) _scaleTrans->SetLocalScale(engine::Vec3(_startScale));
    _scaleTrans.Reset();
    IntervalTimeSkill::Recycle();
}

// Hits
// ------------------------------------------------------------------------------------------------------------

SkillAiBase::Colliders TornadoSkill::GetColliders() {
    if (ColliderFindConfig == nullptr || !Transform) return {};
    const int mask = ColliderFindServices::RoleLayers() |
                     static_cast<int>(TagAndLayerHelper::OpenLayer(TagAndLayerHelper::HeroSkill));
    // The body's scale itself is used, not its ratio to the starting one: a body of scale 2 gives
    // the configured area at scale 1. Without a body the size is 0.
    return ColliderFindServices::Instance().FindCollidersByConfig(ColliderFindConfig, *Transform, mask,
                                                                  Size() * AreaPerScale);
}

bool TornadoSkill::HitTarget(const std::shared_ptr<RoleAiBase>& ai, engine::Collider& collider) {
    const bool isHit = IntervalTimeSkill::HitTarget(ai, collider);
    // The sound is tied to the record of struck roles holding exactly one entry, so a crowd caught
    // together does not play it once per role.
    if (isHit && HitOnceIndentify.size() == 1) AudioServices::Instance().PlaySound(windskills::HitSound, Position());
    // The pull grows with the distance from the centre (the direction is not normalised), so a role far
    // out is dragged in as fast as one close by settles.
    const ControlData pull(AttackConfig->AttackControl, 0, AttackConfig->HitForce,
                           MathHelper::ToNoY(Position() - ai->Position()));
    ai->AddControl(Parent, pull);
    return isHit;
}

// Meetings
// ------------------------------------------------------------------------------------------------------------

void TornadoSkill::HitOtherSkill(SkillAiBase& otherSkill) {
    switch (otherSkill.SkillId) {
        case windskills::ThunderBall:
        case windskills::ThunderCloud:
            // No combination: each meeting after a burst is over starts the next one.
            if (_nextSmallTime <= 0) _nextSmallTime = ShrinkTime;
            break;
        // The road gives the element and nothing more; lances need the freezing field below.
        case windskills::IceRoad:
            windskills::TakeElement(*this, ElementType::Bing, otherSkill);
            break;
        case windskills::FreezingField:
            _shootConfig = ConfigService::sharedInstance().TryGet<game::AttackConfig>(
                windskills::TornadoShootAttack);
            _isShootIce = true;
            // The first lance waits a full interval after the meeting, and meeting a freezing
            // field again restarts that wait.
            _shootTime = _shootConfig != nullptr ? _shootConfig->Interval : 0;
            windskills::TakeElement(*this, ElementType::Bing, otherSkill);
            break;
        case windskills::FireWall:
        case windskills::Phoenix:
            windskills::TakeElement(*this, ElementType::Huo, otherSkill);
            break;
        default:
            break;
    }
}

void TornadoSkill::ShootIce() {
    if (!Parent) return;
    // The heading is drawn anew for each lance and does not follow the tornado's own circling.
    const float heading = static_cast<float>(RandomHelper::RandomNumber(0, 360));
    SkillStartValue start(Position(), MathHelper::GetVecBySingle(heading), 0);
    // From the player's own record of the lance: none is shot by a player who never learnt it.
    std::shared_ptr<SkillAiBase> lance =
        HeroSkillServices::Instance().StartHeroSkill(Parent, windskills::IceLance, start);
    if (!lance) return;
    // The row is swapped after the lance has started, so its start still used its own row and
    // later reads see the tornado's. If the row is not found, the lance keeps its own.
    if (const auto* flight =
            ConfigService::sharedInstance().TryGet<game::AttackConfig>(windskills::TornadoLanceAttack))
        lance->AttackConfig = flight;
}

}  // namespace game
