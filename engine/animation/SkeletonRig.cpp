/*
 * Splits the rig's key into bundle and file, fetches that skeleton when the component wakes and
 * creates the bones not yet present below its object. Build can run again on the same object,
 * because it looks each bone up by name before making one.
 */
#include "engine/animation/SkeletonRig.h"

#include <vector>

#include "engine/assets/AssetService.h"
#include "engine/assets/Skeleton.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

void SkeletonRig::Fields(FieldVisitor& visitor) {
    visitor.Visit("Skeleton", Skeleton);
    visitor.Refers("Skeleton", "skeleton");
}

void SkeletonRig::Awake() {
    if (Skeleton.empty()) return;
    const size_t slash = Skeleton.find('/');
    std::shared_ptr<const SkeletonData> data;
    // "Hero/Body.skeleton" asks for "Body.skeleton" in "Hero"; a key without a slash leaves `data`
    // null and ends in the warning below.
    if (slash != std::string::npos)
        data = AssetService::GetSkeleton(Skeleton.substr(0, slash), Skeleton.substr(slash + 1));
    if (!data) {
        Log::Warning("rig on {}: no skeleton {}", Owner().Name(), Skeleton);
        return;
    }
    Build(*data);
}

void SkeletonRig::Build(const SkeletonData& skeleton) {
    Transform& root = GetTransform();
    // Parents come first in a skeleton, so each bone's parent is known by the time it is made.
    std::vector<Transform*> made(skeleton.Names.size(), nullptr);
    for (size_t i = 0; i < skeleton.Names.size(); ++i) {
        const int parent = skeleton.Parents[i];
        // Needs a parent index smaller than i, as later entries of `made` are still null.
        Transform* under = parent >= 0 ? made[static_cast<size_t>(parent)] : &root;
        Transform* bone = root.FindDeep(skeleton.Names[i]);
        if (bone == nullptr) {
            bone = &Runtime::Get().CreateObject(skeleton.Names[i], under).GetTransform();
            bone->Owner().SetLayer(Owner().Layer());
        }
        // Bones that were found are reset to the rest pose as well, but keep their parent and
        // layer.
        bone->SetLocalPosition(skeleton.Positions[i]);
        bone->SetLocalRotation(skeleton.Rotations[i]);
        bone->SetLocalScale(Vec3(1));
        made[i] = bone;
    }
}

}  // namespace engine
