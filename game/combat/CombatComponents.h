#pragma once

namespace game {

/// Makes the battle's scene components known by class name: the camera controller, the camera follower
/// and the stick tuning.
void RegisterCombatComponents();

}  // namespace game
