#pragma once

#include "engine/math/Math.h"

namespace game {

/// Where a screen pixel (origin bottom left, as cameras answer) lies on the UI root, in units from the
/// root's top left. The root is 750 units wide whatever the window's size.
engine::Vec2 ScreenToRoot(const engine::Vec2& screenPixel);

}  // namespace game
