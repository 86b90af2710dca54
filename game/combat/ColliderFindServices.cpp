/*
 * Answers hit-area queries by reducing each shape to a physics overlap and filtering the result.
 * FindCollidersByConfig derives the start position from the row and dispatches on AreaType. The
 * box and the sphere go straight to the physics world, while the sector and the ring first take a
 * sphere through FindCircle and then drop colliders by their object's position. No state is kept
 * between calls.
 */
#include "game/combat/ColliderFindServices.h"

#include <limits>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/config/AttackTables.h"
#include "game/frame/MathHelper.h"
#include "game/frame/TagAndLayerHelper.h"

namespace game {

namespace {
/// Height of a box area, units.
constexpr float BoxHeight = 4;
}  // namespace

int ColliderFindServices::RoleLayers() {
    return static_cast<int>(TagAndLayerHelper::GetOpenRoleLayer());
}

ColliderFindServices::Colliders ColliderFindServices::FindCollidersByConfig(
    const ColliderFindConfig* config, const engine::Transform& transform, int layerMask,
    float sizeScale, std::string_view tag) const {
    if (config == nullptr) return {};
    const engine::Vec3 start = ColliderFindConfigCategory::GetStartPos(*config, transform);
    const engine::Vec3 flat = MathHelper::ToNoY(start);
    switch (config->AreaType) {
        case 0:
            // For a sector, Long is the radius and Width the full opening angle in degrees, which
            // is why sizeScale is applied to Long alone.
            return FindSector(flat, config->Long * sizeScale, layerMask, config->Width, transform.Forward(), tag);
        case 1:
            // The factor 0.5 turns full sides into half sides: Width 2 and Long 6 at scale 1 give
            // (1, 2, 3). The scale stretches the height as well.
            return FindSquare(flat, engine::Vec3(config->Width, BoxHeight, config->Long) * 0.5f * sizeScale,
                              engine::FromEuler(transform.EulerAngles()), layerMask, tag);
        case 2:
            return FindCircle(flat, config->Long * sizeScale, layerMask, tag);
        case 3:
            // The ring gets the unflattened start, so its outer sphere sits at the start's own
            // height; FindRing flattens only for the inner test.
            return FindRing(start, config->Width * sizeScale, config->Long * sizeScale, layerMask, tag);
        default:
            return {};
    }
}

ColliderFindServices::Colliders ColliderFindServices::FindSector(engine::Vec3 pos, float dis, int layerMask,
                                                                 float angle, engine::Vec3 forward,
                                                                 std::string_view tag) const {
    Colliders kept;
    for (const auto& collider : FindCircle(pos, dis, layerMask, tag)) {
        // The angle is measured to the object's position, not to the collider's surface, so a
        // large collider that reaches into the sector is still dropped when its origin lies
        // outside.
        const engine::Vec3 to = collider->GetTransform().Position() - pos;
        const float lengths = glm::length(to) * glm::length(forward);
        // An object exactly at pos, or a zero forward, has no direction; skipping it avoids a
        // division by zero.
        if (lengths <= 0) continue;
        // Rounding can push the quotient slightly past 1, where acos would return NaN and the
        // collider would be lost.
        const float cosine = std::clamp(glm::dot(to, forward) / lengths, -1.0f, 1.0f);
        // Angle is the whole opening: 90 keeps objects less than 45 degrees to either side, and
        // one at exactly 45 is left out.
        if (glm::degrees(std::acos(cosine)) < angle * 0.5f) kept.push_back(collider);
    }
    return kept;
}

ColliderFindServices::Colliders ColliderFindServices::FindRing(engine::Vec3 pos, float smallDis, float bigDis,
                                                               int layerMask, std::string_view tag) const {
    Colliders kept;
    const engine::Vec3 centre = MathHelper::ToNoY(pos);
    for (const auto& collider : FindCircle(pos, bigDis, layerMask, tag)) {
        const engine::Vec3 offset = MathHelper::ToNoY(collider->GetTransform().Position()) - centre;
        // Squared lengths are compared to save a square root. With smallDis 3, an object 3 units
        // away gives 9 > 9 and is dropped, one at 4 gives 16 and stays.
        if (glm::dot(offset, offset) > smallDis * smallDis) kept.push_back(collider);
    }
    return kept;
}

ColliderFindServices::Colliders ColliderFindServices::FindSquare(engine::Vec3 pos, engine::Vec3 boxSize,
                                                                 engine::Quat rotation, int layerMask,
                                                                 std::string_view tag) const {
    return engine::PhysicsWorld::Get().OverlapBox(pos, boxSize, rotation, static_cast<uint32_t>(layerMask),
                                                  engine::QueryTriggers::Collide, tag);
}

ColliderFindServices::Colliders ColliderFindServices::FindCircle(engine::Vec3 pos, float dis,
                                                                 int layerMask, std::string_view tag) const {
    return engine::PhysicsWorld::Get().OverlapSphere(pos, dis, static_cast<uint32_t>(layerMask),
                                                     engine::QueryTriggers::Collide, tag);
}

}  // namespace game
