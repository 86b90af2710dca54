/*
 * Draws 64-bit values from a four-word state and shapes them into ranges, fractions, disc points
 * and directions. Every draw goes through Next, so each call moves the sequence on for all later
 * ones.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

uint64_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::Seed(uint64_t seed) {
    uint64_t state = seed;
    for (uint64_t& s : _s)
        s = SplitMix(state);
}

uint64_t Random::Next() {
    const uint64_t result = Rotl(_s[1] * 5, 7) * 9;
    const uint64_t t = _s[1] << 17;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The subtraction is done in 64 bits because the distance between two ints can exceed an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t draw;
    do {
        draw = Next();
    } while (draw >= limit);
    return static_cast<int>(min + static_cast<int64_t>(draw % span));
}

float Random::Value() {
    // The top 24 bits fit a float exactly, so the largest result is (2^24 - 1) / 2^24, still below
    // 1.
    return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24);
}

float Random::Range(float min, float max) {
    // Dividing by 2^24 - 1 instead lets t reach 1, which makes max attainable.
    const float t = static_cast<float>(Next() >> 40) / static_cast<float>((1ull << 24) - 1);
    return min + (max - min) * t;
}

Vec2 Random::InsideUnitCircle() {
    const float angle = Value() * 6.2831853f;
    // Area grows with the square of the radius; without the root, points would crowd the centre.
    const float radius = std::sqrt(Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vec3 Random::OnUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    const float angle = Value() * 6.2831853f;
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Random& Random::Engine() {
    static Random engine(1);
    return engine;
}

}  // namespace engine
