/*
 * Builds goods records and converts them to and from JSON, storing the kind as its table number.
 */
#include "game/frame/save/GameItem.h"

#include "game/frame/save/SaveJson.h"

namespace game {

GameItem GameItem::CreateGameItem(int goodsId, int num, int quality, int id) {
    // Goods 30001 with id 12 gives Id 12 and Type Weapon; with id 0, Id is 30001 too.
    return GameItem{id != 0 ? id : goodsId, static_cast<GoodsId>(goodsId), num, quality};
}

void WriteSaveJson(SaveJsonValue& json, const GameItem& item) {
    json = SaveJsonValue::object();
    json["Id"] = item.Id;
    json["Type"] = static_cast<int>(item.Type);
    json["Number"] = item.Number;
    json["Quality"] = item.Quality;
}

bool ReadSaveJson(const SaveJsonValue& json, GameItem& out) {
    if (!json.is_object()) return false;
    // Missing fields keep the defaults of this new record, not what `out` held.
    GameItem item;
    ReadSaveField(json, "Id", item.Id);
    ReadSaveField(json, "Type", item.Type);
    ReadSaveField(json, "Number", item.Number);
    ReadSaveField(json, "Quality", item.Quality);
    out = item;
    return true;
}

}  // namespace game
