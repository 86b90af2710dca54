#pragma once

namespace game {

/// Binds the equipment widgets' classes to their "Main" package items; the bindings take effect when the
/// package is added. Safe to call more than once.
void RegisterEquipWidgets();

}  // namespace game
