#pragma once

namespace game {

/// Joins the level flow to the windows above it: the battle screen's level line, the element choice, the
/// level-switch cover, the resume question at home, and the element window's pick and switch.
void InstallLevelHooks();

}  // namespace game
