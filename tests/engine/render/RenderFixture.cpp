/*
 * Gives the render tests an off-screen host to draw into, a way to read its pixels back and small
 * meshes to draw. A test draws, calls ReadBack once and then looks at single pixels of that copy,
 * which stays as it is until the next ReadBack. The mesh builders all go through one function that
 * adds a flat four-cornered face, so they share its rule on corner order.
 */
#include "tests/engine/render/RenderFixture.h"

#include <cmath>
#include <cstdlib>

namespace test {

using namespace engine;

void RenderFixture::Open(int width, int height) {
    // The shaders are let go before the host and made again after it, as their GL objects need the
    // host's context. Calling Open again from a test therefore replaces both at the new size.
    Shaders.reset();
    Host.reset();
    HostOptions options;
    options.Offscreen = true;
    options.SimulatedTime = true;
    options.Width = width;
    options.Height = height;
    Host.emplace(options);
    Shaders = std::make_unique<ShaderLibrary>(NORVANE_SHADER_DIR);
}

void RenderFixture::TearDown() {
    Shaders.reset();
}

void RenderFixture::ReadBack() {
    Pixels = Host->ReadPixels();
}

std::array<int, 4> RenderFixture::Pixel(int x, int y) const {
    // Four bytes a pixel, rows from the top: at a width of 256, pixel (128, 128) starts at byte
    // 131584. Needs a ReadBack first and a point inside the window.
    size_t at = (static_cast<size_t>(y) * Host->Width() + x) * 4;
    return {Pixels[at], Pixels[at + 1], Pixels[at + 2], Pixels[at + 3]};
}

bool Near(const std::array<int, 4>& a, const std::array<int, 4>& b, int tolerance) {
    for (int i = 0; i < 4; ++i)
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
}

namespace {

// Appends four vertices and two triangles. The corner order decides both the winding and the
// normal: (-1,-1), (-1,1), (1,1), (1,-1) in the xy plane gives a normal along -z, and the reverse
// order would flip both.
void Face(MeshData& mesh, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& color) {
    // Clockwise as seen from outside: GL's front faces are counter-clockwise on screen, and a left-handed
    // view mirrors the winding.
    uint32_t base = static_cast<uint32_t>(mesh.Positions.size());
    // From the diagonals, so a quad folded to a triangle (a cap of a lathe) still has its normal.
    Vec3 normal = SafeNormalize(glm::cross(c - a, d - b));
    for (const Vec3& p : {a, b, c, d}) {
        mesh.Positions.push_back(p);
        mesh.Normals.push_back(normal);
        mesh.Colors.push_back(color);
    }
    mesh.Indices.insert(mesh.Indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

// Corners are not shared between faces, so each keeps its own normal: 24 vertices and 12
// triangles.
MeshData Box(const Vec3& size, const Color& color) {
    MeshData mesh;
    Vec3 h = size * 0.5f;
    auto p = [&](float x, float y, float z) { return Vec3{x * h.x, y * h.y, z * h.z}; };
    Face(mesh, p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1), color);  // -z
    Face(mesh, p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), p(-1, -1, 1), color);      // +z
    Face(mesh, p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), p(-1, -1, -1), color);  // -x
    Face(mesh, p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), color);      // +x
    Face(mesh, p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), color);      // +y
    Face(mesh, p(-1, -1, 1), p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), color);  // -y
    mesh.ComputeBounds();
    return mesh;
}

// The profile has to rise in y for the faces to point outwards. A radius of 0 folds one edge of
// the quad into a point and closes the end, and the last facet runs to the full turn to meet the
// first.
MeshData Lathe(const std::vector<Vec2>& profile, int sides, const Color& color) {
    MeshData mesh;
    auto at = [&](const Vec2& p, int side) {
        float a = 6.2831853f * side / sides;
        return Vec3{p.x * std::cos(a), p.y, p.x * std::sin(a)};
    };
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        for (int s = 0; s < sides; ++s) {
            Vec3 a = at(profile[i], s), b = at(profile[i + 1], s);
            Vec3 c = at(profile[i + 1], s + 1), d = at(profile[i], s + 1);
            Face(mesh, a, b, c, d, color);
        }
    }
    mesh.ComputeBounds();
    return mesh;
}

MeshData Quad(float width, float height, const Color& color) {
    MeshData mesh;
    float x = width / 2, y = height / 2;
    Face(mesh, {-x, -y, 0}, {-x, y, 0}, {x, y, 0}, {x, -y, 0}, color);
    // In the order of the face's corners, with v = 0 at the top edge.
    mesh.Uvs = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    mesh.ComputeBounds();
    return mesh;
}

}  // namespace test
