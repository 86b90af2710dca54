#pragma once

#include <cstdint>
#include <string>

namespace game {

/// The game's own random generator, shared by all game code. It starts from the host's seed (mixed, so
/// that its numbers differ from the engine's own source) when first used, so one seed gives one run.
class RandomHelper {
public:
    /// A whole number from `lower` to `upper` - 1; `lower` when `upper` <= `lower`.
    static int RandomNumber(int lower, int upper);
    /// Three capital letters 'A' to 'Y'.
    static std::string RandomLetter();
    /// Starts the generator again from `seed` (a host that sets its seed late, tests).
    static void Seed(uint64_t seed);
};

}  // namespace game
