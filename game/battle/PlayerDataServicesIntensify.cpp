/*
 * Builds the list of things a player can spend on enhancement and defines the order equipment is
 * listed in. GetIntensifyMaterial collects owned equipment, takes out what is worn, passes the
 * rest through SortEquip and puts the forge coins in front. Both sort and list read quality
 * through one helper, so a missing table row is handled the same way in each.
 */
#include <algorithm>

#include "game/battle/Equip.h"
#include "game/battle/EquipServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/config/EquipTables.h"

// The enhancement materials and the equipment sort, which need the run-time items.

namespace game {
namespace {

int QualityOf(const game::Equip& equip) {
    const auto* config = equip.EquipConfig();
    // SortEquip can be given items whose row is missing; they count as quality 0 instead of
    // dereferencing null.
    return config == nullptr ? 0 : config->Quality;
}

}  // namespace

std::vector<GameItem> PlayerDataServices::GetIntensifyMaterial() {
    auto& equips = EquipServices::Instance();
    std::vector<std::shared_ptr<game::Equip>> candidates;
    for (const auto& item : equips.MyEquips) {
        // The bound is inclusive: an item whose Id equals RealEquipIdAbove is kept.
        const auto* config = item->EquipConfig();
        // Default looks are never material; a row missing altogether cannot be priced either.
        if (config != nullptr && config->Id >= EquipServices::RealEquipIdAbove) candidates.push_back(item);
    }
    for (const auto& [part, worn] : equips.Equippeds) {
        // Worn pieces are matched by Identify, not by pointer. A worn default look was filtered
        // out above, so nothing is found and nothing is erased.
        auto found = std::find_if(candidates.begin(), candidates.end(),
                                  [&](const auto& item) { return item->Identify() == worn->Identify(); });
        if (found != candidates.end()) candidates.erase(found);
    }
    SortEquip(candidates);

    std::vector<GameItem> materials;
    const std::pair<GoodsId, int> coins[] = {{GoodsId::ForgeCoinBlue, ForgeCoinBlue()},
                                             {GoodsId::ForgeCoinPurple, ForgeCoinPurple()},
                                             {GoodsId::ForgeCoinOrange, ForgeCoinOrange()}};
    for (const auto& [kind, count] : coins)
        if (count != 0) materials.push_back(GameItem::CreateGameItem(static_cast<int>(kind), count, 0, 0));
    // An equipment material carries the item's identity as its id.
    for (const auto& item : candidates)
        materials.push_back(GameItem::CreateGameItem(static_cast<int>(GoodsId::Equip), 1, QualityOf(*item),
                                                     item->Identify()));
    return materials;
}

void PlayerDataServices::SortEquip(std::vector<std::shared_ptr<game::Equip>>& list) {
    // Higher level comes first, then lower quality; ties keep their incoming order. Level/quality
    // pairs 0/4, 3/2, 3/1 become 3/1, 3/2, 0/4.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        const int levelA = a->EquipSaveData().Level;
        const int levelB = b->EquipSaveData().Level;
        if (levelA != levelB) return levelA > levelB;
        return QualityOf(*a) < QualityOf(*b);
    });
}

}  // namespace game
