#pragma once

#include <cmath>

#include "engine/math/Math.h"

namespace game {

/// Vector utilities of the game's rules (angles in degrees, y up).
class MathHelper {
public:
    /// The horizontal direction of an angle: 0 is forward (0, 0, 1), 90 is right (1, 0, 0).
    static engine::Vec3 GetVecBySingle(float angle) {
        const float radians = angle * 0.017453292f;
        return {std::sin(radians), 0, std::cos(radians)};
    }
    static engine::Vec3 ToNoY(const engine::Vec3& v) { return {v.x, 0, v.z}; }
};

}  // namespace game
