/*
 * Turns attack and hit-area rows into values a fight can use: the control effect of a hit, and the
 * world point an area is centred on. Both functions work from their arguments alone and keep no
 * state.
 */
#include "engine/core/Transform.h"
#include "game/actors/ControlData.h"
#include "game/config/AttackTables.h"

namespace game {
namespace {

/// Where a hit area sits relative to its owner.
enum class OffsetDir { Forward = 0, Left = 1, Right = 2, Back = 3 };

}  // namespace

ControlData AttackConfigCategory::GetControlData(const AttackConfig& attackConfig, engine::Vec3 dir) {
    return ControlData(attackConfig.AttackControl, attackConfig.AttackControlTime, attackConfig.HitForce,
                       dir);
}

engine::Vec3 ColliderFindConfigCategory::GetStartPos(const ColliderFindConfig& config,
                                                     const engine::Transform& transform) {
    const engine::Vec3 position = transform.Position();
    // Dir comes from the table as a plain number and is cast unchecked. With Dir 1 and OffsetDis 2
    // the centre lies two units against Right.
    switch (static_cast<OffsetDir>(config.Dir)) {
        case OffsetDir::Forward:
            return position + transform.Forward() * config.OffsetDis;
        case OffsetDir::Left:
            return position - transform.Right() * config.OffsetDis;
        case OffsetDir::Right:
            return position + transform.Right() * config.OffsetDis;
        case OffsetDir::Back:
            return position - transform.Forward() * config.OffsetDis;
    }
    // Reached when Dir is outside 0 to 3: the area then sits on its owner.
    return position;
}

}  // namespace game
