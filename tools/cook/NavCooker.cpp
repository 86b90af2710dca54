/*
 * Bakes the ground of a model into a navigation tile of the bundle. Scan checks the document and
 * declares the tile under its bundle path and its bare key; Build reads the model's meshes, merges
 * the chosen ones and bakes the result. Build takes "model" to be a string without looking again,
 * so Scan has to come first.
 */
#include "tools/cook/NavCooker.h"

#include "engine/assets/BundleFormat.h"
#include "engine/navigation/NavBake.h"
#include "tools/cook/DocumentCookers.h"
#include "tools/cook/ModelCooker.h"

namespace cook {
namespace {

// Without a "/" the find gives npos and the whole name is kept, so "Tile01" and "Tile01/Ground"
// both lead to "Tile01.model.json".
std::filesystem::path ModelFile(const SourceFile& file, const std::string& model) {
    return file.Path.parent_path() / (model.substr(0, model.find('/')) + ".model.json");
}

}  // namespace

void NavCooker::Scan(CookContext& context, const SourceFile& file) {
    const Json* document = context.Document(file.Path);
    if (document == nullptr) return;
    CheckKeys(context, file.Path, *document, {"model"});
    if (!document->contains("model") || !(*document)["model"].is_string()) {
        context.Errors.AtKey(file.Path, "model", "a navigation tile needs the model of its ground");
        return;
    }
    const std::string model = (*document)["model"].get<std::string>();
    if (!std::filesystem::exists(ModelFile(file, model))) {
        context.Errors.AtKey(file.Path, "model", "no model " + model + " beside it");
    }
    context.Declare("navtile", file.Bundle + "/" + file.Key);
    context.Declare("navtile", file.Key);
}

void NavCooker::Build(CookContext& context, const SourceFile& file, engine::BundleWriter& bundle) {
    const Json* document = context.Document(file.Path);
    if (document == nullptr) return;
    const std::string model = (*document)["model"].get<std::string>();
    SourceFile source{ModelFile(file, model), file.Bundle, model.substr(0, model.find('/'))};
    std::vector<engine::MeshPart> parts;
    const auto meshes = ReadModelMeshes(context, source);
    for (const auto& [key, mesh] : meshes) {
        // A name without "/" takes all meshes of the file, otherwise the mesh key must equal the
        // whole name. The parts point into `meshes`, which has to outlive the merge.
        if (model.find('/') == std::string::npos || key == model) parts.push_back({&mesh, engine::Mat4(1)});
    }
    try {
        bundle.Add(file.Key, engine::EntryType::Raw, engine::BakeTile(engine::MergeMeshes(parts)));
    } catch (const std::exception& error) {
        context.Errors.AtKey(file.Path, "model", error.what());
    }
}

}  // namespace cook
