#include "engine/assets/MeshData.h"

#include <algorithm>

namespace engine {

void MeshData::ComputeBounds() {
    if (Positions.empty()) {
        BoundsMin = BoundsMax = Vec3(0);
        return;
    }
    BoundsMin = BoundsMax = Positions.front();
    for (const Vec3& p : Positions) {
        BoundsMin = glm::min(BoundsMin, p);
        BoundsMax = glm::max(BoundsMax, p);
    }
}

}  // namespace engine
