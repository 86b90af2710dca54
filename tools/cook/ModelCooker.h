#pragma once

#include "engine/assets/MeshData.h"

#include <map>

#include "tools/cook/CookContext.h"

namespace cook {

/// Models (`*.model.json`): meshes assembled from shape recipes, optionally bound to a skeleton.
///
/// {"skeleton": {"bones": [{"name", "parent", "position", "rotation"}]}, "shapes": [...]} makes one mesh
/// under the file's key; "meshes": {"Name": {"shapes": [...]}} makes "Key/Name" for each (pieces that bind
/// to the same rig). The skeleton becomes "Key.skeleton". A shape is {"type": "box" | "sphere" | "cylinder" |
/// "cone" | "lathe" | "extrusion", "position", "rotation", "scale", "color", "bone", "mirrored",
/// "mirrorBone", and its type's own sizes}.
class ModelCooker final : public Cooker {
public:
    void Scan(CookContext& context, const SourceFile& file) override;
    void Build(CookContext& context, const SourceFile& file, engine::BundleWriter& bundle) override;
};

/// The meshes a model file makes, by entry key, read afresh (errors go to the context as when scanning).
std::map<std::string, engine::MeshData> ReadModelMeshes(CookContext& context, const SourceFile& file);

}  // namespace cook
