#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Prefab.h"
#include "engine/math/Math.h"

namespace engine {

class Transform;

/// A bone's local pose: position, rotation and scale relative to its parent bone.
struct BonePose {
    Vec3 Position{0};
    Quat Rotation{1, 0, 0, 0};
    Vec3 Scale{1};

    /// Blends towards `to` by `t` (clamped to 0..1); rotations take the shorter way.
    static BonePose Blend(const BonePose& from, const BonePose& to, float t);
};

/// A rig: bone names, each bone's parent and its rest pose.
///
/// Plain shared data, loaded once per model kind and shared by every monster of that kind. Bones are listed
/// parents first; a parent of -1 is a root bone. Names are unique within a skeleton, since clips and
/// skinned meshes bind to bones by name.
struct Skeleton {
    std::vector<std::string> BoneNames;
    std::vector<int> Parents;
    std::vector<BonePose> RestPoses;

    /// The bone's index, or -1 when the skeleton has no bone of that name.
    int BoneIndex(std::string_view name) const;
    size_t BoneCount() const { return BoneNames.size(); }

    /// Makes one object per bone below `root`, named and posed as the rest pose, under its parent bone. A bone
    /// that already exists below `root` (a prefab names one to hang a held weapon on) is moved under its
    /// parent bone and put in its rest pose, with what hangs on it.
    void Build(Transform& root) const;

    /// From JSON: {"bones": [{"name": n, "parent": n, "position": [x,y,z], "rotation": [euler degrees],
    /// "scale": [x,y,z]}, ...]}. Expects content that CheckSkeleton accepted.
    static Skeleton FromJson(const nlohmann::ordered_json& json);
};

/// Problems in a skeleton's JSON: unknown keys, bad values, duplicate names, parents that are unknown or
/// listed after their children.
std::vector<ContentIssue> CheckSkeleton(const nlohmann::ordered_json& json);

}  // namespace engine
