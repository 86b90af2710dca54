/*
 * Hands out identities from counters that only grow, and random strings. The equipment counter is
 * mirrored into a weakly held store, if one is attached and still alive, each time it changes here
 * through a new or reserved identity.
 */
#include "game/frame/IdGenerate.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/frame/RandomHelper.h"

namespace game {

namespace {

int gameIdCount = 0;
int increase = 0;
uint64_t guidCount = 0;
std::weak_ptr<IdCounterStore> counterStore;

}  // namespace

int IdGenerate::GenerateGameId() {
    return ++gameIdCount;
}

int IdGenerate::GenerateId() {
    ++increase;
    if (auto store = counterStore.lock()) store->StoreIdCounter(increase);
    return increase;
}

std::string IdGenerate::GetOnlyIdWithGuidAndTime() {
    // Version 4 layout: random bits with the version and variant nibbles fixed.
    auto hex = [](int count) {
        std::string digits;
        for (int i = 0; i < count; ++i)
            digits += "0123456789abcdef"[RandomHelper::RandomNumber(0, 16)];
        return digits;
    };
    const char variant = "89ab"[RandomHelper::RandomNumber(0, 4)];
    // The sequence number keeps two results of one run distinct even if their random digits were
    // equal.
    return fmt::format("{}-{}-4{}-{}{}-{}-{}", hex(8), hex(4), hex(3), variant, hex(3), hex(12), ++guidCount);
}

void IdGenerate::SetCounterStore(std::weak_ptr<IdCounterStore> store) {
    counterStore = std::move(store);
    // Takes the larger value: with 5 handed out and 3 stored, the next identity is 6, not 4.
    if (auto held = counterStore.lock()) increase = std::max(increase, held->LoadIdCounter());
}

void IdGenerate::ReserveUpTo(int id) {
    if (id <= increase) return;
    increase = id;
    if (auto store = counterStore.lock()) store->StoreIdCounter(increase);
}

}  // namespace game
