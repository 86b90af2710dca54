#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

struct SkeletonData;

/// Grows a cooked rig's bones as child objects of its own object, posed at rest, so that a model assembled
/// from parts at run time (the hero) has bones for its skinned meshes and its animator to find by name.
///
/// Lives on the object that holds the bones. Bones already present (a pooled model woken again) are kept
/// and only missing ones are made; the bone objects belong to the scene like any child.
class SkeletonRig final : public Component {
public:
    /// The skeleton's key, "Bundle/File.skeleton".
    std::string Skeleton;

    void Fields(FieldVisitor& visitor) override;
    /// Makes every bone of `skeleton` that is not yet below this object.
    void Build(const SkeletonData& skeleton);

protected:
    void Awake() override;
};

}  // namespace engine
