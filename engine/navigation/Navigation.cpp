/*
 * Ties class names to the navigation components; prefabs find them by these strings, so renaming
 * one breaks the prefabs that use it.
 */
#include "engine/navigation/Navigation.h"

#include "engine/core/ClassRegistry.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshTile.h"

namespace engine {

void RegisterNavigationComponents() {
    ClassRegistry::AddComponent<NavMeshAgent>("NavMeshAgent");
    ClassRegistry::AddComponent<NavMeshObstacle>("NavMeshObstacle");
    ClassRegistry::AddComponent<NavMeshTile>("NavMeshTile");
}

}  // namespace engine
