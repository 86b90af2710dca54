#pragma once

namespace game {

/// Makes the element screen, the skill-upgrade pop-up and the combination rules known to the window
/// manager by class name, and binds the Main package's skill cell and ring item to their classes. Runs
/// before the Main package is first added; calling it again changes nothing.
void RegisterElementWindows();

}  // namespace game
