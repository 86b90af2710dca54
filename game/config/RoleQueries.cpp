/*
 * Turns rows of the hero and monster level tables into RoleBaseAttr stat rows. The hero path
 * builds a new value per call, while the monster path asks a shared cache first and reads the
 * table on a miss. Both log an error and return a default-built RoleBaseAttr when there is no row
 * to build from. The cache takes no lock, so its callers must not overlap on different threads.
 */
#include <string>
#include <unordered_map>

#include <fmt/format.h>

#include "game/actors/RoleBaseAttr.h"
#include "game/config/ConfigService.h"
#include "game/config/RoleTables.h"
#include "game/frame/LogHelper.h"

namespace game {
namespace {

/// Stat rows by (level, monster) key, filled as new pairs spawn and kept for the run.
std::unordered_map<std::string, std::shared_ptr<const RoleBaseAttr>>& MonsterCache() {
    // Built on the first call, so static initialisation order between source files does not
    // matter.
    static std::unordered_map<std::string, std::shared_ptr<const RoleBaseAttr>> cache;
    return cache;
}

/// The level's row, else the table's last row; null for an empty table.
const MonsterLevelData* MonsterLevelRow(int monsterLevel) {
    const ConfigService& config = ConfigService::sharedInstance();
    if (const auto* row = config.Get<MonsterLevelData>(monsterLevel)) return row;
    // Levels below the table land here too: with rows 1 to 50, both 0 and 60 get the last row.
    const auto rows = config.GetAll<MonsterLevelData>();
    return rows.empty() ? nullptr : rows.back();
}

// Index of the monster's entry in the row's parallel stat lists. In {20001, 20002}, 20002 gives 1;
// an unlisted id gives 0, the same as the first monster.
int PositionOf(const std::vector<int>& ids, int monsterId) {
    for (size_t at = 0; at < ids.size(); ++at)
        if (ids[at] == monsterId) return static_cast<int>(at);
    return 0;
}

}  // namespace

RoleBaseAttr HeroLevelDataCategory::GetHeroData(int id, int lv) {
    (void)id;
    const auto* row = ConfigService::sharedInstance().Get<HeroLevelData>(lv);
    if (row == nullptr) {
        LogHelper::LogError(fmt::format("HeroLevelData has no level {}", lv));
        return {};
    }
    return RoleBaseAttr::Create(*row);
}

std::string MonsterLevelDataCategory::GetKey(int monsterLevel, int monsterId) {
    return fmt::format("L{}I{}", monsterLevel, monsterId);
}

std::shared_ptr<const RoleBaseAttr> MonsterLevelDataCategory::GetMonsterData(int monsterId,
                                                                             int monsterLevel) {
    // The key holds the level asked for, not that of the row found, so two levels beyond the table
    // get separate entries built from one row.
    const std::string key = GetKey(monsterLevel, monsterId);
    auto& cache = MonsterCache();
    if (auto found = cache.find(key); found != cache.end()) return found->second;

    const MonsterLevelData* row = MonsterLevelRow(monsterLevel);
    if (row == nullptr) {
        LogHelper::LogError(fmt::format("MonsterLevelData has no rows for monster {}", monsterId));
        // Returning before the emplace means the next call searches the table again.
        return std::make_shared<const RoleBaseAttr>();
    }
    auto attr = std::make_shared<const RoleBaseAttr>(
        RoleBaseAttr::Create(*row, PositionOf(row->MonsterIds, monsterId)));
    cache.emplace(key, attr);
    return attr;
}

void MonsterLevelDataCategory::Clear() {
    // Until this runs, a cached pair keeps its stats even if the table behind it changes.
    MonsterCache().clear();
}

}  // namespace game
