#pragma once

#include "game/combat/bullets/MonsterBullets.h"

namespace game {

/// The hero's fire ball: a straight bullet that flies from the hero along the aim at the height of its
/// skill row, sets the first roles it reaches burning (its attack row's follow-up hurt) and ends there.
/// It changes nothing of the straight bullet, and nothing another skill does to it changes it.
class FireBall final : public BulletSkill {};

}  // namespace game
