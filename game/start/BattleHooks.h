#pragma once

namespace game {

/// Joins the battle's parts where each left the others a step to fill: the heroes and monsters find and
/// hit each other, monsters lay warnings, roles carry their bars and numbers, and a kill feeds the killer's
/// mana. Called once by the start road, after every class is registered.
void InstallBattleHooks();

}  // namespace game
