/*
 * Pays out a goods record by its Type: each currency, energy or experience kind hands Number to
 * the player data store and returns at once. What is left over reaches the equipment test, and a
 * kind outside that range is ignored without a log.
 */
#include "game/battle/GameItemServices.h"

#include "game/battle/EquipServices.h"
#include "game/battle/PlayerDataServices.h"

namespace game {

void GameItemServices::GetGameItem(const GameItem& item) {
    auto& player = PlayerDataServices::Instance();
    switch (item.Type) {
        case GoodsId::Gold:
            player.AddGold(item.Number);
            return;
        case GoodsId::Diamond:
            player.AddDiamond(item.Number);
            return;
        case GoodsId::Energy:
            player.AddEnergy(item.Number, true);
            return;
        case GoodsId::Exp:
            player.AddExp(item.Number);
            return;
        case GoodsId::CrystalElement:
            player.AddCrystalElement(item.Number);
            return;
        case GoodsId::ForgeCoinBlue:
            player.AddBlueForgeCoin(item.Number);
            return;
        case GoodsId::ForgeCoinPurple:
            player.AddPurpleForgeCoin(item.Number);
            return;
        case GoodsId::ForgeCoinOrange:
            player.AddOrangeForgeCoin(item.Number);
            return;
        default:
            break;
    }
    // Type decides that the goods are equipment, but Id picks the piece, so such a record needs
    // both. A Number of 3 adds the piece three times; zero or less adds nothing.
    if (!IsEquip(item.Type)) return;
    // One owned item per count, each with an identity of its own.
    for (int count = 0; count < item.Number; ++count)
        EquipServices::Instance().AddEquip(item.Id);
}

}  // namespace game
