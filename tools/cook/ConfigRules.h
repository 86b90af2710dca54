#pragma once

namespace cook {

/// Adds the game's rules for its tables that a field list cannot say (see TableCooker::AddRule).
void RegisterConfigRules();

}  // namespace cook
