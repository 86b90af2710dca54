#include "engine/render/LineBuilder.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// A mitre longer than this many half-widths is clipped: the corner is bevelled by the limit instead.
constexpr float MitreLimit = 2.5f;

Color Mix(const Color& a, const Color& b, float t) {
    return {Lerp(a.R, b.R, t), Lerp(a.G, b.G, t), Lerp(a.B, b.B, t), Lerp(a.A, b.A, t)};
}

}  // namespace

void LineBuilder::Build(std::span<const Vec3> input, const LineStyle& style, const Vec3& cameraPosition,
                        MeshData& out) {
    out = MeshData{};
    std::vector<Vec3> points;
    for (const Vec3& p : input)
        if (points.empty() || glm::distance(points.back(), p) > 1e-5f) points.push_back(p);
    if (points.size() < 2) return;

    std::vector<float> along(points.size(), 0);
    for (size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + glm::distance(points[i - 1], points[i]);
    float length = along.back();

    for (size_t i = 0; i < points.size(); ++i) {
        Vec3 in = i > 0 ? SafeNormalize(points[i] - points[i - 1]) : Vec3{0};
        Vec3 outDir = i + 1 < points.size() ? SafeNormalize(points[i + 1] - points[i]) : Vec3{0};
        Vec3 tangent = SafeNormalize(in + outDir);
        if (tangent == Vec3{0}) tangent = outDir != Vec3{0} ? outDir : in;
        Vec3 facing = style.FaceAxis != Vec3{0} ? SafeNormalize(style.FaceAxis)
                                                : SafeNormalize(cameraPosition - points[i]);
        Vec3 side = SafeNormalize(glm::cross(tangent, facing));
        // Widen at corners so both segments keep their width, up to the mitre limit.
        Vec3 segment = outDir != Vec3{0} ? outDir : in;
        float cosine = std::max(1.0f / MitreLimit, glm::dot(tangent, segment));
        float t = length > 0 ? along[i] / length : 0;
        float half = Lerp(style.StartWidth, style.EndWidth, t) * 0.5f / cosine;
        float u = style.Uv == LineStyle::UvMode::Tile ? along[i] / std::max(1e-6f, style.TileLength) : t;
        Color color = Mix(style.StartColor, style.EndColor, t);
        out.Positions.push_back(points[i] + side * half);
        out.Positions.push_back(points[i] - side * half);
        out.Normals.insert(out.Normals.end(), 2, facing);
        out.Colors.insert(out.Colors.end(), 2, color);
        out.Uvs.push_back({u, 0});
        out.Uvs.push_back({u, 1});
        if (i == 0) continue;
        uint32_t b = static_cast<uint32_t>(i * 2);
        // Both windings would do for a camera-facing ribbon; lines are drawn with culling off anyway.
        out.Indices.insert(out.Indices.end(), {b - 2, b - 1, b, b, b - 1, b + 1});
    }
    out.ComputeBounds();
}

}  // namespace engine
