#pragma once

#include "engine/math/Math.h"
#include "game/actors/RoleEnums.h"

namespace game {

/// The control effect one attack puts on the role it hits: which effect, for how long, how hard and
/// which way. A plain value made per hit from the attack's row.
struct ControlData {
    DeControlStateEnum AttackControl = DeControlStateEnum::None;
    float AttackControlTime = 0;  ///< seconds
    /// Strength of a knock-back, knock-up or pull; for a slow, the fraction of speed taken (0.3 = 30 %).
    float HitForce = 0;
    engine::Vec3 Dir{0};  ///< way of the push or pull, in the ground plane

    ControlData() = default;
    ControlData(DeControlStateEnum deControlStateEnum, float attackControlTime, float hitForce,
                engine::Vec3 dir)
        : AttackControl(deControlStateEnum),
          AttackControlTime(attackControlTime),
          HitForce(hitForce),
          Dir(dir) {}
};

}  // namespace game
