// RawDraw and QueueDraw: the 150-object, 20,000-triangle scene drawn with bare GL calls, and the same meshes
// through the engine's draw queue with the toon material, so the queue's overhead shows as a ratio.

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <glm/gtc/type_ptr.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BenchHost.h"
#include "bench/DrawScene.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Frustum.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderLibrary.h"

namespace {

// Everything that can be worked out ahead (uploads, uniform locations, normal matrices, fixed
// uniforms) is done before the loop, so the timed part is a clear, two matrices and a draw per
// mesh, and the wait for the result.
void RawDraw(benchmark::State& state) {
    // The floor: the engine's own meshes and toon program, drawn with nothing but GL calls in between,
    // so that Draw / RawDraw measures what the engine adds and not a cheaper look.
    bench::TheHost();
    bench::DrawScene scene = bench::MakeDrawScene(150, static_cast<int>(state.range(0)));
    engine::ShaderLibrary shaders(NORVANE_SHADER_DIR);
    const engine::ShaderProgram& toon = shaders.Get("Toon")->Variant(0);
    std::vector<std::unique_ptr<engine::GpuMesh>> meshes;
    for (const engine::MeshData& mesh : scene.Meshes)
        meshes.push_back(std::make_unique<engine::GpuMesh>(mesh));
    const GLuint program = toon.Id();
    const GLint model = toon.Location("uModel");
    const GLint normalMatrix = toon.Location("uNormalMatrix");
    const engine::Mat4 viewProjection = scene.Projection * scene.View;
    std::vector<engine::Mat3> normals;
    // The inverse transpose keeps normals perpendicular to their surface under any scale. It is
    // worked out once per object here, since inverting 150 matrices a frame would count against
    // the floor.
    for (const engine::Mat4& m : scene.Transforms)
        normals.push_back(glm::transpose(glm::inverse(engine::Mat3(m))));

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, bench::Width, bench::Height);
    glEnable(GL_DEPTH_TEST);
    // glClear obeys the depth mask: with depth writes off, the clear in the loop would leave the
    // last frame's depth in place.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    // The scene's triangles are wound clockwise seen from outside, while GL takes
    // counter-clockwise as the front by default; without this, culling would drop the outer faces.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    // glUniform calls write to the program in use, so this has to come before all of them.
    glUseProgram(program);
    glUniformMatrix4fv(toon.Location("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(toon.Location("uCameraPosition"), 1, glm::value_ptr(scene.Eye));
    glUniform4f(toon.Location("_Color"), 1, 1, 1, 1);
    glUniform4f(toon.Location("_MainTex_ST"), 1, 1, 0, 0);
    glUniform4f(toon.Location("_LightDirection"), 0.45f, -0.75f, 0.5f, 0);
    glUniform4f(toon.Location("_LightColor"), 0.78f, 0.75f, 0.68f, 1);
    glUniform4f(toon.Location("_AmbientColor"), 0.46f, 0.5f, 0.62f, 1);
    glUniform4f(toon.Location("_RimColor"), 1, 0.98f, 0.92f, 0.5f);
    glUniform1f(toon.Location("_RimPower"), 3.5f);
    glUniform4f(toon.Location("_Emission"), 0, 0, 0, 0);
    uint8_t pixel[4];
    for (auto _ : state) {
        glClearColor(0.35f, 0.48f, 0.42f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (size_t i = 0; i < meshes.size(); ++i) {
            glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(scene.Transforms[i]));
            glUniformMatrix3fv(normalMatrix, 1, GL_FALSE, glm::value_ptr(normals[i]));
            meshes[i]->Draw(-1);
        }
        // GL calls may return before the drawing is done. Reading a pixel back waits for it, so
        // each iteration times the drawn frame and not just the calls that queue it.
        glReadPixels(bench::Width / 2, bench::Height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        benchmark::DoNotOptimize(pixel);
    }
    state.counters["triangles"] = static_cast<double>(scene.Triangles);
    // Index buffer bindings are recorded in the bound vertex array, so none is left bound for
    // later code to change by accident.
    glBindVertexArray(0);
}

// The timed part covers filling the queue as well as executing it, and ends with the same
// one-pixel read as RawDraw, so both figures include the wait for the drawing.
void QueueDraw(benchmark::State& state) {
    bench::TheHost();
    // The same arguments as in RawDraw give the same meshes and places, because the scene comes
    // from a fixed seed.
    bench::DrawScene scene = bench::MakeDrawScene(150, static_cast<int>(state.range(0)));
    engine::ShaderLibrary shaders(NORVANE_SHADER_DIR);
    auto toon = std::make_shared<engine::Material>(shaders, "Toon");
    std::vector<std::shared_ptr<engine::GpuMesh>> meshes;
    for (const engine::MeshData& mesh : scene.Meshes)
        meshes.push_back(std::make_shared<engine::GpuMesh>(mesh));
    engine::RenderView view;
    view.View = scene.View;
    view.Projection = scene.Projection;
    view.ScreenWidth = bench::Width;
    view.ScreenHeight = bench::Height;
    // The same colour RawDraw clears to.
    view.ClearColor = {0.35f, 0.48f, 0.42f, 1};
    engine::DrawQueue queue;
    uint8_t pixel[4];
    for (auto _ : state) {
        // Refilled every frame, as the scene renderer will.
        queue.Clear();
        for (size_t i = 0; i < meshes.size(); ++i)
            queue.Add(meshes[i], 0, toon, scene.Transforms[i]);
        queue.Execute(view);
        glReadPixels(bench::Width / 2, bench::Height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        benchmark::DoNotOptimize(pixel);
    }
    state.counters["draws"] = queue.Stats().Draws;
    state.counters["triangles"] = static_cast<double>(queue.Stats().Triangles);
    state.counters["culled"] = queue.Stats().Culled;
}

}  // namespace

// The argument reaches the benchmark as range(0), the triangle budget. With 150 objects it must be
// at least 1200, eight an object, or MakeDrawScene throws. Real time is reported because CPU time
// can leave out the wait for the drawing.
BENCHMARK(RawDraw)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(QueueDraw)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
