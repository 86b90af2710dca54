/*
 * Answers the save's requests for random numbers and equipment identities from an injected source,
 * or from a built-in fallback when none is set. The source is tested at each request, so setting
 * an empty function restores the fallback.
 */
#include "game/frame/save/SaveSeams.h"

#include "engine/core/Random.h"

namespace game {
namespace {

std::function<int(int, int)>& RandomSource() {
    static std::function<int(int, int)> source;
    return source;
}

std::function<int()>& IdSource() {
    static std::function<int()> source;
    return source;
}

}  // namespace

int SaveSeams::RandomNumber(int min, int max) {
    if (RandomSource()) return RandomSource()(min, max);
    return engine::Random::Engine().Range(min, max);
}

void SaveSeams::SetRandomNumber(std::function<int(int, int)> source) {
    RandomSource() = std::move(source);
}

int SaveSeams::GenerateId() {
    if (IdSource()) return IdSource()();
    // The count stands still while an injected source serves and resumes where it stopped.
    static int last = 0;
    return ++last;
}

void SaveSeams::SetGenerateId(std::function<int()> source) {
    IdSource() = std::move(source);
}

}  // namespace game
