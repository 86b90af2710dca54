#pragma once

#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

/// A small, fast generator whose sequence is the same on every machine for the same seed
/// (xoshiro256**, seeded through splitmix64). The standard distributions differ between libraries, so
/// ranges are computed here.
class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }

    void Seed(uint64_t seed);
    uint64_t Next();
    /// A whole number in [min, max); `max` <= `min` gives `min`.
    int Range(int min, int max);
    /// A number in [min, max].
    float Range(float min, float max);
    /// A number in [0, 1).
    float Value();
    /// True with the given chance 0..1.
    bool Chance(float probability) { return Value() < probability; }
    /// A point in the unit disc, evenly spread.
    Vec2 InsideUnitCircle();
    /// A direction of length 1, evenly spread.
    Vec3 OnUnitSphere();

    /// The engine's own source (camera shake, picks, wandering), started from the host's seed.
    static Random& Engine();

private:
    uint64_t _s[4];
};

}  // namespace engine
