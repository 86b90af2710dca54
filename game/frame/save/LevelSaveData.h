#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>

#include "game/frame/Dictionary.h"
#include "game/frame/save/ElementType.h"
#include "game/frame/save/GameItem.h"

namespace game {

/// What a running chapter is made of at the start of a level, as the battle services report it.
struct RunningLevel {
    Dictionary<int, GameItem> DropItems;  ///< collected drops by goods kind
    int DropExp = 0;
    int ResurgenceNumber = 0;  ///< revivals the hero used
    Dictionary<ElementType, int> Elements;
    float Hp = 0;
    float MP = 0;
    int MapId = 0;       ///< configuration id of the current map
    int CurLevelId = 0;  ///< id of the level being started
    int ChapterId = 0;   ///< the chapter the level belongs to
};

/// The snapshot of a running chapter, taken when its next level starts, so that a chapter left
/// unfinished can be resumed. A plain value: it copies the tables it records, so later changes to
/// the running battle do not reach the snapshot until it is taken again.
struct LevelSaveData {
    int isSaveData = 0;  ///< 1 while the snapshot holds a running chapter
    int MapId = 0;
    float Hp = 0;
    float MP = 0;
    int CurLevelId = 0;
    std::optional<Dictionary<int, GameItem>> DropItems;  ///< none after a reset
    int Exp = 0;
    int ResurgenceNumber = 0;
    Dictionary<ElementType, int> Elements;
    int ChapterId = 0;  ///< the chapter of CurLevelId, so a resume enters the chapter it left; 0 in old saves

    /// Where SetData() reads the running chapter from; the battle services install it.
    static void SetRunningLevelSource(std::function<RunningLevel()> source);

    /// Captures the running chapter from the installed source. Logs an error and changes nothing when
    /// no source is installed.
    void SetData();
    void SetData(const RunningLevel& running);
    /// Empties the snapshot: not resumable, no drops, no elements.
    void ReSetData();

    bool operator==(const LevelSaveData&) const = default;
};

void WriteSaveJson(nlohmann::ordered_json& json, const LevelSaveData& record);
/// Missing or damaged fields get their defaults (damaged drop or element entries are dropped). False
/// when not an object.
bool ReadSaveJson(const nlohmann::ordered_json& json, LevelSaveData& out);

}  // namespace game
