#pragma once

namespace game {

/// Makes the information bar and the settings window known to the window manager by class name.
/// Start-up calls it once, before the first home entry; calling it again changes nothing.
void RegisterInfoBarWindows();

}  // namespace game
