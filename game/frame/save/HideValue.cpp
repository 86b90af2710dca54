#include "game/frame/save/HideValue.h"

#include <bit>

#include "game/frame/RandomHelper.h"
#include "game/frame/save/DataSaveHelper.h"
#include "game/frame/save/PlayerDataKey.h"

namespace game {
namespace {

int& FetchedKey() {
    static int key = -1;  // -1 until the first transform of the run
    return key;
}

}  // namespace

int HideInt::IntHideKey() {
    int& key = FetchedKey();
    if (key >= 0) return key;
    const int stored = DataSaveHelper::GetInt(PlayerDataKey::IntHideKey, -1);
    if (stored >= 0) {
        key = stored;
    } else {  // absent, or damaged beyond use: only plain values are stored, so a new key loses nothing
        key = RandomHelper::RandomNumber(KeyMin, KeyMax);
        DataSaveHelper::SetInt(PlayerDataKey::IntHideKey, key);
    }
    return key;
}

double HideDouble::Flip(double value) {
    static_assert((Mask & 0x7FF0'0000'0000'0000ull) == 0, "the mask must leave the exponent alone");
    return std::bit_cast<double>(std::bit_cast<uint64_t>(value) ^ Mask);
}

}  // namespace game
