/*
 * Registers three scene components under their class-name strings and lets SkillEffectSwitch do
 * its own registration; it has to run before anything asks the registry for these names.
 */
#include "game/combat/CombatComponents.h"

#include "engine/core/ClassRegistry.h"
#include "game/combat/camera/CameraController.h"
#include "game/combat/camera/FollowToCamera.h"
#include "game/combat/input/UIHandShankTest.h"
#include "game/combat/skills/SkillEffectSwitch.h"

namespace game {

void RegisterCombatComponents() {
    engine::ClassRegistry::AddComponent<CameraController>("CameraController");
    engine::ClassRegistry::AddComponent<FollowToCamera>("FollowToCamera");
    engine::ClassRegistry::AddComponent<UIHandShankTest>("UIHandShankTest");
    SkillEffectSwitch::Register();
}

}  // namespace game
