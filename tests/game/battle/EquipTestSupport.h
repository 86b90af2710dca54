/*
 * Builds config tables in memory and hands them to the ConfigService singleton, so that a test
 * decides which rows the game's lookups find. The row helpers fill the columns they take and leave
 * the other columns as the struct sets them. The finished rows go to Register, which moves them
 * into a table of the given category and gives up ownership of it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/config/ConfigService.h"
#include "game/config/EquipTables.h"
#include "game/config/SkillTables.h"
#include "game/config/SkillUpgradeMoney.h"

namespace equiptest {

/// Registers a table made in the test from its rows.
template <typename Category, typename Row>
void Register(std::vector<Row> rows) {
    auto table = std::make_unique<Category>();
    table->Data = std::move(rows);
    game::ConfigService::sharedInstance().Register(std::move(table));
}

inline game::EquipConfig EquipRow(int id, int part, int quality, std::vector<std::string> attributes = {"0"},
                                  game::ElementType element = game::ElementType::Pu, int supplyExp = 0) {
    game::EquipConfig row;
    row.Id = id;
    row.Part = part;
    row.Quality = quality;
    row.EquipAttributes = std::move(attributes);
    row.ElementType = element;
    row.SupplyExp = supplyExp;
    return row;
}

/// The six default looks (101 to 106, row 101 with the enhancement factors) and these rows.
inline void EquipTable(std::vector<game::EquipConfig> rows) {
    std::vector<game::EquipConfig> all;
    // Part numbers start at 0 and ids at 101, so part 3 gets id 104.
    for (int part = 0; part <= 5; ++part)
        all.push_back(EquipRow(101 + part, part, 0));
    all[0].SupplyMoney = {100, 120, 150, 200, 300};
    // Ids are not checked: a caller's row numbered 101 to 106 would stand in the table beside the
    // default one.
    all.insert(all.end(), rows.begin(), rows.end());
    Register<game::EquipConfigCategory>(std::move(all));
}

inline game::HeroSkillConfig SkillRow(int id, int skillType, int tier, game::ElementType element,
                                      int unlockType = 0, int unlockId = 0, int unlockValue = 0) {
    game::HeroSkillConfig row;
    row.Id = id;
    row.SkillType = skillType;
    row.SkillLevel = tier;
    row.EleType = element;
    row.UnlockType = unlockType;
    row.UnlockId = unlockId;
    row.UnlockValue = unlockValue;
    return row;
}

}  // namespace equiptest
