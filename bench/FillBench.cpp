// Fill: one full-screen pass sampling two textures, the unit the drawing budget is counted in.

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BenchHost.h"

namespace {

// The corners come from gl_VertexID alone: 0, 1 and 2 give p = (0,0), (2,0) and (0,2), so
// positions (-1,-1), (3,-1) and (-1,3). The part inside the screen has vUv running from 0 to 1.
const char* VertexSource = R"(#version 300 es
out vec2 vUv;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
})";

// The second texture is read at doubled coordinates, so it repeats twice each way and relies on
// GL_REPEAT. The even mix makes both samples count in the result.
const char* FragmentSource = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uFirst;
uniform sampler2D uSecond;
out vec4 oColor;
void main() {
    oColor = mix(texture(uFirst, vUv), texture(uSecond, vUv * 2.0), 0.5);
})";

// Returns a shader the caller must delete, or throws with the compiler's log, cut to fit the
// buffer.
GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader: ") + log);
    }
    return shader;
}

// Fills the texture with a byte pattern that wraps at 256: with seed 7 it runs 7, 38, 69 and so on
// up to 255, then 30. The new texture stays bound to the active unit.
GLuint MakeTexture(int width, int height, uint8_t seed) {
    std::vector<uint8_t> texels(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = static_cast<uint8_t>(i * 31 + seed);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // Only level 0 is uploaded, and the default minifying filter expects mipmaps; without this the
    // texture would be incomplete and not sample its texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return texture;
}

void Fill(benchmark::State& state) {
    bench::TheHost();
    GLuint program = glCreateProgram();
    GLuint vs = Compile(GL_VERTEX_SHADER, VertexSource);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, FragmentSource);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    GLuint first = MakeTexture(bench::Width, bench::Height, 7);
    GLuint second = MakeTexture(256, 256, 91);

    glViewport(0, 0, bench::Width, bench::Height);
    glUseProgram(program);
    // A sampler uniform holds a texture unit's number, not a texture's name; the bindings below
    // match these.
    glUniform1i(glGetUniformLocation(program, "uFirst"), 0);
    glUniform1i(glGetUniformLocation(program, "uSecond"), 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, first);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, second);
    glBindVertexArray(vao);
    // Nothing is cleared between iterations, so under the default less-than test each pass after
    // the first would fail against its own depth.
    glDisable(GL_DEPTH_TEST);

    uint8_t pixel[4];
    for (auto _ : state) {
        glDrawArrays(GL_TRIANGLES, 0, 3);
        // Reading a pixel back waits until the whole pass has really been drawn.
        glReadPixels(bench::Width / 2, bench::Height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        benchmark::DoNotOptimize(pixel);
    }

    glDeleteTextures(1, &first);
    glDeleteTextures(1, &second);
    glDeleteVertexArrays(1, &vao);
    // The program is still in use, so GL only marks it, and the shaders attached to it, for
    // deletion until it is replaced.
    glDeleteProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
}

}  // namespace

BENCHMARK(Fill)->Unit(benchmark::kMillisecond)->UseRealTime();
