#pragma once

#include <functional>

namespace game::startwindows {

/// The windows the start road and the scene switches open and close, on the game's window manager.

/// Loads the loading window's package at once; false when it is missing.
bool AddLoadPackage();
/// The start-up's loading window: not modal, shown after a short delay, and `onShown` runs once it is.
/// False when the window cannot be made.
bool OpenStartLoading(std::function<void()> onShown);
/// The loading window of a scene switch: modal, no animation. Opening it while it shows changes nothing.
void OpenSwitchLoading();
void CloseLoading();
bool LoadingShowing();
/// Fills the loading window's texts from the language table in the player's language. The start-up's
/// window opens before the tables and the save are read, so it shows its package texts until then.
void RetextLoading();
/// Loads the package every window shares; false when it is missing.
bool AddPublicPackage();
void CloseAllWindow();
/// The information bar and the home screen; `infoBarFirst` picks the order they open in.
void OpenHome(bool infoBarFirst);
/// The battle's package and its HUD.
void AddBattlePackage();
void OpenBattleHud();
/// Makes the start road's own windows known to the window manager by class name.
void RegisterWindows();

}  // namespace game::startwindows
