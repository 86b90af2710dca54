/*
 * Looks up bones by name and chains local rest transforms into model space.
 */
#include "engine/assets/Skeleton.h"

namespace engine {

int SkeletonData::Find(const std::string& name) const {
    for (size_t i = 0; i < Names.size(); ++i) {
        if (Names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::vector<Mat4> SkeletonData::ModelPoses() const {
    std::vector<Mat4> poses(Names.size());
    for (size_t i = 0; i < Names.size(); ++i) {
        const Mat4 local = Compose(Positions[i], Rotations[i], Vec3(1));
        // The parent's matrix is already final because parents come first; parent times local
        // applies the bone's own transform before its parent's.
        poses[i] = Parents[i] < 0 ? local : poses[static_cast<size_t>(Parents[i])] * local;
    }
    return poses;
}

}  // namespace engine
