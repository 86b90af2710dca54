#include "game/frame/RandomHelper.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

namespace game {

namespace {

// Keeps the game's stream apart from the engine's, which starts from the same seed.
constexpr uint64_t GameStream = 0x6e6f7276616e6531ull;

engine::Random& Generator() {
    static engine::Random random(engine::Runtime::Get().Seed() ^ GameStream);
    return random;
}

}  // namespace

int RandomHelper::RandomNumber(int lower, int upper) {
    return Generator().Range(lower, upper);
}

std::string RandomHelper::RandomLetter() {
    std::string letters;
    for (int i = 0; i < 3; ++i)
        letters += static_cast<char>(RandomNumber('A', 'Z'));
    return letters;
}

void RandomHelper::Seed(uint64_t seed) {
    Generator().Seed(seed ^ GameStream);
}

}  // namespace game
