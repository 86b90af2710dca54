#pragma once

#include "game/frame/save/GameItem.h"

namespace game {

/// What a drop on the map is doing: resting, bouncing out of the body, spinning on the ground, flying to
/// the hero.
enum class ItemActionState { Idle = 0, Born = 1, Turn = 2, Fly = 3 };

/// One weighted entry of a level's drop list: the goods kind, its configuration id, its weight in the draw
/// and the range of how many one draw gives.
///
/// A plain value, built once per level and monster rank. Equipment named as "any part" (30000) is stored
/// under the kind of its row's part (30001 + part), so that it is pooled and shown by part.
struct DropData {
    int Probability = 0;  ///< weight in the draw
    int RealId = 0;       ///< the equipment row for equipment; 0 for other goods
    game::GoodsId GoodsId = game::GoodsId{0};
    int MaxNum = 0;
    int MinNum = 0;

    DropData() = default;
    DropData(int goodsId, int realId, int probability, int maxNum, int minNum);
};

}  // namespace game
