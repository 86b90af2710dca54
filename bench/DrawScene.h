#pragma once

#include <vector>

#include "engine/assets/MeshData.h"

namespace bench {

/// The scene of the drawing benchmarks: 150 small flat-shaded objects of 20,000 indexed triangles in all,
/// spread over a diorama seen from the game's camera at 55 degrees. RawDraw, QueueDraw and the scene-level
/// Draw all draw these very meshes, so their figures compare.
struct DrawScene {
    std::vector<engine::MeshData> Meshes;
    std::vector<engine::Mat4> Transforms;
    engine::Mat4 View{1};
    engine::Mat4 Projection{1};
    engine::Vec3 Eye{0};
    size_t Triangles = 0;
};

/// The same scene every time: shapes and places come from a fixed seed.
DrawScene MakeDrawScene(int objects = 150, int triangles = 20000, float aspect = 600.0f / 1299.0f);

}  // namespace bench
