#include "game/frame/save/LevelSaveData.h"

#include "engine/core/Log.h"
#include "game/frame/save/SaveJson.h"

namespace game {
namespace {

std::function<RunningLevel()>& Source() {
    static std::function<RunningLevel()> source;
    return source;
}

}  // namespace

void LevelSaveData::SetRunningLevelSource(std::function<RunningLevel()> source) {
    Source() = std::move(source);
}

void LevelSaveData::SetData() {
    if (!Source()) {
        engine::Log::Error("The level snapshot has no running level to read");
        return;
    }
    SetData(Source()());
}

void LevelSaveData::SetData(const RunningLevel& running) {
    DropItems = running.DropItems;
    Exp = running.DropExp;
    ResurgenceNumber = running.ResurgenceNumber;
    Elements = running.Elements;
    Hp = running.Hp;
    MP = running.MP;
    isSaveData = 1;
    MapId = running.MapId;
    CurLevelId = running.CurLevelId;
    ChapterId = running.ChapterId;
}

void LevelSaveData::ReSetData() {
    Hp = MP = 0;
    DropItems.reset();
    Exp = 0;
    ResurgenceNumber = 0;
    Elements.Clear();
    isSaveData = 0;
    MapId = 0;
    CurLevelId = 0;
    ChapterId = 0;
}

void WriteSaveJson(SaveJsonValue& json, const LevelSaveData& record) {
    json = SaveJsonValue::object();
    json["isSaveData"] = record.isSaveData;
    json["MapId"] = record.MapId;
    json["Hp"] = record.Hp;
    json["MP"] = record.MP;
    json["CurLevelId"] = record.CurLevelId;
    if (record.DropItems)
        WriteSaveJson(json["DropItems"], *record.DropItems);
    else
        json["DropItems"] = nullptr;
    json["Exp"] = record.Exp;
    json["ResurgenceNumber"] = record.ResurgenceNumber;
    WriteSaveJson(json["Elements"], record.Elements);
    json["ChapterId"] = record.ChapterId;
}

bool ReadSaveJson(const SaveJsonValue& json, LevelSaveData& out) {
    if (!json.is_object()) return false;
    LevelSaveData record;
    ReadSaveField(json, "isSaveData", record.isSaveData);
    ReadSaveField(json, "MapId", record.MapId);
    ReadSaveField(json, "Hp", record.Hp);
    ReadSaveField(json, "MP", record.MP);
    ReadSaveField(json, "CurLevelId", record.CurLevelId);
    Dictionary<int, GameItem> drops;
    auto found = json.find("DropItems");
    if (found != json.end() && ReadSaveJson(*found, drops)) record.DropItems = std::move(drops);
    ReadSaveField(json, "Exp", record.Exp);
    ReadSaveField(json, "ResurgenceNumber", record.ResurgenceNumber);
    ReadSaveField(json, "Elements", record.Elements);
    ReadSaveField(json, "ChapterId", record.ChapterId);
    out = std::move(record);
    return true;
}

}  // namespace game
