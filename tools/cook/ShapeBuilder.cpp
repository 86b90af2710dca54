/*
 * Builds flat-shaded triangles from simple shapes and gathers them in one mesh. The shape methods
 * collect triangles in the shape's own space through Add, which settles the winding from an
 * outward hint, and pass them to Emit, which places them and can write a mirrored second copy.
 * Append skips that path and writes the triangles of a finished mesh straight into the same _mesh.
 * Positions, Normals and Colors grow in step there, so a new vertex's index is the size of
 * Positions just before the push. Take moves the mesh out and so comes last, while ShareCorners is
 * a separate pass over a finished mesh.
 */
#include "tools/cook/ShapeBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <numbers>

namespace cook {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float TwoPi = 2 * std::numbers::pi_v<float>;

// Shoelace sum: positive for a counter-clockwise polygon, negative for a clockwise one. (0,0),
// (1,0), (1,1) adds 0 + 1 + 0 and gives 0.5. An empty polygon gives 0, as the loop with its modulo
// never runs.
float SignedArea(const std::vector<Vec2>& polygon) {
    float area = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2& p = polygon[i];
        const Vec2& q = polygon[(i + 1) % polygon.size()];
        area += p.x * q.y - q.x * p.y;
    }
    return area / 2;
}

// Twice the signed area of the triangle o, a, b: positive when b lies left of the line from o to
// a, zero when the three are in line.
float Cross(const Vec2& o, const Vec2& a, const Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Holds only for a, b, c in counter-clockwise order. Points on an edge count as inside, so a
// corner touching a candidate ear blocks it.
bool Inside(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

std::vector<int> Triangulate(const std::vector<Vec2>& polygon) {
    // The corners not yet clipped, as indices into the caller's polygon, so the triples still
    // refer to the input after reversing and erasing.
    std::vector<int> order(polygon.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    if (polygon.size() < 3 || std::fabs(SignedArea(polygon)) < 1e-8f) return {};
    // The ear test below takes a positive Cross for a convex corner, which is true only when
    // walking counter-clockwise.
    if (SignedArea(polygon) < 0) std::reverse(order.begin(), order.end());
    std::vector<int> triangles;
    // Each round cuts off one corner and adds one triangle, so n corners give n - 2 triangles: a
    // pentagon loses two ears here and its last three corners make the third.
    while (order.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < order.size() && !clipped; ++i) {
            // The size is added before taking 1 away because i is unsigned and would wrap at 0.
            const int ia = order[(i + order.size() - 1) % order.size()], ib = order[i],
                      ic = order[(i + 1) % order.size()];
            const Vec2 &a = polygon[ia], &b = polygon[ib], &c = polygon[ic];
            if (Cross(a, b, c) <= 0) continue;  // a reflex corner is no ear
            bool empty = true;
            for (int other : order) {
                if (other != ia && other != ib && other != ic && Inside(polygon[other], a, b, c))
                    empty = false;
            }
            if (!empty) continue;
            triangles.insert(triangles.end(), {ia, ib, ic});
            order.erase(order.begin() + static_cast<long>(i));
            clipped = true;
        }
        // A whole pass without an ear would repeat forever. The triangles found so far are
        // dropped, so a caller gets a full triangulation or nothing.
        if (!clipped) return {};
    }
    triangles.insert(triangles.end(), {order[0], order[1], order[2]});
    return triangles;
}

void ShapeBuilder::Add(std::vector<Triangle>& into, Vec3 a, Vec3 b, Vec3 c, const Vec3& outward) {
    // The length of this cross product is twice the triangle's area, so the limit below, on the
    // squared length, drops areas under about 5e-7.
    const Vec3 normal = glm::cross(b - a, c - a);
    if (glm::dot(normal, normal) < 1e-12f) return;  // a sliver at a pole
    // Only the sign matters, so the hint need not have unit length or be the exact normal.
    if (glm::dot(normal, outward) < 0) std::swap(b, c);
    into.push_back({a, b, c});
}

void ShapeBuilder::Box(const Vec3& size, const ShapePlacement& at) {
    const Vec3 h = size * 0.5f;
    std::vector<Triangle> triangles;
    for (int axis = 0; axis < 3; ++axis) {
        // The two axes that span the face, in cyclic order: for axis 1 they are 2 and 0. The
        // corners then run counter-clockwise as seen from the positive side, and Add turns the
        // triangles of the negative side.
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float side : {-1.0f, 1.0f}) {
            Vec3 corner[4];
            const float du[4] = {-1, 1, 1, -1}, dv[4] = {-1, -1, 1, 1};
            for (int k = 0; k < 4; ++k) {
                corner[k][axis] = side * h[axis];
                corner[k][u] = du[k] * h[u];
                corner[k][v] = dv[k] * h[v];
            }
            Vec3 outward(0);
            outward[axis] = side;
            Add(triangles, corner[0], corner[1], corner[2], outward);
            Add(triangles, corner[0], corner[2], corner[3], outward);
        }
    }
    Emit(triangles, at);
}

void ShapeBuilder::Sphere(float radius, int segments, int rings, const ShapePlacement& at) {
    std::vector<Vec2> profile;
    // With one ring the profile would be just the two poles, both on the axis, and no triangle
    // would have any area.
    rings = std::max(rings, 2);
    for (int i = 0; i <= rings; ++i) {
        const float phi = std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(rings);
        // Half a circle from the bottom pole to the top one: with two rings the points are (0,
        // -radius), (radius, 0) and (0, radius), apart from rounding.
        profile.push_back({radius * std::sin(phi), -radius * std::cos(phi)});
    }
    // The sine of a float pi is not exactly 0. Putting both ends on the axis makes all points at a
    // pole coincide, so the poles close and Add can drop the empty triangles.
    profile.front().x = profile.back().x = 0;
    Lathe(profile, segments, at);
}

void ShapeBuilder::Cylinder(float radius, float topRadius, float height, int segments,
                            const ShapePlacement& at) {
    const float h = height / 2;
    // The profile starts and ends on the axis, so the first and last segments sweep out the caps.
    // With a top radius of 0 the last segment has no length and its triangles are dropped.
    Lathe({{0, -h}, {radius, -h}, {topRadius, h}, {0, h}}, segments, at);
}

void ShapeBuilder::Lathe(const std::vector<Vec2>& given, int segments, const ShapePlacement& at) {
    if (given.size() < 2) return;
    segments = std::max(segments, 3);
    // Closed by the axis, a profile listed from bottom to top runs counter-clockwise; turn it if it does not,
    // so that "outward" is on the same side of every segment.
    std::vector<Vec2> profile = given;
    std::vector<Vec2> closed = profile;
    // The axis points serve only to measure the direction. They stay out of the profile itself, so
    // an end off the axis is not capped.
    closed.insert(closed.begin(), {0, profile.front().y});
    closed.push_back({0, profile.back().y});
    if (SignedArea(closed) < 0) std::reverse(profile.begin(), profile.end());
    std::vector<Triangle> triangles;
    for (int s = 0; s < segments; ++s) {
        const float t0 = TwoPi * static_cast<float>(s) / static_cast<float>(segments);
        const float t1 = TwoPi * static_cast<float>(s + 1) / static_cast<float>(segments);
        // The quad between t0 and t1 is flat and faces the middle of its slice, so the hint is
        // taken at that angle.
        const float tm = (t0 + t1) / 2;
        auto point = [](const Vec2& p, float t) { return Vec3(p.x * std::cos(t), p.y, p.x * std::sin(t)); };
        for (size_t i = 0; i + 1 < profile.size(); ++i) {
            const Vec2 &p = profile[i], &q = profile[i + 1];
            // A segment going up from (1, 0) to (1, 2) gives (2, 0), away from the axis; a bottom
            // cap from (0, 0) to (1, 0) gives (0, -1), down.
            const Vec2 normal2(q.y - p.y, p.x - q.x);  // right of the segment: outward
            const Vec3 outward(normal2.x * std::cos(tm), normal2.y, normal2.x * std::sin(tm));
            // The quad is a, b, c, d. Where p is on the axis a and b coincide and the first
            // triangle vanishes; where q is, c and d coincide and the second does. One triangle is
            // left at each pole.
            const Vec3 a = point(p, t0), b = point(p, t1), c = point(q, t1), d = point(q, t0);
            Add(triangles, a, b, c, outward);
            Add(triangles, a, c, d, outward);
        }
    }
    Emit(triangles, at);
}

bool ShapeBuilder::Extrusion(const std::vector<Vec2>& outline, float depth, float taper,
                             const ShapePlacement& at) {
    const std::vector<int> caps = Triangulate(outline);
    // Nothing has been emitted yet, so a refused outline leaves the mesh as it was.
    if (caps.empty()) return false;
    Vec2 centre(0);
    for (const Vec2& p : outline)
        centre += p;
    // The average of the corners, not the centroid of the area: extra points along one side pull
    // it that way, and the tapered face with it.
    centre /= static_cast<float>(outline.size());
    const float h = depth / 2;
    auto front = [&](int i) { return Vec3(outline[i], -h); };
    // With a taper of 0 every back point falls on the centre: the back cap and one triangle of
    // each side lose their area and are dropped, which leaves a pyramid.
    auto back = [&](int i) { return Vec3(centre + (outline[i] - centre) * taper, h); };
    std::vector<Triangle> triangles;
    for (size_t i = 0; i < caps.size(); i += 3) {
        Add(triangles, front(caps[i]), front(caps[i + 1]), front(caps[i + 2]), {0, 0, -1});
        Add(triangles, back(caps[i]), back(caps[i + 1]), back(caps[i + 2]), {0, 0, 1});
    }
    const bool counterClockwise = SignedArea(outline) > 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const int j = static_cast<int>((i + 1) % outline.size()), k = static_cast<int>(i);
        Vec2 edge = outline[j] - outline[k];
        // The outside is right of an edge when the outline runs counter-clockwise: edge (1, 0)
        // gives (0, -1). Otherwise it is on the left. z stays 0 even where a taper tilts the side,
        // as Add needs only a rough direction.
        Vec3 outward = counterClockwise ? Vec3(edge.y, -edge.x, 0) : Vec3(-edge.y, edge.x, 0);
        Add(triangles, front(k), front(j), back(j), outward);
        Add(triangles, front(k), back(j), back(k), outward);
    }
    Emit(triangles, at);
    return true;
}

void ShapeBuilder::Emit(const std::vector<Triangle>& triangles, const ShapePlacement& at) {
    const engine::Mat4 transform = engine::Compose(at.Position, engine::FromEuler(at.Rotation), at.Scale);
    EmitOne(triangles, transform, false, at.Bone, at.Color);
    // The mirror is applied after the placement, so the copy is reflected across the model's x = 0
    // plane: a shape placed at x = 2 gets its twin at x = -2.
    if (at.Mirrored) EmitOne(triangles, transform, true, at.MirrorBone, at.Color);
}

// Writes each triangle of the part with three vertices of its own, even if the part shares its
// corners. Normals are worked out anew from the placed corners, and the bone comes from the
// placement, not from the part.
void ShapeBuilder::Append(const engine::MeshData& part, const ShapePlacement& at) {
    const engine::Mat4 transform = engine::Compose(at.Position, engine::FromEuler(at.Rotation), at.Scale);
    // Negative when the scale reflects: (-1, 1, 1) does, (-1, -1, 1) does not, as two reflections
    // make a rotation.
    const bool flips = glm::determinant(engine::Mat3(transform)) < 0;
    for (int copy = 0; copy < (at.Mirrored ? 2 : 1); ++copy) {
        const bool mirror = copy == 1;
        const int bone = mirror ? at.MirrorBone : at.Bone;
        for (size_t i = 0; i + 2 < part.Indices.size(); i += 3) {
            uint32_t corner[3] = {part.Indices[i], part.Indices[i + 1], part.Indices[i + 2]};
            // A reflection, by the mirror or by the scale, turns the winding over; both cancel out.
            if (mirror != flips) std::swap(corner[1], corner[2]);
            Vec3 p[3];
            for (int k = 0; k < 3; ++k) {
                p[k] = Vec3(transform * engine::Vec4(part.Positions[corner[k]], 1));
                if (mirror) p[k].x = -p[k].x;
            }
            Vec3 normal = glm::cross(p[1] - p[0], p[2] - p[0]);
            if (glm::dot(normal, normal) < 1e-12f) continue;
            normal = engine::SafeNormalize(normal);
            for (int k = 0; k < 3; ++k) {
                _mesh.Indices.push_back(static_cast<uint32_t>(_mesh.Positions.size()));
                _mesh.Positions.push_back(p[k]);
                _mesh.Normals.push_back(normal);
                // The corners were swapped before this, so each colour stays with its own
                // position. The placement's colour fills in where the part has none.
                _mesh.Colors.push_back(corner[k] < part.Colors.size() ? part.Colors[corner[k]] : at.Color);
                // Each vertex follows one bone at full weight. The index is stored in a byte, so
                // it has to fit in 0 to 255; a negative bone writes no bone data.
                if (bone >= 0) {
                    _mesh.BoneIndices.push_back(glm::u8vec4(static_cast<uint8_t>(bone), 0, 0, 0));
                    _mesh.BoneWeights.push_back({1, 0, 0, 0});
                }
            }
        }
    }
}

void ShapeBuilder::EmitOne(const std::vector<Triangle>& triangles, const engine::Mat4& transform, bool mirror,
                           int bone, const engine::Color& color) {
    auto place = [&](const Vec3& p) {
        Vec3 world = Vec3(transform * engine::Vec4(p, 1));
        if (mirror) world.x = -world.x;
        return world;
    };
    for (const Triangle& t : triangles) {
        Vec3 a = place(t.A), b = place(t.B), c = place(t.C);
        if (mirror) std::swap(b, c);  // a reflection turns the winding over
        // Any scale, even negative or uneven, keeps the face's own normal right.
        Vec3 normal = glm::cross(b - a, c - a);
        // A scale of 0 along an axis can flatten triangles that had area in shape space, so the
        // test is made again after placing.
        if (glm::dot(normal, normal) < 1e-12f) continue;
        normal = engine::SafeNormalize(normal);
        // A reflecting scale leaves the cross product pointing into the shape. The normal is
        // already worked out here, so it has to be negated along with the swap of b and c.
        if (glm::determinant(engine::Mat3(transform)) < 0) {
            std::swap(b, c);
            normal = -normal;
        }
        for (const Vec3& p : {a, b, c}) {
            _mesh.Indices.push_back(static_cast<uint32_t>(_mesh.Positions.size()));
            _mesh.Positions.push_back(p);
            _mesh.Normals.push_back(normal);
            _mesh.Colors.push_back(color);
            if (bone >= 0) {
                _mesh.BoneIndices.push_back(glm::u8vec4(static_cast<uint8_t>(bone), 0, 0, 0));
                _mesh.BoneWeights.push_back({1, 0, 0, 0});
            }
        }
    }
}

namespace {

/// The bytes of what a vertex carries besides its normal (position, colour, bone, uv), and with the normal,
/// as map keys: corners are shared only where these agree bit for bit.
class CornerKeys {
public:
    explicit CornerKeys(const engine::MeshData& mesh) : _mesh(mesh) {}

    // An attribute the mesh lacks adds nothing to the key. Positions must hold v; the other arrays
    // may be shorter.
    std::string Corner(uint32_t v) const {
        std::string key;
        Put(key, _mesh.Positions[v]);
        if (v < _mesh.Colors.size()) Put(key, _mesh.Colors[v]);
        if (v < _mesh.BoneIndices.size()) Put(key, _mesh.BoneIndices[v]);
        if (v < _mesh.BoneWeights.size()) Put(key, _mesh.BoneWeights[v]);
        if (v < _mesh.Uvs.size()) Put(key, _mesh.Uvs[v]);
        return key;
    }
    std::string Full(uint32_t v, const Vec3& normal) const {
        std::string key = Corner(v);
        Put(key, normal);
        return key;
    }

private:
    template <typename T>
    static void Put(std::string& key, const T& value) {
        // Comparing raw bytes means that 0.0 and -0.0 make different keys, although they are equal
        // as numbers.
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        key.append(bytes, sizeof(T));
    }

    // A reference, so the mesh must outlive the keys and stay unchanged while they are in use.
    const engine::MeshData& _mesh;
};

}  // namespace

engine::MeshData ShareCorners(const engine::MeshData& flat) {
    // Copying first carries over whatever else the mesh holds, such as its submeshes; only the
    // vertex and index arrays are emptied and refilled.
    engine::MeshData shared = flat;
    shared.Positions.clear();
    shared.Normals.clear();
    shared.Colors.clear();
    shared.Uvs.clear();
    shared.BoneIndices.clear();
    shared.BoneWeights.clear();
    shared.Indices.clear();
    const CornerKeys keys(flat);
    std::unordered_map<std::string, uint32_t> corners;  // any vertex of that corner
    std::unordered_map<std::string, uint32_t> faces;    // a vertex of that corner that carries that normal
    // Adds a vertex and enters it in both maps. emplace keeps an existing entry, so the first
    // vertex made for a corner is the one later triangles find.
    auto copy = [&](uint32_t v, const Vec3& normal) {
        const auto made = static_cast<uint32_t>(shared.Positions.size());
        shared.Positions.push_back(flat.Positions[v]);
        shared.Normals.push_back(normal);
        if (v < flat.Colors.size()) shared.Colors.push_back(flat.Colors[v]);
        if (v < flat.Uvs.size()) shared.Uvs.push_back(flat.Uvs[v]);
        if (v < flat.BoneIndices.size()) shared.BoneIndices.push_back(flat.BoneIndices[v]);
        if (v < flat.BoneWeights.size()) shared.BoneWeights.push_back(flat.BoneWeights[v]);
        corners.emplace(keys.Corner(v), made);
        faces.emplace(keys.Full(v, normal), made);
        return made;
    };
    // A quad cut into (A, B, C) and (A, C, D) shows the saving: the first triangle makes B, C and
    // A, all with the face's normal. The second finds A carrying that normal, puts it last and
    // adds only D, which makes four vertices instead of six.
    for (size_t i = 0; i + 2 < flat.Indices.size(); i += 3) {
        const uint32_t corner[3] = {flat.Indices[i], flat.Indices[i + 1], flat.Indices[i + 2]};
        const Vec3 normal = corner[2] < flat.Normals.size() ? flat.Normals[corner[2]] : Vec3(0, 1, 0);
        // Which corner goes last: one that already carries this face's normal (a coplanar neighbour of the
        // same colour), else one no vertex stands at yet, so that the new vertex serves other triangles too.
        int last = -1;
        for (int k = 0; k < 3 && last < 0; ++k)
            if (faces.count(keys.Full(corner[k], normal)) != 0) last = k;
        for (int k = 0; k < 3 && last < 0; ++k)
            if (corners.count(keys.Corner(corner[k])) == 0) last = k;
        // Every corner is taken by vertices with other normals, so a new vertex is needed in any
        // case. With 2 the triangle keeps its order.
        if (last < 0) last = 2;
        // Turning (a, b, c) to (b, c, a) keeps the winding.
        const uint32_t turned[3] = {corner[(last + 1) % 3], corner[(last + 2) % 3], corner[last]};
        uint32_t out[3];
        for (int k = 0; k < 2; ++k) {
            // The first two corners may carry any normal, since a flat output is read from the
            // last one; a vertex that matches in all else will do.
            const auto found = corners.find(keys.Corner(turned[k]));
            out[k] = found != corners.end() ? found->second : copy(turned[k], normal);
        }
        const auto found = faces.find(keys.Full(turned[2], normal));
        out[2] = found != faces.end() ? found->second : copy(turned[2], normal);
        shared.Indices.insert(shared.Indices.end(), {out[0], out[1], out[2]});
    }
    shared.ComputeBounds();
    return shared;
}

engine::MeshData ShapeBuilder::Take() {
    // The bounds are worked out before the move, while the positions are still here. Afterwards
    // the builder's mesh is moved from, so shapes should not be added to it again.
    _mesh.ComputeBounds();
    return std::move(_mesh);
}

}  // namespace cook
