/*
 * Gives each kind of monster bullet its own flight, its own end and its own effects on landing.
 * Every Init runs the base start first, because the speed, range or hit area worked out afterwards
 * depends on the model, rotation and config pointers it leaves behind. From then on Move advances
 * the bullet, IsEnd decides whether it is over, and CheckEnd does the closing work and sets
 * IsRecycle. Nothing is freed here; the flag leaves that to the owner of the bullet.
 */
#include "game/combat/bullets/MonsterBullets.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/scene/Renderers.h"
#include "game/actors/RoleAiBase.h"
#include "game/actors/monster/MonsterHooks.h"
#include "game/battle/HeroSkillServices.h"
#include "game/config/AttackTables.h"
#include "game/frame/MathHelper.h"
#include "game/frame/media/AudioServices.h"
#include "game/frame/media/ParticleService.h"
#include "game/frame/save/ElementType.h"

namespace game {

namespace {
void HideWarning(int identify) {
    // The hook is optional: with none set, ending a bullet simply hides nothing.
    if (MonsterHooks::Instance().HideWarningIndicator)
        MonsterHooks::Instance().HideWarningIndicator(identify);
}
}  // namespace

// Straight
// ---------------------------------------------------------------------------------------------------

engine::Vec3 BulletSkill::GetStartPos(const SkillStartValue& skillStartValue) {
    return skillStartValue.StartPos + engine::Vec3(0, skillStartValue.EffectHigh, 0);
}

void BulletSkill::Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel,
                       int elementType, const game::AttackConfig& attackConfig, const std::string& modelName,
                       const std::string& modelAb, const SkillStartValue& skillStartValue, int index) {
    SkillAiBase::Init(parent, skillId, skillLevel, elementType, attackConfig, modelName, modelAb,
                      skillStartValue, index);
    // The start value's own point, without the EffectHigh that GetStartPos adds. IsEnd measures
    // from this same point, so the extra height is in both the limit and the distance flown.
    StartPos = skillStartValue.StartPos;
    // A zero direction cannot be normalised without giving NaN, so such a shot keeps the rotation
    // its model already has.
    if (Transform && glm::dot(skillStartValue.Dir, skillStartValue.Dir) > 0)
        Transform->SetRotation(engine::LookRotation(glm::normalize(skillStartValue.Dir)));
    TargetPos = Position() + (Transform ? Transform->Forward() : engine::Forward) * Range;
    const engine::Vec3 reach = TargetPos - StartPos;
    // Kept squared so that IsEnd needs no square root. A level shot starting 1 unit above StartPos
    // gets 50 * 50 + 1 * 1 = 2501, which it passes once it has flown more than 50 units forward.
    _maxMoveDis = glm::dot(reach, reach);
    // Drops trail points recorded before the model was placed, which would otherwise draw a streak
    // to the new start.
    if (GO)
        for (auto* trail : GO->GetComponentsInChildren<engine::TrailRenderer>(true))
            trail->Clear();
}

void BulletSkill::Move() {
    if (Transform)
        Transform->SetPosition(Position() +
                               Transform->Forward() * (engine::Time::DeltaTime() * AttackConfig->Speed));
}

bool BulletSkill::IsEnd() {
    const engine::Vec3 flown = Position() - StartPos;
    return (IsHit && AttackConfig->IsThrough == 0) || Position().y <= 0 ||
           glm::dot(flown, flown) > _maxMoveDis;
}

// IsEnd is virtual, so PointBullet and RingBulletSkill also finish through this method, on their
// own durations.
void BulletSkill::CheckEnd() {
    if (!IsEnd()) return;
    if (AttackConfig->WarningIndicator == 1) HideWarning(Identify);
    IsRecycle = true;
}

// Lobbed
// -----------------------------------------------------------------------------------------------------

void ParabolaBulletSkill::Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel,
                               int elementType, const game::AttackConfig& attackConfig,
                               const std::string& modelName, const std::string& modelAb,
                               const SkillStartValue& skillStartValue, int index) {
    BulletSkill::Init(parent, skillId, skillLevel, elementType, attackConfig, modelName, modelAb,
                      skillStartValue, index);
    const engine::Vec3 forward = Transform ? Transform->Forward() : engine::Forward;
    // The landing point is fixed once, at the throw; a target that moves afterwards is not
    // followed.
    const engine::Vec3 landing = parent->IsTargetActive() ? parent->Target()->Position()
                                                          : Position() + forward * attackConfig.AttackDis;
    const engine::Vec3 d = MathHelper::ToNoY(landing) - MathHelper::ToNoY(skillStartValue.StartPos);
    const float length = glm::length(d);
    // The flight time at the row's speed over flat ground. A speed of zero gives no time and so no
    // lift, instead of a division by zero.
    const float time = attackConfig.Speed > 0 ? length / attackConfig.Speed : 0;
    const engine::Vec3 along = length > 0 ? d / length : engine::Vec3(0);
    // For a landing 10 units away at speed 5, time is 2 and the lift is 2 * 20 * 0.45 = 18.
    // Gravity of 20 brings the bullet back to its launch height after 1.8 seconds, about 9 units
    // along. A share of 0.5 would make that the full 10.
    Speed = along * attackConfig.Speed + engine::Up * (time * yASpeed * LiftShare);
}

void ParabolaBulletSkill::Move() {
    if (!Transform) return;
    // One scaled step drives both the position and the fall, so a changed battle speed alters how
    // fast the arc is flown and hardly its shape.
    const float dt = engine::Time::DeltaTime() * GetAiScale();
    Transform->SetPosition(Position() + Speed * dt);
    Speed.y -= yASpeed * dt;
}

// There is no range test: a lob that strikes nothing flies on until it comes down.
bool ParabolaBulletSkill::IsEnd() {
    return (IsHit && AttackConfig->IsThrough == 0) || Position().y <= 0;
}

void ParabolaBulletSkill::CheckEnd() {
    if (!IsEnd()) return;
    // Runs for every ending; HitOnGround itself tells a landing from a strike in the air by the
    // height.
    HitOnGround();
    HideWarning(Identify);
    IsRecycle = true;
}

void ParabolaBulletSkill::HitOnGround() {
    if (Position().y > 0) return;
    ParticleService::Instance().ShowParticle(AttackConfig->HitEffect, AttackConfig->ABName,
                                             Position() + engine::Vec3(0, 1, 0), engine::Vec3(0),
                                             GetAiScale(), true);
}

// Replaces the splash of the base class, which is not called. The pool is started by a separate
// attack row, so it lives on after this bullet is recycled.
void PoisonPoolBulletSkill::HitOnGround() {
    if (Position().y > 0) return;
    AudioServices::Instance().Play2DSound(LandSound);
    // The second entry is the attack id of the pool. A row with fewer entries gets the landing
    // sound and no pool.
    if (AttackConfig->EndHurtConfigId.size() < 2) return;
    SkillStartValue start;
    start.StartPos = MathHelper::ToNoY(Position());
    start.Dir = engine::Vec3(1, 1, 1);
    HeroSkillServices::Instance().StartMonsterSkill(Parent, AttackConfig->EndHurtConfigId[1], 1,
                                                    static_cast<int>(ElementType::Pu), start,
                                                    AttackConfig->ABName, AttackConfig->HitEffect);
}

// Delayed strike
// ---------------------------------------------------------------------------------------------

engine::Vec3 PointBullet::GetStartPos(const SkillStartValue& /*skillStartValue*/) {
    // The start value is ignored: the strike is placed where the target stands now, 0.1 above the
    // ground plane, and does not follow it since Move is empty.
    if (Parent->IsTargetActive())
        return MathHelper::ToNoY(Parent->Target()->Position()) + engine::Vec3(0, 0.1f, 0);
    return Parent->Position() + Parent->Forward() * AheadDistance;
}

void PointBullet::Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel,
                       int elementType, const game::AttackConfig& attackConfig, const std::string& modelName,
                       const std::string& modelAb, const SkillStartValue& skillStartValue, int index) {
    // GetStartPos reads the shooter, which the base start stores first.
    Parent = parent;
    BulletSkill::Init(parent, skillId, skillLevel, elementType, attackConfig, modelName, modelAb,
                      skillStartValue, index);
    // Stays hidden until OnForceEnd switches the model on.
    if (GO) GO->SetActive(false);
    _durtion = attackConfig.Durtion;
    // Undoes the turn towards Dir made by BulletSkill::Init, so it has to come after it.
    if (Transform) Transform->SetRotation(engine::Quat(1, 0, 0, 0));
}

void PointBullet::Update() {
    BulletSkill::Update();
    // The duration runs only once the start delay is used up: a ForceTime of 1 and a Durtion of
    // 0.5 last about 1.5 seconds in all. It is reduced after the base step, which therefore still
    // works with the previous value.
    if (ForceTime <= 0) _durtion -= engine::Time::DeltaTime() * GetAiTimeScale();
}

void PointBullet::OnForceEnd() {
    if (GO) GO->SetActive(true);
}

bool PointBullet::IsCheckHit() {
    return BulletSkill::IsCheckHit() && _durtion > 0;
}

// Widening ring
// ----------------------------------------------------------------------------------------------

void RingBulletSkill::Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel,
                           int elementType, const game::AttackConfig& attackConfig,
                           const std::string& modelName, const std::string& modelAb,
                           const SkillStartValue& skillStartValue, int index) {
    BulletSkill::Init(parent, skillId, skillLevel, elementType, attackConfig, modelName, modelAb,
                      skillStartValue, index);
    // A copy of its own: the shared table row must never widen.
    if (ColliderFindConfig != nullptr) {
        _area = std::make_shared<game::ColliderFindConfig>(*ColliderFindConfig);
        // Points the inherited config at the copy, so whatever reads it sees the widened size.
        // _area owns the copy and must live as long as this pointer is used.
        ColliderFindConfig = _area.get();
        _startWidth = _area->Width;
        _startLong = _area->Long;
    }
    _durtion = attackConfig.Durtion;
    // Move adds to the current scale, so a model left wide by earlier use has to start again from
    // 1.
    if (Transform) Transform->SetLocalScale(engine::Vec3(1));
}

// Needs a row with a hit area and a finished Init; without them _area is empty and there is
// nothing to refer to.
const game::ColliderFindConfig& RingBulletSkill::Area() const {
    return *_area;
}

void RingBulletSkill::Move() {
    if (!Transform) return;
    const float grow = GetAiScale() * AttackConfig->Speed * engine::Time::DeltaTime();
    // Speed is scale gained per second here, not distance, and the height of the model is left
    // alone.
    Transform->SetLocalScale(Transform->LocalScale() + engine::Vec3(1, 0, 1) * grow);
    if (!_area) return;
    // Worked out from the start sizes each time, so no error builds up. With a start width of 2, a
    // start long of 3 and a scale of 4, the width becomes 8 and the long 9: the difference of 1 is
    // kept.
    _area->Width = _startWidth * Transform->LocalScale().x;
    _area->Long = _area->Width + (_startLong - _startWidth);
}

void RingBulletSkill::Update() {
    BulletSkill::Update();
    if (IsActive()) _durtion -= engine::Time::DeltaTime() * GetAiTimeScale();
}

}  // namespace game
