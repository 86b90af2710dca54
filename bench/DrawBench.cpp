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

const char* VertexSource = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vNormal = mat3(uModel) * aNormal;
    vColor = aColor;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
})";

const char* FragmentSource = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec4 vColor;
out vec4 oColor;
void main() {
    float light = max(dot(normalize(vNormal), normalize(vec3(-0.45, 0.75, -0.5))), 0.0);
    oColor = vec4(vColor.rgb * (0.5 + 0.7 * light), 1.0);
})";

GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) throw std::runtime_error("bench shader does not compile");
    return shader;
}

struct RawMesh {
    GLuint Vao = 0, Vertices = 0, Indices = 0;
    GLsizei Count = 0;
};

struct RawVertex {
    engine::Vec3 Position;
    engine::Vec3 Normal;
    glm::u8vec4 Color;
};

RawMesh Upload(const engine::MeshData& mesh) {
    std::vector<RawVertex> vertices;
    for (size_t i = 0; i < mesh.Positions.size(); ++i) {
        const engine::Color& c = mesh.Colors[i];
        vertices.push_back({mesh.Positions[i],
                            mesh.Normals[i],
                            {uint8_t(c.R * 255), uint8_t(c.G * 255), uint8_t(c.B * 255), 255}});
    }
    std::vector<uint16_t> indices(mesh.Indices.begin(), mesh.Indices.end());
    RawMesh raw;
    raw.Count = static_cast<GLsizei>(indices.size());
    glGenVertexArrays(1, &raw.Vao);
    glGenBuffers(1, &raw.Vertices);
    glGenBuffers(1, &raw.Indices);
    glBindVertexArray(raw.Vao);
    glBindBuffer(GL_ARRAY_BUFFER, raw.Vertices);
    glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(RawVertex), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, raw.Indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * 2, indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(RawVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(RawVertex), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(RawVertex), reinterpret_cast<void*>(24));
    glBindVertexArray(0);
    return raw;
}

void RawDraw(benchmark::State& state) {
    bench::TheHost();
    bench::DrawScene scene = bench::MakeDrawScene(150, static_cast<int>(state.range(0)));
    GLuint program = glCreateProgram();
    GLuint vs = Compile(GL_VERTEX_SHADER, VertexSource), fs = Compile(GL_FRAGMENT_SHADER, FragmentSource);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    std::vector<RawMesh> meshes;
    for (const engine::MeshData& mesh : scene.Meshes)
        meshes.push_back(Upload(mesh));
    GLint model = glGetUniformLocation(program, "uModel");
    engine::Mat4 viewProjection = scene.Projection * scene.View;

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, bench::Width, bench::Height);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glUseProgram(program);
    glUniformMatrix4fv(glGetUniformLocation(program, "uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    uint8_t pixel[4];
    for (auto _ : state) {
        glClearColor(0.35f, 0.48f, 0.42f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (size_t i = 0; i < meshes.size(); ++i) {
            glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(scene.Transforms[i]));
            glBindVertexArray(meshes[i].Vao);
            glDrawElements(GL_TRIANGLES, meshes[i].Count, GL_UNSIGNED_SHORT, nullptr);
        }
        glReadPixels(bench::Width / 2, bench::Height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        benchmark::DoNotOptimize(pixel);
    }
    state.counters["triangles"] = static_cast<double>(scene.Triangles);
    for (RawMesh& m : meshes) {
        glDeleteVertexArrays(1, &m.Vao);
        glDeleteBuffers(1, &m.Vertices);
        glDeleteBuffers(1, &m.Indices);
    }
    glBindVertexArray(0);
    glDeleteProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
}

void QueueDraw(benchmark::State& state) {
    bench::TheHost();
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

BENCHMARK(RawDraw)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(QueueDraw)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
