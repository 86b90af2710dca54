#pragma once

namespace game {

/// Makes the rendering-effect components known to content by class name.
void RegisterEffectComponents();

}  // namespace game
