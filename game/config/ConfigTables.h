#pragma once

namespace game {

/// Makes every table of the game known to the loader and its record class known to the class registry,
/// so the cook can check authored tables against the same field lists. Calling it again changes nothing.
void RegisterConfigTables();

}  // namespace game
