/*
 * Registers four component types with the engine's class registry; each name is a separate string
 * literal, so renaming a C++ class alone leaves its registered name unchanged.
 */
#include "game/effects/EffectComponents.h"

#include "engine/core/ClassRegistry.h"
#include "game/effects/CustomTimer.h"
#include "game/effects/Delay.h"
#include "game/effects/RenderModelToTex.h"
#include "game/effects/ShadowTool.h"

namespace game {

void RegisterEffectComponents() {
    engine::ClassRegistry::AddComponent<ShadowTool>("ShadowTool");
    engine::ClassRegistry::AddComponent<CustomTimer>("CustomTimer");
    engine::ClassRegistry::AddComponent<Delay>("Delay");
    engine::ClassRegistry::AddComponent<RenderModelToTex>("RenderModelToTex");
}

}  // namespace game
