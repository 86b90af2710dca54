#pragma once

#include <nlohmann/json_fwd.hpp>

namespace game {

/// The goods kinds by table number.
enum class GoodsId {
    Gold = 100,
    Diamond = 101,
    Energy = 102,
    Exp = 103,
    CrystalElement = 104,
    ForgeCoinBlue = 116,
    ForgeCoinPurple = 117,
    ForgeCoinOrange = 118,
    Item = 2000,
    ChestKey = 3000,
    GameItem = 4000,
    HpItem = 4001,
    Equip = 30000,
    Weapon = 30001,
    Helmet = 30002,
    Armor = 30003,
    Glove = 30004,
    Leggings = 30005,
    Shoes = 30006,
};

/// One goods record passed between rewards, drops and grants: a plain value.
struct GameItem {
    int Id = 0;                 ///< configuration id: the goods id unless an equipment id was given
    GoodsId Type = GoodsId{0};  ///< the goods kind; 0 names none, so a record without one grants nothing
    int Number = 0;
    int Quality = 0;

    /// `Id` is `id` when not 0, else `goodsId`.
    static GameItem CreateGameItem(int goodsId, int num, int quality, int id);
    /// A copy for a holder that must not share this record (the drop tally, a reward list).
    GameItem Clone() const { return *this; }

    bool operator==(const GameItem&) const = default;
};

void WriteSaveJson(nlohmann::ordered_json& json, const GameItem& item);
bool ReadSaveJson(const nlohmann::ordered_json& json, GameItem& out);

}  // namespace game
