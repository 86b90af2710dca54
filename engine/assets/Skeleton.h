#pragma once

#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

/// A rest pose of bones that meshes bind to by name.
///
/// Parents come before their children; a root has parent -1. Rest values are local to the parent.
struct SkeletonData {
    std::vector<std::string> Names;
    std::vector<int> Parents;
    std::vector<Vec3> Positions;
    std::vector<Quat> Rotations;

    /// The bone's index, or -1.
    int Find(const std::string& name) const;
    /// Model-space rest matrices, one a bone.
    std::vector<Mat4> ModelPoses() const;
};

}  // namespace engine
