#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {

class Transform;
struct MeshData;

/// Which transforms a skinned mesh's bones are, found by name once.
///
/// Held by whatever draws the mesh; the bones are handles, so a bone destroyed later counts as missing. A
/// mesh bone the skeleton lacks stays at its bind pose (its matrix is the identity).
class SkinBinding {
public:
    /// Looks up each of `boneNames` below `skeletonRoot` (the root itself included).
    void Bind(const Transform& skeletonRoot, const std::vector<std::string>& boneNames);
    size_t BoneCount() const { return _bones.size(); }
    size_t MissingCount() const;

    /// Fills `out` with one matrix per bone: the bone's pose in the space of `meshTransform` times its
    /// inverse bind pose, which is what the vertex shader multiplies bind-pose vertices by.
    void Fill(const Transform& meshTransform, const std::vector<Mat4>& inverseBindPoses,
              std::vector<Mat4>& out) const;

private:
    std::vector<Handle<Transform>> _bones;
};

/// The bone matrices of `mesh` posed by the transforms below `skeletonRoot`, in one call (binds every time;
/// keep a SkinBinding when drawing every frame).
void ComputeSkinMatrices(const Transform& skeletonRoot, const Transform& meshTransform, const MeshData& mesh,
                         std::vector<Mat4>& out);

}  // namespace engine
