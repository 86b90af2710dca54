/*
 * Totals the enhancement experience that a list of items yields as material.
 */
#include "game/battle/Equip.h"
#include "game/config/EquipTables.h"

namespace game {

int EquipConfigCategory::GetIntensifyExp(const std::vector<std::shared_ptr<Equip>>& equips) {
    int sum = 0;
    for (const auto& equip : equips) {
        // A null entry counts as 0, and an empty list gives 0.
        const EquipConfig* row = equip == nullptr ? nullptr : equip->EquipConfig();
        if (row != nullptr) sum += row->SupplyExp;
    }
    return sum;
}

}  // namespace game
