// Path/Tile: one path query across a 100 x 100 map tile that obstacles make the path bend round.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/assets/MeshData.h"
#include "engine/navigation/NavBake.h"
#include "engine/navigation/NavMesh.h"

namespace {

/// Flat ground over the whole tile in quads of 10 units, as a tile model's floor would be.
engine::MeshData TileFloor() {
    engine::MeshData mesh;
    constexpr int N = 10;
    for (int j = 0; j <= N; ++j)
        for (int i = 0; i <= N; ++i)
            mesh.Positions.push_back({i * 10.0f, 0, j * 10.0f});
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < N; ++i) {
            uint32_t a = j * (N + 1) + i, b = a + 1, c = a + N + 1, d = c + 1;
            mesh.Indices.insert(mesh.Indices.end(), {a, c, b, b, c, d});
        }
    return mesh;
}

void PathTile(benchmark::State& state) {
    engine::NavMesh mesh;
    mesh.SetGrid({0, 0, 0}, 40);
    mesh.AddTile(engine::BakeTile(TileFloor()), 0, 0);
    // Staggered walls and pillars between the two corners: the path has to weave.
    for (int k = 0; k < 4; ++k) {
        const float x = 20 + k * 20.0f, z = k % 2 ? 35.0f : 65.0f;
        mesh.AddBoxObstacle(mesh.GridToWorld({x, 1, z}), {2, 1, 35}, 40);
        mesh.AddCylinderObstacle(mesh.GridToWorld({x + 10, 0, 100 - z}), 3, 2);
    }
    const engine::Vec3 from = mesh.GridToWorld({5, 0, 5}), to = mesh.GridToWorld({95, 0, 95});
    mesh.Flush();  // carve before timing: the figure is the query alone
    if (mesh.FindPath(from, to).Corners.size() <= 2)
        state.SkipWithError("the obstacles do not bend the path");
    size_t corners = 0;
    for (auto _ : state) {
        engine::NavPath path = mesh.FindPath(from, to);
        corners = path.Corners.size();
        benchmark::DoNotOptimize(path.Corners.data());
    }
    state.counters["corners"] = static_cast<double>(corners);
}

}  // namespace

BENCHMARK(PathTile)->Name("Path/Tile")->Unit(benchmark::kMicrosecond);
