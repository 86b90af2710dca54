#pragma once

#include "game/combat/skills/IntervalTimeSkill.h"

namespace game {

/// The common ground of the hero's thunder skills: an interval object with the interval and duration of
/// its attack row, nothing more. The bolt, the ball and the cloud each change what they need of it.
class ThunderSkill : public IntervalTimeSkill {};

}  // namespace game
