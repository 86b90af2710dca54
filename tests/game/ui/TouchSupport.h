#pragma once

#include "engine/ui/Root.h"

namespace uitest {

/// Presses and releases the primary button on the middle of a widget, through the root's input, as a
/// finger would.
inline void TapCentre(engine::Widget& widget) {
    const engine::UiRect r = widget.RootRect();
    const float s = engine::UiRoot::Instance().ContentScale();
    const float x = (r.X + r.Width / 2) * s, y = (r.Y + r.Height / 2) * s;
    engine::UiRoot::Instance().HandlePointer(
        {engine::PointerPhase::Down, engine::PointerButton::Primary, x, y});
    engine::UiRoot::Instance().HandlePointer(
        {engine::PointerPhase::Up, engine::PointerButton::Primary, x, y});
}

}  // namespace uitest
