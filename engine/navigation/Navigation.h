#pragma once

namespace engine {

/// Makes "NavMeshAgent", "NavMeshObstacle" and "NavMeshTile" available to prefabs by class name.
void RegisterNavigationComponents();

}  // namespace engine
