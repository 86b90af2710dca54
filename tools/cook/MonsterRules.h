#pragma once

namespace cook {

/// Adds the rules that tie a monster's row to its content: its attack slots against its animator and clips,
/// and its shots against the muzzles of its model.
void RegisterMonsterRules();

}  // namespace cook
