#pragma once

namespace game {

/// Joins the drops to what feeds them and reads them: the monsters' deaths and pick-alls, the hero's
/// reach, the level flow's pick-ups and snapshot, the pause window's list, and the result window with its
/// victory and defeat openers and its way home.
void InstallDropHooks();

/// Entering a battle: a gold drop of nothing, made far over the map and picked up at once, so that the
/// gold pool exists before the first kill.
void PrimeDropPool();

}  // namespace game
