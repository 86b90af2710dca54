// Draw: the RawDraw scene as game objects with mesh renderers, drawn by the scene renderer through a
// camera: collection, culling, the main pass with depth, and its copy to the screen.

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <memory>

#include "bench/BenchHost.h"
#include "bench/DrawScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Material.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Renderers.h"
#include "engine/scene/SceneRenderer.h"

namespace {

void Draw(benchmark::State& state) {
    bench::TheHost();
    engine::Screen::SetSize(bench::Width, bench::Height);
    engine::Screen::SetRenderScale(1);  // the bench's size already is the 3D pass of the window
    engine::SceneRenderer& renderer = engine::SceneRenderer::Get();
    renderer.SetShaderFolder(NORVANE_SHADER_DIR);
    bench::DrawScene scene = bench::MakeDrawScene(150, static_cast<int>(state.range(0)));
    auto toon = std::make_shared<engine::Material>(renderer.Shaders(), "Toon");
    engine::Runtime& runtime = engine::Runtime::Get();
    for (size_t i = 0; i < scene.Meshes.size(); ++i) {
        engine::GameObject& object = runtime.CreateObject("Prop");
        // The transforms hold position, rotation and scale; put the matrix back into those parts.
        const engine::Mat4& m = scene.Transforms[i];
        const engine::Vec3 scale{glm::length(engine::Vec3(m[0])), glm::length(engine::Vec3(m[1])),
                                 glm::length(engine::Vec3(m[2]))};
        const engine::Mat3 rotation(engine::Vec3(m[0]) / scale.x, engine::Vec3(m[1]) / scale.y,
                                    engine::Vec3(m[2]) / scale.z);
        object.GetTransform().SetLocalPosition(engine::Vec3(m[3]));
        object.GetTransform().SetLocalRotation(glm::quat_cast(rotation));
        object.GetTransform().SetLocalScale(scale);
        auto& mesh = object.AddComponent<engine::MeshRenderer>();
        mesh.SetMesh(std::make_shared<engine::GpuMesh>(scene.Meshes[i]));
        mesh.Materials.push_back(toon);
    }
    engine::GameObject& eye = runtime.CreateObject("Camera");
    const engine::Mat4 pose = glm::inverse(scene.View);
    eye.GetTransform().SetPosition(scene.Eye);
    eye.GetTransform().SetRotation(glm::quat_cast(engine::Mat3(pose)));
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.FieldOfView = 40;
    camera.Near = 0.3f;
    camera.Far = 100;
    camera.Background = {0.35f, 0.48f, 0.42f, 1};
    uint8_t pixel[4];
    for (auto _ : state) {
        renderer.Render(bench::Width, bench::Height);
        glReadPixels(bench::Width / 2, bench::Height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        benchmark::DoNotOptimize(pixel);
    }
    state.counters["draws"] = renderer.Stats().Draws;
    state.counters["triangles"] = static_cast<double>(renderer.Stats().Triangles);
    runtime.Shutdown();
}

}  // namespace

BENCHMARK(Draw)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
