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

    /// Percent chance that a defender with `myDodge` dodges an attacker with `otherHit`: at most 50, none
    /// without dodge. With both 0 the answer is no number, which is never above a roll.
    static float CountDodge(float myDodge, float otherHit) {
        return 100 * myDodge / (2 * myDodge + 10 * otherHit);
    }
    /// Percent chance that an attacker with `myCrit` strikes a defender with `otherTenacity` critically:
    /// at most 66.7 (no tenacity). With both 0 the answer is no number, which is never above a roll.
    static float CountCirt(float myCrit, float otherTenacity) {
        return 100 * myCrit / (15 * otherTenacity + 1.5f * myCrit);
    }
};

}  // namespace game
