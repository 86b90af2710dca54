/*
 * Collects textured quads in a CPU vertex list and sends them to GL in as few indexed draws as
 * possible. The draw calls all end in the DrawQuad that takes four texture coordinates, which
 * appends vertices, and Flush uploads and draws what has gathered. Queued quads do not record
 * their texture, material or clip: Flush reads the current ones, so whatever changes one of these
 * must flush first. Begin must come before any quad, and End draws the remainder.
 */
#include "engine/render/SpriteBatch.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

#include "engine/render/GpuMesh.h"
#include "engine/render/Material.h"
#include "engine/render/RenderState.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// 16-bit indices reach 65536 vertices: 16384 quads a draw.
constexpr int MaxQuads = 16384;

// Adding 0.5 before the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, where plain
// truncation would give 127.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}

}  // namespace

// Uploaded byte for byte, so a change of field type here needs the matching attribute pointer in
// the constructor changed too.
struct SpriteBatch::Vertex {
    Vec3 Position;
    Vec2 Uv;
    glm::u8vec4 Color;
};

// Rectangles that do not meet give zero size, never a negative one: spans 0 to 10 and 20 to 30
// give x0 = 20, x1 = 10 and a width of 0.
Rect Rect::Intersect(const Rect& o) const {
    float x0 = std::max(X, o.X), y0 = std::max(Y, o.Y);
    float x1 = std::min(X + Width, o.X + o.Width), y1 = std::min(Y + Height, o.Y + o.Height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

std::shared_ptr<Material> SpriteBatch::MakeMaterial(ShaderLibrary& library, const std::string& shader) {
    auto material = std::make_shared<Material>(library, shader);
    material->SetBlend(BlendMode::Premultiplied);
    material->SetDepthTest(false);
    material->SetDepthWrite(false);
    // A projection that flips y also reverses the winding, so culling would hide quads under one
    // of the two orientations.
    material->SetCull(CullMode::Off);
    material->SetQueue(RenderQueue::Overlay);
    return material;
}

SpriteBatch::SpriteBatch(std::shared_ptr<Material> material)
    : _defaultMaterial(std::move(material)), _material(_defaultMaterial) {
    // Checked before any GL object is made, since the destructor does not run when a constructor
    // throws.
    if (!_defaultMaterial) throw std::invalid_argument("a sprite batch needs a material");
    std::vector<uint16_t> indices(MaxQuads * 6);
    for (int q = 0; q < MaxQuads; ++q) {
        // The last quad starts at 16383 * 4 = 65532 and its fourth corner is 65535, the largest
        // 16-bit index. Quad 1 gets the indices 4, 7, 6 and 4, 6, 5.
        uint16_t v = static_cast<uint16_t>(q * 4);
        uint16_t quad[6] = {v, static_cast<uint16_t>(v + 3), static_cast<uint16_t>(v + 2),
                            v, static_cast<uint16_t>(v + 2), static_cast<uint16_t>(v + 1)};
        std::copy(quad, quad + 6, indices.begin() + q * 6);
    }
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    // The vertex array records the element buffer binding and the attribute pointers, so it must
    // be bound before them; Flush then needs to bind only the array to get the indices back.
    glBindVertexArray(_vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * 2, indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glEnableVertexAttribArray(VertexSlot::Position);
    glVertexAttribPointer(VertexSlot::Position, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, Position)));
    glEnableVertexAttribArray(VertexSlot::Uv);
    glVertexAttribPointer(VertexSlot::Uv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, Uv)));
    glEnableVertexAttribArray(VertexSlot::Color);
    // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(VertexSlot::Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, Color)));
    // Slots the sprite shaders may declare but a quad does not carry.
    glVertexAttrib3f(VertexSlot::Normal, 0, 0, -1);
    glBindVertexArray(0);
}

// Needs the GL context current, as any GL call does.
SpriteBatch::~SpriteBatch() {
    glDeleteVertexArrays(1, &_vao);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_indexBuffer);
}

void SpriteBatch::Begin(const Mat4& viewProjection, const RenderView& view) {
    _viewProjection = viewProjection;
    _view = view;
    _stats = {};
    _quads = 0;
    _clips.clear();
    // A material set before Begin, or left from the last pass, does not carry over; nor do clips.
    _material = _defaultMaterial;
    _texture.reset();
    _began = true;
    BeginView(view);
    RenderState::Reset();
}

void SpriteBatch::SetMaterial(std::shared_ptr<Material> material) {
    if (!material) material = _defaultMaterial;
    if (material == _material) return;
    // Must run before the swap, or the queued quads would be drawn with the new material. Editing
    // the current material in place does not flush, so such an edit also reaches quads already
    // queued.
    Flush();
    _material = std::move(material);
}

void SpriteBatch::Quad(const std::shared_ptr<Texture>& texture, float x0, float y0, float x1, float y1,
                       const Vec4& uv, const Color& tint) {
    Vec3 corners[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    DrawQuad(texture, corners, uv, tint);
}

void SpriteBatch::DrawQuad(const std::shared_ptr<Texture>& texture, const Vec3 corners[4], const Vec4& uv,
                           const Color& tint) {
    // Corners run top left, top right, bottom right, bottom left, so uv (0, 0, 0.5, 1) becomes (0,
    // 0), (0.5, 0), (0.5, 1), (0, 1).
    const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    DrawQuad(texture, corners, uvs, tint);
}

void SpriteBatch::DrawQuad(const std::shared_ptr<Texture>& texture, const Vec3 corners[4], const Vec2 uvs[4],
                           const Color& tint) {
    if (!_began) throw std::logic_error("SpriteBatch draw outside Begin and End");
    // A null texture draws with the white one, so untextured quads batch together.
    const std::shared_ptr<Texture>& t = texture ? texture : Texture::White();
    if (t != _texture) {
        Flush();
        _texture = t;
    }
    // The index buffer covers MaxQuads quads, so a full list of 65536 vertices is drawn before the
    // next quad is added.
    if (_vertices.size() >= MaxQuads * 4) Flush();
    glm::u8vec4 c{ToByte(tint.R), ToByte(tint.G), ToByte(tint.B), ToByte(tint.A)};
    for (int i = 0; i < 4; ++i)
        _vertices.push_back({corners[i], uvs[i], c});
    ++_quads;
}

void SpriteBatch::Draw(const std::shared_ptr<Texture>& texture, const SpriteDraw& s) {
    const Rect& d = s.Destination;
    if (s.Border == Vec4{0}) {
        Quad(texture, d.X, d.Y, d.X + d.Width, d.Y + d.Height, s.Uv, s.Tint);
        return;
    }
    // Borders wider than the sprite shrink together so the corners meet instead of overlapping.
    float fitX = std::min(1.0f, d.Width / std::max(1e-6f, s.Border.x + s.Border.z));
    // The 1e-6 floor avoids dividing by zero when the top and bottom borders are both 0; the ratio
    // is then capped at 1.
    float fitY = std::min(1.0f, d.Height / std::max(1e-6f, s.Border.y + s.Border.w));
    // Four edges bound three columns. With X 0, Width 10 and side borders 8 and 12, fitX is 10 /
    // 20 = 0.5 and the edges are 0, 4, 4, 10, leaving the middle column empty.
    float xs[4] = {d.X, d.X + s.Border.x * fitX, d.X + d.Width - s.Border.z * fitX, d.X + d.Width};
    float ys[4] = {d.Y, d.Y + s.Border.y * fitY, d.Y + d.Height - s.Border.w * fitY, d.Y + d.Height};
    // Texture borders are not scaled by the fit, so a squeezed corner shows its whole image
    // smaller rather than cropped.
    float us[4] = {s.Uv.x, s.Uv.x + s.UvBorder.x, s.Uv.z - s.UvBorder.z, s.Uv.z};
    float vs[4] = {s.Uv.y, s.Uv.y + s.UvBorder.y, s.Uv.w - s.UvBorder.w, s.Uv.w};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Drops empty cells, such as the column of a zero border or a middle squeezed to
            // nothing.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            Quad(texture, xs[col], ys[row], xs[col + 1], ys[row + 1],
                 {us[col], vs[row], us[col + 1], vs[row + 1]}, s.Tint);
        }
    }
}

void SpriteBatch::PushClip(const Rect& rect) {
    Flush();
    // Each entry is already cut to the one below it, so the top alone is the full clip and popping
    // restores the outer one.
    _clips.push_back(_clips.empty() ? rect : _clips.back().Intersect(rect));
}

void SpriteBatch::PopClip() {
    Flush();
    if (!_clips.empty()) _clips.pop_back();
}

void SpriteBatch::ApplyClip() {
    if (_clips.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // The clip's corners through the projection give its pixels in the viewport.
    const Rect& r = _clips.back();
    int width = _view.Target ? _view.Target->Width() : _view.ScreenWidth;
    int height = _view.Target ? _view.Target->Height() : _view.ScreenHeight;
    // A viewport without a positive size stands for the whole target.
    bool whole = _view.ViewportWidth <= 0 || _view.ViewportHeight <= 0;
    float vx = whole ? 0 : _view.ViewportX, vy = whole ? 0 : _view.ViewportY;
    float vw = whole ? width : _view.ViewportWidth, vh = whole ? height : _view.ViewportHeight;
    Vec4 a = _viewProjection * Vec4(r.X, r.Y, 0, 1);
    Vec4 b = _viewProjection * Vec4(r.X + r.Width, r.Y + r.Height, 0, 1);
    // Maps clip space to pixels: with vx 0 and vw 800, a normalised x of -0.5 lands at (-0.25 +
    // 0.5) * 800 = 200. Two opposite corners suffice as long as the projection keeps the
    // rectangle's sides parallel to the screen's.
    float ax = vx + (a.x / a.w * 0.5f + 0.5f) * vw, ay = vy + (a.y / a.w * 0.5f + 0.5f) * vh;
    float bx = vx + (b.x / b.w * 0.5f + 0.5f) * vw, by = vy + (b.y / b.w * 0.5f + 0.5f) * vh;
    // A y-down projection puts the rectangle's top at the larger pixel y, so the corners are
    // sorted; glScissor rejects a negative size.
    int x0 = static_cast<int>(std::lround(std::min(ax, bx))),
        y0 = static_cast<int>(std::lround(std::min(ay, by)));
    int x1 = static_cast<int>(std::lround(std::max(ax, bx))),
        y1 = static_cast<int>(std::lround(std::max(ay, by)));
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
}

void SpriteBatch::Flush() {
    if (_vertices.empty()) return;
    const PropertySet* globals = &GlobalShaderValues::Instance();
    RenderState::ApplyFixed(*_material);
    // The program has to be in use before the uniforms below, because glUniform calls write to the
    // current program.
    const ShaderProgram& program = RenderState::UseProgram(*_material, globals);
    PropertyBlock values;
    values.SetTexture("_MainTex", _texture);
    RenderState::ApplyValues(program, &values, *_material, globals);
    // A program without this uniform gives location -1, which GL ignores.
    glUniformMatrix4fv(program.Builtin(BuiltinUniform::ViewProjection), 1, GL_FALSE,
                       glm::value_ptr(_viewProjection));
    static const Mat4 identity{1};
    glUniformMatrix4fv(program.Builtin(BuiltinUniform::Model), 1, GL_FALSE, glm::value_ptr(identity));
    ApplyClip();
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // Orphaning the buffer each flush lets the driver keep drawing from the old contents.
    glBufferData(GL_ARRAY_BUFFER, _vertices.size() * sizeof(Vertex), _vertices.data(), GL_STREAM_DRAW);
    // Four vertices make six indices: 8 vertices give 12 indices, or 4 triangles.
    GLsizei indices = static_cast<GLsizei>(_vertices.size() / 4 * 6);
    glDrawElements(GL_TRIANGLES, indices, GL_UNSIGNED_SHORT, nullptr);
    glBindVertexArray(0);
    // The scissor test also limits glClear, so leaving it on would cut later clears and draws to
    // this clip.
    glDisable(GL_SCISSOR_TEST);
    ++_stats.Draws;
    _stats.Triangles += indices / 3;
    _vertices.clear();
}

void SpriteBatch::End() {
    // Comes before the texture is released, since the last quads still need it.
    Flush();
    _texture.reset();
    _began = false;
}

}  // namespace engine
