#pragma once

#include "game/frame/Singleton.h"
#include "game/frame/save/GameItem.h"

namespace game {

/// Turns a goods record into a change of the player's holdings: currencies and experience go to the
/// player data store, equipment to the equipment service; other kinds grant nothing here.
///
/// A stateless service for the whole run. Grants never test a balance; energy may rise above its cap.
class GameItemServices final : public Singleton<GameItemServices> {
public:
    static constexpr int GameItemFirst = 4000;
    static constexpr int GameItemLast = 4199;

    void GetGameItem(const GameItem& item);

    /// Equipment of any part (30000 to 30006).
    static bool IsEquip(GoodsId goodsId) { return IsEquip(static_cast<int>(goodsId)); }
    static bool IsEquip(int id) {
        return id >= static_cast<int>(GoodsId::Equip) && id <= static_cast<int>(GoodsId::Shoes);
    }
    /// Goods picked up in battle only (4000 to 4199).
    static bool IsGameItem(GoodsId goodsId) {
        const int id = static_cast<int>(goodsId);
        return id >= GameItemFirst && id <= GameItemLast;
    }

private:
    friend class Singleton<GameItemServices>;
    GameItemServices() = default;
};

}  // namespace game
