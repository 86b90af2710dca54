#pragma once

namespace engine {

/// Makes "NavMeshAgent" and "NavMeshObstacle" available to prefabs by class name.
void RegisterNavigationComponents();

}  // namespace engine
