/*
 * Creates equipment records and converts them to and from JSON, with the element stored as its
 * number and damaged values repaired on reading.
 */
#include "game/frame/save/EquipSaveData.h"

#include "engine/core/Random.h"
#include "game/frame/IdGenerate.h"
#include "game/frame/save/SaveJson.h"

namespace game {

void EquipSaveData::Init(int id) {
    EqupeId = id;
    Identify = IdGenerate::GenerateId();
    Level = 1;
    CurrentExp = 0;
}

void EquipSaveData::InitEquipElementType(int type) {
    // A draw of 3 gives 1003, Huo. This relies on the five real elements keeping the numbers 1001
    // to 1005 without a gap.
    if (type == static_cast<int>(game::ElementType::Random))
        type = 1000 + engine::Random::Engine().Range(1, 6);
    ElementType = static_cast<game::ElementType>(type);
}

void WriteSaveJson(SaveJsonValue& json, const EquipSaveData& record) {
    json = SaveJsonValue::object();
    json["EqupeId"] = record.EqupeId;
    json["Identify"] = record.Identify;
    json["Level"] = record.Level;
    json["CurrentExp"] = record.CurrentExp;
    json["ElementType"] = static_cast<int>(record.ElementType);
}

bool ReadSaveJson(const SaveJsonValue& json, EquipSaveData& out) {
    if (!json.is_object()) return false;
    // Starting from a new record keeps old contents of `out` from showing through where a field is
    // missing.
    EquipSaveData record;
    ReadSaveField(json, "EqupeId", record.EqupeId);
    ReadSaveField(json, "Identify", record.Identify);
    ReadSaveField(json, "Level", record.Level);
    ReadSaveField(json, "CurrentExp", record.CurrentExp);
    ReadSaveField(json, "ElementType", record.ElementType);
    if (record.Level < 1) record.Level = 1;
    // Written as a negation so that NaN, which fails every comparison, also becomes 0.
    if (!(record.CurrentExp >= 0)) record.CurrentExp = 0;
    out = record;
    return true;
}

}  // namespace game
