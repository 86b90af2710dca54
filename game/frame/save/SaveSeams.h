#pragma once

#include <functional>

namespace game {

/// The few things the save needs from the frame's shared helpers (the game's random generator, the
/// identity source of equipment). Until those helpers are wired in, the defaults here serve: the
/// engine's seeded random source, and a counter that starts at 1 each run.
class SaveSeams {
public:
    /// A whole number in [min, max).
    static int RandomNumber(int min, int max);
    static void SetRandomNumber(std::function<int(int, int)> source);

    /// A fresh equipment identity.
    static int GenerateId();
    static void SetGenerateId(std::function<int()> source);
};

}  // namespace game
