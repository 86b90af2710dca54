#pragma once

namespace game {

/// A side of a square map tile, and so one of its four doors. The value is the door's index in its tile.
enum class DoorType { Left = 0, Top = 1, Right = 2, Down = 3, None = -1 };

}  // namespace game
