#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "game/frame/Singleton.h"

namespace engine {
class Transform;
}

namespace game {

class RoleAiBase;
struct ColliderFindConfig;

/// Turns a hit-area row and the striker's transform into the colliders inside the area: a sector, a box,
/// a sphere or a ring, placed ahead of, beside or behind the striker. Every hit goes through it.
///
/// A stateless service for the run; the physics queries see transforms as game code last left them.
class ColliderFindServices final : public Singleton<ColliderFindServices> {
public:
    using Colliders = std::vector<engine::Handle<engine::Collider>>;

    /// Empty without a row or for an area type outside 0 to 3. A non-empty `tag` keeps only colliders whose
    /// object bears it, tested before the shapes: a monster looking for the hero in a packed crowd on the
    /// same layer then pays for the hero alone.
    Colliders FindCollidersByConfig(const ColliderFindConfig* config, const engine::Transform& transform,
                                    int layerMask, float sizeScale, std::string_view tag = {}) const;
    /// Within `dis` of `pos` and less than `angle` / 2 degrees off `forward`.
    Colliders FindSector(engine::Vec3 pos, float dis, int layerMask, float angle, engine::Vec3 forward,
                         std::string_view tag = {}) const;
    /// Within `bigDis` of `pos` and, on the ground plane, farther than `smallDis`.
    Colliders FindRing(engine::Vec3 pos, float smallDis, float bigDis, int layerMask,
                       std::string_view tag = {}) const;
    Colliders FindSquare(engine::Vec3 pos, engine::Vec3 boxSize, engine::Quat rotation, int layerMask,
                         std::string_view tag = {}) const;
    Colliders FindCircle(engine::Vec3 pos, float dis, int layerMask, std::string_view tag = {}) const;

    /// The roles' layers (Role 9, BigRole 13).
    static int RoleLayers();

private:
    friend class Singleton<ColliderFindServices>;
    ColliderFindServices() = default;
};

}  // namespace game
