#pragma once

namespace game {

/// The stat rows the equipment and level-up screens show; the member name is the row's icon in the
/// UI package "Main".
enum class AttributeIcon {
    gongji = 0,         ///< attack
    fangyu = 1,         ///< defence
    baoji = 2,          ///< critical-hit rate
    baojishanghai = 3,  ///< critical damage
    shengming = 4,      ///< health
    naili = 5,          ///< tenacity
    mingzhong = 6,      ///< hit rate
    shanbi = 7,         ///< dodge
};

}  // namespace game
