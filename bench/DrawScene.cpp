#include "bench/DrawScene.h"

#include "engine/render/Frustum.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <random>
#include <stdexcept>

namespace bench {
namespace {

using engine::Color;
using engine::MeshData;
using engine::Vec2;
using engine::Vec3;

const Color Palette[] = {Color::Hex(0xB07CFF), Color::Hex(0x6FD6FF), Color::Hex(0xFF7038),
                         Color::Hex(0xD9A441), Color::Hex(0x5FE3A1), Color::Hex(0x9A9488),
                         Color::Hex(0xEF5353), Color::Hex(0xF4F1E8)};

void Triangle(MeshData& mesh, const Vec3& a, const Vec3& b, const Vec3& c, const Color& color) {
    // Clockwise seen from outside; each face has its own vertices so its normal is its own.
    Vec3 normal = engine::SafeNormalize(glm::cross(b - a, c - a));
    uint32_t base = static_cast<uint32_t>(mesh.Positions.size());
    for (const Vec3& p : {a, b, c}) {
        mesh.Positions.push_back(p);
        mesh.Normals.push_back(normal);
        mesh.Colors.push_back(color);
    }
    mesh.Indices.insert(mesh.Indices.end(), {base, base + 1, base + 2});
}

// A solid of revolution from (radius, height) points, bottom to top; a zero radius closes with one
// triangle a side instead of a folded quad.
MeshData Lathe(const std::vector<Vec2>& profile, int sides, const Color& color) {
    MeshData mesh;
    auto at = [&](const Vec2& p, int side) {
        float a = 6.2831853f * static_cast<float>(side) / static_cast<float>(sides);
        return Vec3{p.x * std::cos(a), p.y, p.x * std::sin(a)};
    };
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        for (int s = 0; s < sides; ++s) {
            Vec3 a = at(profile[i], s), b = at(profile[i + 1], s);
            Vec3 c = at(profile[i + 1], s + 1), d = at(profile[i], s + 1);
            if (profile[i].x > 0) Triangle(mesh, a, b, d, color);
            if (profile[i + 1].x > 0) Triangle(mesh, b, c, d, color);
        }
    }
    mesh.ComputeBounds();
    return mesh;
}

size_t Sides(size_t profilePoints, bool closedBottom, bool closedTop) {
    // Triangles per side of a lathe: two a segment, one where an end closes to a point.
    return 2 * (profilePoints - 1) - (closedBottom ? 1 : 0) - (closedTop ? 1 : 0);
}

// A shape of about `target` triangles: a pillar, a rock-like sphere, a crystal, or a stack.
MeshData Shape(std::mt19937& random, int target, const Color& color) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    float r = 0.35f + 0.3f * unit(random), h = 0.6f + 0.9f * unit(random);
    std::vector<Vec2> profile;
    switch (random() % 4) {
        case 0:
            profile = {{0, 0}, {r, 0}, {r, h}, {r * 0.7f, h * 1.1f}, {0, h * 1.1f}};
            break;
        case 1:
            for (int k = 0; k <= 6; ++k) {
                float a = 3.14159265f * k / 6.0f;
                profile.push_back({r * std::sin(a) * 1.2f, r * 1.2f * (1 - std::cos(a))});
            }
            break;
        case 2:
            profile = {{0, 0}, {r, 0}, {r * 1.1f, h * 0.4f}, {0, h * 1.4f}};
            break;
        default:
            profile = {{0, 0}, {r, 0}, {r, h * 0.4f}, {r * 0.6f, h * 0.45f}, {r * 0.6f, h}, {0, h}};
            break;
    }
    int perSide = static_cast<int>(Sides(profile.size(), true, true));
    int sides = std::max(3, (target + perSide / 2) / perSide);
    return Lathe(profile, sides, color);
}

}  // namespace

DrawScene MakeDrawScene(int objects, int triangles, float aspect) {
    if (objects < 2 || triangles < objects * 8)
        throw std::invalid_argument("too few triangles for the objects");
    DrawScene scene;
    std::mt19937 random(20000);
    std::uniform_int_distribution<int> jitter(-40, 40);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i + 1 < objects; ++i) {
        // Aim each shape at an even share of what is left, so the total lands close to the budget and the
        // last shape only makes up the difference.
        int average = (triangles - static_cast<int>(scene.Triangles) - 40) / (objects - i);
        scene.Meshes.push_back(Shape(random, average + jitter(random) * average / 100, Palette[i % 8]));
        scene.Triangles += scene.Meshes.back().TriangleCount();
    }
    // The last object, an open cone, takes whatever is left so the total is exact.
    int left = triangles - static_cast<int>(scene.Triangles);
    if (left < 3) throw std::logic_error("the shapes overshot the triangle budget");
    scene.Meshes.push_back(Lathe({{0.5f, 0}, {0, 1.2f}}, left, Palette[3]));
    scene.Triangles += scene.Meshes.back().TriangleCount();

    float pitch = glm::radians(55.0f), distance = 24;
    scene.Eye = Vec3{0, distance * std::sin(pitch), 2.0f - distance * std::cos(pitch)};
    scene.View = glm::lookAtLH(scene.Eye, Vec3{0, 0, 2}, engine::Up);
    scene.Projection = engine::Perspective(40, aspect, 0.3f, 100);
    engine::Frustum frustum = engine::Frustum::FromMatrix(scene.Projection * scene.View);

    // A grid of 10 columns over the ground the camera sees, each object nudged and turned, and drawn in
    // toward the middle until all of it is in view (the view narrows toward the camera).
    const int columns = 10;
    int rows = (objects + columns - 1) / columns;
    for (int i = 0; i < objects; ++i) {
        float x = -4.5f + (i % columns) * 1.0f + (unit(random) - 0.5f) * 0.3f;
        float z = -6.0f + (i / columns) * (18.0f / rows) + (unit(random) - 0.5f) * 0.3f;
        engine::Quat turn = engine::FromEuler({0, unit(random) * 360.0f, 0});
        engine::Bounds local{scene.Meshes[i].BoundsMin, scene.Meshes[i].BoundsMax};
        for (int tries = 0; tries < 40; ++tries, x *= 0.95f) {
            engine::Bounds world = local.Transformed(engine::Compose({x, 0, z}, turn, Vec3{1}));
            bool inside = true;
            for (int c = 0; c < 8; ++c)
                inside = inside && frustum.Contains({c & 1 ? world.Max.x : world.Min.x,
                                                     c & 2 ? world.Max.y : world.Min.y,
                                                     c & 4 ? world.Max.z : world.Min.z});
            if (inside) break;
        }
        scene.Transforms.push_back(engine::Compose({x, 0, z}, turn, Vec3{1}));
    }
    return scene;
}

}  // namespace bench
