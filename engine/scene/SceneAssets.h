#pragma once

namespace engine {

/// Connects the scene layer to cooked content: renderers find meshes, materials and textures by
/// "Bundle/key" through the asset service, shaders come from the cooked "shaders" bundle (unless
/// NORVANE_SHADER_DIR points at a folder), scenes load from the "scenes" bundle, and nested prefabs
/// resolve. Call once at start-up, after the data folder is set.
void InstallSceneAssets();

}  // namespace engine
