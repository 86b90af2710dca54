/*
 * Flips a bottom-left pixel's y against the screen height, divides by the content scale (1 when
 * not positive), then converts through the root.
 */
#include "game/ui/UiCoordinates.h"

#include "engine/core/Screen.h"
#include "engine/ui/Root.h"

namespace game {

engine::Vec2 ScreenToRoot(const engine::Vec2& screenPixel) {
    const float scale = engine::UiRoot::Instance().ContentScale();
    const float height = static_cast<float>(engine::Screen::Height());
    const engine::Vec2 topLeft{screenPixel.x, height - screenPixel.y};
    return engine::UiRoot::Instance().RootToLocal(topLeft / (scale > 0 ? scale : 1.0f));
}

}  // namespace game
