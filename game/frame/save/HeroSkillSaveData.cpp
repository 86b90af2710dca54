/*
 * Sets up hero skill records and converts them to and from JSON through matching field names,
 * which must stay the same for old saves to read back.
 */
#include "game/frame/save/HeroSkillSaveData.h"

#include "game/frame/save/SaveJson.h"

namespace game {

void HeroSkillSaveData::Init(int id, int unlockState) {
    Id = id;
    UnlockState = unlockState;
    Level = 1;
}

void WriteSaveJson(SaveJsonValue& json, const HeroSkillSaveData& record) {
    json = SaveJsonValue::object();
    json["Id"] = record.Id;
    json["UnlockState"] = record.UnlockState;
    json["Level"] = record.Level;
}

bool ReadSaveJson(const SaveJsonValue& json, HeroSkillSaveData& out) {
    if (!json.is_object()) return false;
    HeroSkillSaveData record;
    ReadSaveField(json, "Id", record.Id);
    ReadSaveField(json, "UnlockState", record.UnlockState);
    ReadSaveField(json, "Level", record.Level);
    // Keeps the rule that levels start at 1: a stored 0 or -3 becomes 1.
    if (record.Level < 1) record.Level = 1;
    out = record;
    return true;
}

}  // namespace game
