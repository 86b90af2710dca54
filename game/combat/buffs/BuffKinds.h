#pragma once

namespace game {

/// Installs the buff kinds into the makers the role base's reactions use (holds, slows, tints, timers,
/// burns, the running slow). Start-up calls it once; calling it again changes nothing.
void InstallBuffKinds();

}  // namespace game
