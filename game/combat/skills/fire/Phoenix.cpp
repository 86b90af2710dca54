/*
 * Runs one bird through three states, flying, fading and holding, with CheckEnd as the only place
 * that moves it on after the start. Strikes, meetings with other skills and side pieces all test
 * for the flying state, while movement stops only in the hold. The fade and the hold both run on
 * ForceTime, and the fade also uses it as the dissolve value. Models come back from a pool, so
 * Init has to undo what an earlier flight left on them.
 */
#include "game/combat/skills/fire/Phoenix.h"

#include <cmath>
#include <optional>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderProperty.h"
#include "game/actors/RoleAiBase.h"
#include "game/battle/HeroSkillServices.h"
#include "game/combat/skills/fire/FireBoom.h"
#include "game/config/AttackTables.h"
#include "game/frame/EventServices.h"
#include "game/frame/MathHelper.h"

namespace game {

namespace {
constexpr int FreezingField = 10023;
constexpr float FramesPerSecond = 30;

/// Gives the renderer copies of the materials it shares with every model made from the same content, so
/// that a dissolve stays on this one bird. Copies made for an earlier flight of the pooled model are kept.
void OwnMaterials(engine::Renderer& renderer) {
    // Without a lookup for the shared materials there is nothing to compare with, so the renderer
    // keeps what it has.
    const auto& materialOf = engine::RenderAssets::Get().MaterialOf;
    if (!materialOf) return;
    for (size_t i = 0; i < renderer.Materials.size() && i < renderer.MaterialKeys.size(); ++i) {
        std::shared_ptr<engine::Material>& material = renderer.Materials[i];
        // Only a material that is still the shared one is cloned. On a second flight the slot
        // already holds a copy, the comparison fails and no further copy is made.
        if (material && materialOf(renderer.MaterialKeys[i]) == material) material = material->Clone();
    }
}
}  // namespace

const int Phoenix::Threshold = engine::ShaderProperty::Id("_threshold");

engine::Vec3 Phoenix::GetStartPos(const SkillStartValue& skillStartValue) {
    // The caster's position now is preferred to the one stored at the cast; the stored one serves
    // only when there is no caster.
    const engine::Vec3 from = Parent ? Parent->Position() : skillStartValue.StartPos;
    return from + skillStartValue.Dir + engine::Vec3(0, skillStartValue.EffectHigh, 0);
}

void Phoenix::Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel, int elementType,
                   const game::AttackConfig& attackConfig, const std::string& modelName,
                   const std::string& modelAb, const SkillStartValue& skillStartValue, int index) {
    // The base goes first, since the model's transform and the duration used for the shake below
    // are read after it.
    IntervalTimeSkill::Init(parent, skillId, skillLevel, elementType, attackConfig, modelName, modelAb,
                            skillStartValue, index);
    if (Transform) {
        Transform->SetPosition(GetStartPos(skillStartValue));
        // A zero aim cannot be normalised, so the model then keeps the rotation it has.
        if (glm::dot(skillStartValue.Dir, skillStartValue.Dir) > 0)
            Transform->SetRotation(engine::LookRotation(glm::normalize(skillStartValue.Dir)));
    }
    _moveSpeed = attackConfig.Speed;
    _renderers.clear();
    if (Transform && Transform->ChildCount() > 0) {
        if (engine::Transform* body = Transform->Child(0).FindDeep(BodyName)) {
            for (engine::Renderer* renderer : body->Owner().GetComponentsInChildren<engine::Renderer>(true)) {
                OwnMaterials(*renderer);
                _renderers.emplace_back(renderer);
            }
        }
    }
    // A pooled body may still carry the low value of its last fade, so it is made whole again
    // before it is seen.
    SetThreshold(1);
    if (GO)
        for (auto* trail : GO->GetComponentsInChildren<engine::TrailRenderer>(true))
            trail->Clear();
    // The default rounding mode sends halves to the even neighbour.
    EventServices::Broadcast<int, int>(CustomEventType::CameraShack, 0,
                                       static_cast<int>(std::lrint(Durtion * FramesPerSecond)));
    _isInHide = Flying;
}

void Phoenix::Update() {
    // The base step is called directly between the clock and the re-arming, not through the
    // interval class's own Update.
    UpdateTime();
    SkillAiBase::Update();
    ResetInterval();
    // The body dissolves with the fade's clock, from 1 down to 0.
    if (IsActive() && ForceTime > 0 && _isInHide == Fading) SetThreshold(ForceTime);
}

void Phoenix::Move() {
    if (_isInHide == Holding || !Transform) return;
    // The heading is read from the model on each step, so the flight follows the rotation set in
    // Init. At speed 12 a frame of 0.05 s moves the bird 0.6 units.
    Transform->SetPosition(Position() + Transform->Forward() * (engine::Time::DeltaTime() * _moveSpeed));
}

bool Phoenix::IsCheckHit() {
    return SkillAiBase::IsCheckHit() && _isInHide == Flying;
}

bool Phoenix::IsCheckOtherSkill() {
    return SkillAiBase::IsCheckOtherSkill() && _isInHide == Flying;
}

void Phoenix::ResetInterval() {
    if (Interval >= 0 || _isInHide != Flying || AttackConfig == nullptr) return;
    // Re-arming comes before the early returns below; otherwise a player without the wall would
    // leave the interval below zero and the unlock question would be asked again in every step.
    Interval = AttackConfig->Interval;
    if (!Transform || !Parent) return;
    const engine::Vec3 side = glm::cross(Transform->Forward(), engine::Up);
    // Asking may unlock the wall by its rule, and then hands back no record: no pieces this time.
    std::optional<HeroSkillSaveData> record;
    if (!HeroSkillServices::Instance().IsSkillUnlock(FireWallSkillId, record) || !record) return;
    const engine::Vec3 ground = MathHelper::ToNoY(Position());
    for (const float away : {SidePieceOffset, -SidePieceOffset}) {
        // The two pieces lie 1.1 units to either side of a level path, 2.2 apart, on the ground.
        // They get no direction, and they carry the saved wall's id and level, not the phoenix's.
        SkillStartValue start(ground + side * away, engine::Vec3(0), 1);
        HeroSkillServices::Instance().StartHeroSkill(Parent, PieceId, record->Id, record->Level, start);
    }
}

// Moves on by at most one state per call. With IsEnd true, flying sets the clock to 1, the fade
// waits until it reaches 0 and sets it to 0.5, and the hold recycles the bird once it falls below
// 0.
void Phoenix::CheckEnd() {
    if (!IsEnd()) return;
    switch (_isInHide) {
        case Flying:
            ForceTime = FadeTime;
            _isInHide = Fading;
            break;
        case Fading:
            if (ForceTime <= 0) {
                ForceTime = HoldTime;
                _isInHide = Holding;
            }
            break;
        default:
            if (ForceTime < 0) IsRecycle = true;
            break;
    }
}

void Phoenix::HitOtherSkill(SkillAiBase& otherSkill) {
    if (otherSkill.SkillId != FreezingField) return;
    FireBoom::Explode(*this);
    IsCombineOther = true;
    // Cutting the duration, unlike setting IsRecycle, lets the bird still go through its fade and
    // hold.
    Durtion = 0;
}

void Phoenix::SetThreshold(float value) {
    for (const auto& handle : _renderers) {
        // The handles do not keep the renderers alive, so one destroyed since Init is skipped.
        engine::Renderer* renderer = handle.Get();
        if (renderer == nullptr) continue;
        for (const auto& material : renderer->Materials)
            if (material) material->Set(Threshold, value);
    }
}

}  // namespace game
