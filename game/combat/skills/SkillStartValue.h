#pragma once

#include "engine/math/Math.h"

namespace game {

/// Where a skill object starts: the world position, the cast direction, the share of the skill's reach
/// the player chose with the skill stick (0 to 1; spawners and monsters pass a value of their own) and the
/// height of its effect above the start. Made per cast or per spawned piece and copied by whoever keeps it.
struct SkillStartValue {
    engine::Vec3 StartPos{0};
    engine::Vec3 Dir{0, 0, 1};
    float Dis = 0;
    float EffectHigh = 0;  ///< written from the skill's row before a hero skill starts

    SkillStartValue() = default;
    SkillStartValue(engine::Vec3 startPos, engine::Vec3 dir, float dis)
        : StartPos(startPos), Dir(dir), Dis(dis) {}
};

}  // namespace game
