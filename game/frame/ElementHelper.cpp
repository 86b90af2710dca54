/*
 * Draws a random element number and maps element numbers to the asset names of their effects.
 */
#include "game/frame/ElementHelper.h"

#include "engine/core/Random.h"

namespace game {

namespace {
constexpr int FirstElement = 1001;  // thunder
constexpr int LastElement = 1005;   // wind
}  // namespace

int ElementHelper::RandomElement() {
    // The upper bound is one past the last element because Range leaves it out; without the + 1,
    // 1005 would never come up.
    return engine::Random::Engine().Range(FirstElement, LastElement + 1);
}

std::string ElementHelper::GetBallInABName(int type) {
    switch (type) {
        case 1001:
            return "leiyuansu_eff";
        case 1002:
            return "bingyuansu_eff";
        case 1003:
            return "huoyuansu_eff";
        case 1004:
            return "tuyuansu_eff";
        case 1005:
            return "fengyuansu_eff";
        default:
            return "";
    }
}

}  // namespace game
