#include "engine/navigation/Navigation.h"

#include "engine/core/ClassRegistry.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"

namespace engine {

void RegisterNavigationComponents() {
    ClassRegistry::AddComponent<NavMeshAgent>("NavMeshAgent");
    ClassRegistry::AddComponent<NavMeshObstacle>("NavMeshObstacle");
}

}  // namespace engine
