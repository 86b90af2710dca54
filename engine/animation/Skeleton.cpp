/*
 * Reads a skeleton from JSON, checks such JSON, blends bone poses and builds the bones as scene
 * objects. Names, parents and rest poses are parallel lists that share one index per bone.
 * Reading, checking and building all work in a single pass that relies on parents being listed
 * before their children.
 */
#include "engine/animation/Skeleton.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/animation/JsonChecks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

using namespace animation_detail;

BonePose BonePose::Blend(const BonePose& from, const BonePose& to, float t) {
    t = Clamp01(t);
    // The ends return the input pose itself, with no rounding from interpolation; a t of 1.5 is
    // clamped to 1 and gives exactly `to`.
    if (t <= 0) return from;
    if (t >= 1) return to;
    return {Lerp(from.Position, to.Position, t), glm::slerp(from.Rotation, to.Rotation, t),
            Lerp(from.Scale, to.Scale, t)};
}

int Skeleton::BoneIndex(std::string_view name) const {
    for (size_t i = 0; i < BoneNames.size(); ++i) {
        if (BoneNames[i] == name) return static_cast<int>(i);
    }
    return -1;
}

void Skeleton::Build(Transform& root) const {
    std::vector<Transform*> made;
    Scene& scene = root.Owner().GetScene();
    for (size_t i = 0; i < BoneNames.size(); ++i) {
        const int parent = i < Parents.size() ? Parents[i] : -1;
        // `made` holds just the bones before this one, so a parent index that is negative or not
        // yet built falls back to the root: bone 2 with parent 5 hangs directly below `root`.
        Transform* above = parent >= 0 && parent < static_cast<int>(made.size()) ? made[parent] : &root;
        Transform* bone = root.FindDeep(BoneNames[i]);
        if (bone == nullptr) {
            bone = &scene.CreateObject(BoneNames[i], above).GetTransform();
        } else if (bone->Parent() != above) {
            bone->SetParent(above, false);
        }
        // Set after the parent is settled, since a rest pose is relative to it. A bone without an
        // entry gets the identity pose.
        const BonePose rest = i < RestPoses.size() ? RestPoses[i] : BonePose{};
        bone->SetLocalPosition(rest.Position);
        bone->SetLocalRotation(rest.Rotation);
        bone->SetLocalScale(rest.Scale);
        made.push_back(bone);
    }
}

Skeleton Skeleton::FromJson(const nlohmann::ordered_json& json) {
    Skeleton skeleton;
    if (!json.contains("bones") || !json["bones"].is_array()) return skeleton;
    for (const Json& bone : json["bones"]) {
        skeleton.BoneNames.push_back(bone.value("name", std::string()));
        const std::string parent = bone.value("parent", std::string());
        // This bone's name is already in the list, so BoneIndex sees it and the earlier ones; a
        // parent listed later gives -1 and makes this a root bone.
        skeleton.Parents.push_back(parent.empty() ? -1 : skeleton.BoneIndex(parent));
        BonePose rest;
        if (bone.contains("position")) rest.Position = ReadVec3(bone["position"], rest.Position);
        if (bone.contains("rotation")) rest.Rotation = FromEuler(ReadVec3(bone["rotation"], Vec3(0)));
        if (bone.contains("scale")) rest.Scale = ReadVec3(bone["scale"], rest.Scale);
        skeleton.RestPoses.push_back(rest);
    }
    return skeleton;
}

std::vector<ContentIssue> CheckSkeleton(const nlohmann::ordered_json& json) {
    Issues issues;
    if (!issues.IsObject(json, "")) return issues.List;
    issues.UnknownKeys(json, "", {"bones"});
    if (!issues.Array(json, "", "bones")) {
        // Array stays silent about an absent key, so the required list is reported here.
        if (!json.contains("bones")) issues.Add("bones", "missing");
        return issues.List;
    }
    std::set<std::string> seen;
    for (size_t i = 0; i < json["bones"].size(); ++i) {
        const Json& bone = json["bones"][i];
        const std::string at = Item("", "bones", i);
        if (!issues.IsObject(bone, at)) continue;
        issues.UnknownKeys(bone, at, {"name", "parent", "position", "rotation", "scale"});
        // Tested before this bone's own name enters `seen`, so a bone that names itself as parent
        // is reported too.
        if (issues.Text(bone, at, "parent") && !bone["parent"].get<std::string>().empty() &&
            !seen.contains(bone["parent"].get<std::string>()))
            issues.Add(Member(at, "parent"), "names no bone listed before this one");
        // The insert does two jobs: it records the name for later parent checks, and its false
        // result reveals a duplicate.
        if (issues.Text(bone, at, "name", true) && !seen.insert(bone["name"].get<std::string>()).second)
            issues.Add(Member(at, "name"), "a bone of that name is listed already");
        issues.Vector3(bone, at, "position");
        issues.Vector3(bone, at, "rotation");
        issues.Vector3(bone, at, "scale");
    }
    return issues.List;
}

}  // namespace engine
