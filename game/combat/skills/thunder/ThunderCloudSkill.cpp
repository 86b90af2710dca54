/*
 * Keeps a cloud drifting after its caster and turns each expired interval into a single strike on
 * a random role. CheckHit does two jobs in one pass over the colliders: it handles meetings with
 * other skills and gathers the roles that may be struck, then draws one of them. HitTarget adds
 * the ray to the base strike. The height stored by Init is shared by the start position and by the
 * landing in Move, so it has to be set before the base start runs.
 */
#include "game/combat/skills/thunder/ThunderCloudSkill.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/actors/RoleAiBase.h"
#include "game/battle/HeroSkillServices.h"
#include "game/config/AttackTables.h"
#include "game/frame/CustomEventType.h"
#include "game/frame/Define.h"
#include "game/frame/EventServices.h"
#include "game/frame/ListHelper.h"
#include "game/frame/MathHelper.h"
#include "game/frame/media/ParticleService.h"

namespace game {

void ThunderCloudSkill::Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel,
                             int elementType, const game::AttackConfig& attackConfig,
                             const std::string& modelName, const std::string& modelAb,
                             const SkillStartValue& skillStartValue, int index) {
    _effectHigh = engine::Vec3(0, skillStartValue.EffectHigh, 0);  // the start position needs it
    ThunderSkill::Init(parent, skillId, skillLevel, elementType, attackConfig, modelName, modelAb,
                       skillStartValue, index);
    // A frame count of the cloud's whole life at the game's frame rate; halves go to the even neighbour.
    const int frames = static_cast<int>(std::lrint(Durtion * static_cast<float>(Define::Frame)));
    EventServices::Broadcast<int, int>(CustomEventType::CameraShack, ShakeSmall, frames);
}

engine::Vec3 ThunderCloudSkill::GetStartPos(const SkillStartValue& skillStartValue) {
    return skillStartValue.StartPos + _effectHigh;
}

void ThunderCloudSkill::Move() {
    if (!Parent || !Parent->IsActive() || !Transform || AttackConfig == nullptr) return;
    const engine::Vec3 pos = Position();
    const engine::Vec3 caster = Parent->Position();
    // The height difference is dropped, so the drift is level and the cloud keeps its height while
    // it follows.
    const engine::Vec3 dir = engine::SafeNormalize(MathHelper::ToNoY(caster - pos));
    const engine::Vec3 step = dir * GetAiScale() * AttackConfig->Speed * engine::Time::DeltaTime();
    const engine::Vec3 left = caster - pos;
    // Squared lengths are compared, which spares two roots. The step is level, but the remaining
    // way includes the height.
    if (glm::dot(step, step) > glm::dot(left, left)) {
        // The landing height is the effect height alone, without the caster's own height.
        Transform->SetPosition(MathHelper::ToNoY(caster) + _effectHigh);
    } else {
        Transform->SetPosition(pos + step);
    }
}

bool ThunderCloudSkill::IsCheckHit() {
    // The base test is asked only once the interval has run out; until then CheckHit can still
    // handle meetings.
    return Interval <= 0 && ThunderSkill::IsCheckHit();
}

void ThunderCloudSkill::CheckHit() {
    // The pass is skipped only when neither job is due, so meetings do not have to wait for the
    // strike interval.
    if (!IsCheckOtherSkill() && !IsCheckHit()) return;
    struct Candidate {
        std::shared_ptr<RoleAiBase> Role;
        engine::Handle<engine::Collider> Collider;
    };
    std::vector<Candidate> candidates;
    for (const auto& handle : GetColliders()) {
        if (IsCheckOtherSkill()) {
            if (engine::Collider* collider = handle.Get()) CheckHitOtherSkill(*collider);
        }
        if (!IsCheckHit()) continue;
        // The handle is resolved again because the meeting above may have ended the collider's
        // owner.
        engine::Collider* collider = handle.Get();
        if (collider == nullptr) continue;
        for (const std::string& tag : CanAttackTagList) {
            if (!collider->Owner().CompareTag(tag)) continue;
            auto* link = collider->Owner().GetComponentInParent<AiMonoBase>();
            std::shared_ptr<RoleAiBase> role = link != nullptr ? link->GetParent() : nullptr;
            if (role && role->IsActive() && !IsTargetHitted(role->Identify))
                candidates.push_back({role, handle});
            // The first matching tag settles the matter, so one collider adds at most one
            // candidate even if several tags would fit.
            break;
        }
    }
    // Without a candidate IsHit is left as it was, so an empty area does not count as a strike.
    if (candidates.empty()) return;
    // The copy shares ownership of the role, so the role object stays alive through the strike,
    // while the collider is held by a handle that has to be checked.
    Candidate chosen = ListHelper::ListRandom(candidates);
    // A meeting earlier in the pass may have ended what the chosen collider belongs to.
    engine::Collider* collider = chosen.Collider.Get();
    if (collider == nullptr || !chosen.Role->IsActive()) return;
    HitTarget(chosen.Role, *collider);
    IsHit = true;
}

bool ThunderCloudSkill::HitTarget(const std::shared_ptr<RoleAiBase>& ai, engine::Collider& collider) {
    const bool isHit = ThunderSkill::HitTarget(ai, collider);
    // The ray does not depend on the strike's result, so it also shows when the base strike
    // reports no hit. No model is handed over with it, unlike the thunderbolt's ray.
    if (Transform && ai->Transform)
        HeroSkillServices::Instance().ShowRay({}, Transform, engine::Vec3(0), ai->Transform,
                                              engine::Vec3(0, RayHeight, 0), RayTime);
    return isHit;
}

void ThunderCloudSkill::HitOtherSkill(SkillAiBase& otherSkill) {
    // Skills other than the phoenix leave the cloud unchanged. The burst deals its damage and
    // shows its effect at the cloud's present position, and then the remaining duration is
    // dropped.
    if (otherSkill.SkillId != Phoenix) return;
    BoomHurt();
    ParticleService::Instance().ShowParticle(BoomEffect, Bundle, Position(), engine::Vec3(0), 1, true);
    EventServices::Broadcast<int, int>(CustomEventType::CameraShack, ShakeBig, BoomShakeFrames);
    IsCombineOther = true;
    Durtion = 0;
}

}  // namespace game
