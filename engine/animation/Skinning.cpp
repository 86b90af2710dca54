/*
 * Poses a skinned mesh by resolving its bone names to transforms once, then building one matrix
 * per bone from the current poses. Bind sets the slots in the order of the mesh's bone names, and
 * Fill pairs them with the inverse bind poses by index alone, so both lists must come from the
 * same mesh. ComputeSkinMatrices runs the two steps on a temporary binding.
 */
#include "engine/animation/Skinning.h"

#include <algorithm>

#include "engine/assets/MeshData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void SkinBinding::Bind(const Transform& skeletonRoot, const std::vector<std::string>& boneNames) {
    _bones.clear();
    _bones.reserve(boneNames.size());
    for (const std::string& name : boneNames) {
        Transform* bone = skeletonRoot.Owner().Name() == name ? const_cast<Transform*>(&skeletonRoot)
                                                              : skeletonRoot.FindDeep(name);
        // A name that was not found still takes a slot, so later bones keep their index in the
        // mesh.
        _bones.emplace_back(bone);
    }
}

size_t SkinBinding::MissingCount() const {
    return static_cast<size_t>(std::count_if(_bones.begin(), _bones.end(), [](const auto& b) { return !b; }));
}

void SkinBinding::Fill(const Transform& meshTransform, const std::vector<Mat4>& inverseBindPoses,
                       std::vector<Mat4>& out) const {
    out.assign(_bones.size(), Mat4(1));
    const Mat4 toMesh = meshTransform.WorldToLocal();
    for (size_t i = 0; i < _bones.size(); ++i) {
        const Transform* bone = _bones[i].Get();
        if (bone == nullptr) continue;
        const Mat4 inverseBind = i < inverseBindPoses.size() ? inverseBindPoses[i] : Mat4(1);
        // Applied right to left: bind pose to bone space, to world, to the mesh's own space.
        out[i] = toMesh * bone->LocalToWorld() * inverseBind;
    }
}

void ComputeSkinMatrices(const Transform& skeletonRoot, const Transform& meshTransform, const MeshData& mesh,
                         std::vector<Mat4>& out) {
    SkinBinding binding;
    binding.Bind(skeletonRoot, mesh.BoneNames);
    binding.Fill(meshTransform, mesh.InverseBindPoses, out);
}

}  // namespace engine
