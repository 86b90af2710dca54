#pragma once

namespace cook {

/// Registers every component and record class that content may name, so the cook can check it. The game's
/// modules add their registration calls here as they come.
void RegisterContentClasses();

}  // namespace cook
