#include "game/frame/save/PlayerSaveCells.h"

#include <stdexcept>

namespace game {
namespace {

constexpr std::string_view ForgeCoinKeys[3] = {PlayerDataKey::ForgeCoin, PlayerDataKey::ForgeCoin1,
                                               PlayerDataKey::ForgeCoin2};

std::string_view ForgeKey(int which) {
    if (which < 0 || which > 2) throw std::out_of_range("forge coins come in three colours, 0 to 2");
    return ForgeCoinKeys[which];
}

}  // namespace

PlayerSaveCells::PlayerSaveCells(const PlayerSaveDefaults& defaults)
    : LastLoadDataGameVersion(std::string(PlayerDataKey::LastLoadDataGameVersion), defaults.GameVersion) {
    for (int which = 0; which < 3; ++which) {
        const int stored = DataSaveHelper::GetInt(ForgeKey(which), 0);
        _forgeCoins[which] = stored < 0 ? 0 : stored;
    }
}

int PlayerSaveCells::ForgeCoin(int which) const {
    ForgeKey(which);
    return _forgeCoins[which];
}

void PlayerSaveCells::SetForgeCoin(int which, int value) {
    DataSaveHelper::SetInt(ForgeKey(which), value);
    _forgeCoins[which] = value;
}

}  // namespace game
