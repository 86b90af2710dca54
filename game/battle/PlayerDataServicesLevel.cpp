/*
 * Turns gained experience into levels and tells listeners about the rise. AddExp walks the level
 * rows, spending each row's NeedExp, then hands the number of levels to UpGrade, which caps the
 * level and broadcasts the events. _levelDataConfig caches the level whose row is in use and has
 * to follow PlayerLevel, so both methods and InitData update it.
 */
#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "game/battle/PlayerDataServices.h"
#include "game/config/ConfigService.h"
#include "game/config/RoleTables.h"
#include "game/frame/EventServices.h"

// The player's level and experience rules of the player data service.

namespace game {

void PlayerDataServices::InitData() {
    _levelDataConfig = PlayerLevel.Value();
    if (LevelDataConfig() == nullptr)
        engine::Log::Warning("No hero level row for player level {}", _levelDataConfig);
}

const HeroLevelData* PlayerDataServices::LevelDataConfig() {
    return ConfigService::sharedInstance().TryGet<HeroLevelData>(_levelDataConfig);
}

void PlayerDataServices::AddExp(int value) {
    if (value < 0) return;
    if (_levelDataConfig != PlayerLevel.Value()) InitData();  // the level was set from outside
    // Summed in 64 bits, so a large reward cannot overflow before the levels are taken off.
    int64_t total = int64_t{PlayerExp.Value()} + value;
    const HeroLevelData* row = LevelDataConfig();
    int gained = 0;
    // With level 3 needing 100 and level 4 needing 200, 80 held plus 150 gives 230: level 4 is
    // reached and 130 stays. Without a row the experience just accumulates.
    while (row != nullptr && total >= row->NeedExp) {
        const int need = row->NeedExp;
        // PlayerLevel is not written until UpGrade runs, so the levels gained so far are added
        // here.
        const int nextLevel = PlayerLevel.Value() + gained + 1;
        const HeroLevelData* next = nextLevel <= MaxPlayerLevel
                                        ? ConfigService::sharedInstance().TryGet<HeroLevelData>(nextLevel)
                                        : nullptr;
        if (next == nullptr) {  // the top level: experience waits one point short of the threshold
            total = std::max(0, need - 1);
            break;
        }
        _levelDataConfig = nextLevel;
        total -= need;
        ++gained;
        row = next;
    }
    if (gained > 0) UpGrade(gained);
    PlayerExp.SetValue(static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int>::max())));
}

void PlayerDataServices::UpGrade(int level) {
    if (level <= 0) return;
    const int before = PlayerLevel.Value();
    // Widened before the addition so a huge step is capped at MaxPlayerLevel instead of wrapping.
    // At the cap nothing is broadcast, and several levels at once send each event a single time.
    const int after = static_cast<int>(std::min<int64_t>(int64_t{before} + level, MaxPlayerLevel));
    if (after <= before) return;
    PlayerLevel.SetValue(after);
    _levelDataConfig = after;
    EventServices::Broadcast(CustomEventType::UpGradePlayerLevel);
    EventServices::Broadcast(CustomEventType::RefreshRoleLevelData);
    EventServices::Broadcast(CustomEventType::UpGradeFight);
}

bool PlayerDataServices::IsHaveLevelReward() {
    return PlayerLastLevel.Value() < PlayerLevel.Value();
}

}  // namespace game
