/*
 * Turns the paint calls of the widget tree into textured quads in screen pixels. DrawStage sets up
 * the projection and content scale, then the tree calls back into the painter methods, which map
 * local points through the top of a state stack and fade colours by its alpha. Quads collect in
 * one queue, and FlushQueue hands them to the sprite batch in few runs of one texture and
 * material. Clips flush that queue first; masks and 3D objects also restart the batch, since they
 * change GL state that earlier quads must not see. Push and pop calls have to pair up within
 * DrawStage.
 */
#include "engine/ui/UiRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/AssetService.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Material.h"
#include "engine/render/RenderState.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Renderers.h"
#include "engine/ui/Package.h"
#include "engine/ui/Root.h"
#include "engine/ui/StageCamera.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

/// The texture of round things: a white disc whose edge fades over a pixel, sliced for rounded corners.
constexpr int CircleSize = 128;

// Only alpha varies over the picture. Colour stays white everywhere, so the tint of a quad alone
// decides the colour of the shape drawn with it.
std::shared_ptr<Texture> MakeCircle() {
    ImageData image{CircleSize, CircleSize, std::vector<uint8_t>(CircleSize * CircleSize * 4, 255)};
    const float r = CircleSize / 2.0f;
    for (int y = 0; y < CircleSize; ++y) {
        for (int x = 0; x < CircleSize; ++x) {
            // Distances are taken from pixel centres, hence the half. With r at 64, a pixel 63.75
            // from the centre gets coverage 0.25 and alpha 63, one 63 or nearer is solid, and one
            // 64 or farther is clear.
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            const float coverage = std::clamp(r - d, 0.0f, 1.0f);
            image.Pixels[(static_cast<size_t>(y) * CircleSize + x) * 4 + 3] =
                static_cast<uint8_t>(coverage * 255);
        }
    }
    return Texture::FromImage(image);
}

TextAlign AlignOf(AlignH align) {
    return align == AlignH::Center  ? TextAlign::Center
           : align == AlignH::Right ? TextAlign::Right
                                    : TextAlign::Left;
}

}  // namespace

// The layer changes here, once, for the object and the children it has at this moment. A handle
// that no longer resolves is stored all the same and simply draws nothing.
void Wrapper3D::SetTarget(Handle<GameObject> target) {
    _target = target;
    if (GameObject* object = _target.Get()) MoveToUiLayer(object->GetTransform());
}

void Wrapper3D::MoveToUiLayer(Transform& transform) {
    transform.Owner().SetLayer(Camera::UiLayer);
    for (size_t i = 0; i < transform.ChildCount(); ++i)
        MoveToUiLayer(transform.Child(i));
}

// The handle is resolved again on each draw, so an object destroyed or switched off since the last
// frame just leaves the wrapper empty.
void Wrapper3D::DrawSelf(Painter& painter) {
    if (GameObject* target = _target.Get(); target != nullptr && target->ActiveInHierarchy())
        painter.Object3D(*target);
}

UiRenderer::UiRenderer(ShaderLibrary& shaders) : _shaders(shaders) {
    _spriteMaterial = SpriteBatch::MakeMaterial(shaders, "Sprite");
    // Grey widgets use a copy of the sprite material with a keyword set, so greying is a change of
    // material within the same batch and leaves the normal material untouched.
    _greyMaterial = _spriteMaterial->Clone();
    _greyMaterial->SetKeyword("GREYED", true);
    _batch = std::make_unique<SpriteBatch>(_spriteMaterial);
    // Glyph pages read as white with coverage in alpha, so text needs no material of its own.
    _text = std::make_unique<TextRenderer>(Font::LoadDefault(), _spriteMaterial);
    _circle = MakeCircle();
}

// Defined here rather than in the header, where SpriteBatch and TextRenderer are only forward
// declared: destroying the unique pointers needs their complete types.
UiRenderer::~UiRenderer() = default;

void UiRenderer::InstallTextMeasure() {
    // The measure function holds its own share of the font, so it can still be called after this
    // renderer has gone.
    std::shared_ptr<Font> font = _text->Font();
    TextMeasure::Set(
        [font](const std::vector<UiTextRun>& runs, float maxWidth, bool wrap, float lineSpacing, float) {
            // Layout works at the size text is authored in; UI units and pixels differ only by the content
            // scale.
            std::string text;
            TextOptions options;
            // With no runs there is no size to read, so an empty text is measured as if it were
            // authored at 24.
            options.Size = runs.empty() ? 24 : static_cast<int>(std::lround(runs.front().Size));
            for (const UiTextRun& run : runs) {
                TextRun span;
                // Runs are joined into one string and each span marks its bytes in it: "Hi " and
                // "there" become spans starting at 0 with length 3 and at 3 with length 5. The
                // start must be read before the text is appended.
                span.Start = text.size();
                span.Length = run.Text.size();
                span.Size = static_cast<int>(std::lround(run.Size));
                options.Runs.push_back(span);
                text += run.Text;
            }
            options.MaxWidth = wrap ? maxWidth : 0;
            // Extra spacing in units becomes a factor of the font size: 6 units at size 24 give
            // 1.25. The lower bound of 1 keeps a zero size from dividing.
            options.LineSpacing = 1.0f + lineSpacing / std::max(1, options.Size);
            const TextLayout layout = LayoutText(*font, text, options);
            return Vec2(layout.Width, layout.Height);
        });
}

// Everything the painter methods rely on is set before the tree is drawn: view, scale, projection
// and a state stack holding one identity entry. The stats pointer is valid only during this call,
// and Restart checks it for null.
void UiRenderer::DrawStage(const RenderView& view, RenderStats& stats) {
    _view = view;
    _view.Clear = ClearFlags::None;
    _stats = &stats;
    _scale = UiRoot::Instance().ContentScale();
    const float width = static_cast<float>(view.ScreenWidth), height = static_cast<float>(view.ScreenHeight);
    // Batch units are pixels from the top left, so glyphs land on whole pixels.
    _viewProjection = glm::orthoLH_NO(0.0f, width, height, 0.0f, -1000.0f, 1000.0f);
    _states.assign(1, State{});
    _batch->Begin(_viewProjection, _view);
    UiRoot::Instance().DrawAll(*this);
    // Quads still waiting must reach the batch before it ends, or the last widgets drawn would be
    // missing from the frame.
    FlushQueue();
    _batch->End();
    // Adds the last stretch of the batch only. Restart has already added the stretches it ended
    // for masks and 3D objects.
    stats += _batch->Stats();
    _stats = nullptr;
}

// Corners are pixels and the tint is final, with the state's alpha already in it. Nothing here
// applies the transform or fade again, so a caller must do both exactly once.
void UiRenderer::Enqueue(const std::shared_ptr<Texture>& texture, const Vec3 (&corners)[4],
                         const Vec2 (&uvs)[4], const Color& tint) {
    Queued quad;
    quad.Picture = texture ? texture : Texture::White();
    // The material is chosen now, since by the time the queue is flushed the state stack may have
    // moved on to another widget.
    quad.Look = _states.back().Grayed ? _greyMaterial : _spriteMaterial;
    Vec2 lo(corners[0]), hi(corners[0]);
    for (int i = 0; i < 4; ++i) {
        quad.Corners[i] = corners[i];
        quad.Uvs[i] = uvs[i];
        lo = glm::min(lo, Vec2(corners[i]));
        hi = glm::max(hi, Vec2(corners[i]));
    }
    quad.Tint = tint;
    // The box bounds all four corners, so a turned quad claims more room than it fills. That can
    // only cost an extra run, never a wrong order.
    quad.Box = {lo.x, lo.y, hi.x, hi.y};
    _queue.push_back(std::move(quad));
}

// Regroups the queue by texture and material. Take quad A with texture 1, then B with texture 2,
// then C with texture 1: if C is clear of B it joins A's run and two runs suffice, but if C
// overlaps B it needs a third run after B's. Quads within a run keep the order they were queued
// in.
void UiRenderer::FlushQueue() {
    if (_queue.empty()) return;
    // Runs keep raw pointers for comparing only; the queued quads own the texture and material
    // until the queue is cleared at the end.
    struct Run {
        engine::Texture* Picture;
        engine::Material* Look;
        Vec4 Box;
        std::vector<size_t> Quads;
    };
    auto overlaps = [](const Vec4& a, const Vec4& b) {
        // Strict comparisons mean that boxes which only share an edge do not overlap, so tiles
        // laid side by side can still be reordered.
        return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
    };
    std::vector<Run> runs;
    for (size_t q = 0; q < _queue.size(); ++q) {
        const Queued& quad = _queue[q];
        // The last run holding anything this quad covers: it must come at or after that run.
        size_t floor = 0;
        for (size_t r = runs.size(); r-- > 0;) {
            // The run's box is the union of its quads' boxes, so a miss here rules out all of them
            // at once. A hit proves nothing yet, because the union also covers gaps between quads,
            // and the quads are then tested one by one.
            if (!overlaps(runs[r].Box, quad.Box)) continue;
            bool hit = false;
            for (size_t other : runs[r].Quads) {
                if (overlaps(_queue[other].Box, quad.Box)) {
                    hit = true;
                    break;
                }
            }
            if (hit) {
                floor = r;
                break;
            }
        }
        Run* target = nullptr;
        // The search begins at the floor itself: joining that run is fine, since the quad is
        // appended after the ones it covers. Runs past the floor hold nothing that overlaps it, so
        // any of them will do.
        for (size_t r = floor; r < runs.size(); ++r) {
            if (runs[r].Picture == quad.Picture.get() && runs[r].Look == quad.Look.get()) {
                target = &runs[r];
                break;
            }
        }
        if (target == nullptr) {
            runs.push_back({quad.Picture.get(), quad.Look.get(), quad.Box, {}});
            target = &runs.back();
        }
        // The box has to grow with each quad that joins, or later quads would be tested against
        // too small an area and could slip beneath this one.
        target->Box = {std::min(target->Box.x, quad.Box.x), std::min(target->Box.y, quad.Box.y),
                       std::max(target->Box.z, quad.Box.z), std::max(target->Box.w, quad.Box.w)};
        target->Quads.push_back(q);
    }
    for (const Run& run : runs) {
        for (size_t q : run.Quads) {
            Queued& quad = _queue[q];
            _batch->SetMaterial(quad.Look);
            _batch->DrawQuad(quad.Picture, quad.Corners, quad.Uvs, quad.Tint);
        }
    }
    _queue.clear();
}

// Ends the batch and begins it again with the same projection and view, so that quads already
// given are drawn under the GL state they were meant for. Call it before changing stencil, colour
// mask or depth. The queue goes first, as its quads belong to the batch being ended.
void UiRenderer::Restart() {
    FlushQueue();
    _batch->End();
    if (_stats != nullptr) *_stats += _batch->Stats();
    _batch->Begin(_viewProjection, _view);
}

// Takes values already combined with those of the parents: the matrix leads straight to root space
// and alpha is the product down the tree. They replace the top of the stack rather than multiply
// with it.
void UiRenderer::PushTransform(const Mat3& localToRoot, float alpha, bool grayed) {
    const bool wasGrey = _states.back().Grayed;
    _states.push_back({localToRoot, alpha, grayed});
    if (grayed != wasGrey) _batch->SetMaterial(grayed ? _greyMaterial : _spriteMaterial);
}

void UiRenderer::PopTransform() {
    const bool wasGrey = _states.back().Grayed;
    // The bottom entry stays whatever happens, because the other methods read the top of the stack
    // without checking that there is one.
    if (_states.size() > 1) _states.pop_back();
    if (_states.back().Grayed != wasGrey)
        _batch->SetMaterial(_states.back().Grayed ? _greyMaterial : _spriteMaterial);
}

// Goes from widget space to root units and then to pixels. The third component of 1 lets the
// matrix's translation apply; a root point of (10, 20) at content scale 2 gives pixel (20, 40).
Vec3 UiRenderer::Pixel(const Vec2& local) const {
    const Vec2 root = Vec2(_states.back().ToRoot * Vec3(local, 1));
    return {root * _scale, 0};
}

Color UiRenderer::Tinted(const Color& color) const {
    return {color.R, color.G, color.B, color.A * _states.back().Alpha};
}

// The clip is the upright box around the four mapped corners, so a turned widget clips to its
// bounds and not to its exact outline. At content scale 2 and no other transform, a rect at (10,
// 20) of 100 by 50 becomes (20, 40) of 200 by 100.
void UiRenderer::PushClip(const UiRect& rect) {
    Vec2 lo(1e30f), hi(-1e30f);
    for (Vec2 corner :
         {Vec2(rect.X, rect.Y), Vec2(rect.X + rect.Width, rect.Y), Vec2(rect.X, rect.Y + rect.Height),
          Vec2(rect.X + rect.Width, rect.Y + rect.Height)}) {
        const Vec3 p = Pixel(corner);
        lo = glm::min(lo, Vec2(p));
        hi = glm::max(hi, Vec2(p));
    }
    // Quads queued so far were drawn outside this clip and must reach the batch before it takes
    // effect. PopClip flushes for the opposite reason: its quads still need the clip.
    FlushQueue();
    _batch->PushClip({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
}

void UiRenderer::PopClip() {
    FlushQueue();
    _batch->PopClip();
}

void UiRenderer::PushMask(Widget& mask, const Mat3& maskToCurrent, bool reversed) {
    // The mask's shape goes into the stencil buffer only; what follows draws where it matches.
    Restart();
    // The buffer is cleared only when the outermost mask begins.
    if (_maskDepth++ == 0) {
        glEnable(GL_STENCIL_TEST);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    // While the mask's shape is drawn the test passes everywhere and writes 1, with colour writes
    // off so that nothing shows.
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // The mask gets a state of its own, placed relative to the container being drawn, with full
    // alpha and no grey whatever the container's look.
    _states.push_back({_states.back().ToRoot * maskToCurrent, 1, false});
    if (auto* graph = mask.As<Graph>()) {
        const UiRect box{0, 0, graph->Width(), graph->Height()};
        const Color solid{1, 1, 1, 1};
        Shape(graph->Shape() == Graph::ShapeKind::Ellipse, box, graph->CornerRadius(), solid, {0, 0, 0, 0},
              0);
    } else {
        Shape(false, {0, 0, mask.Width(), mask.Height()}, 0, {1, 1, 1, 1}, {0, 0, 0, 0}, 0);
    }
    _states.pop_back();
    // The shape is only queued up to this point. It has to be drawn before colour writes return
    // and the stencil function changes, or it would show on screen instead of marking the stencil.
    Restart();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // From here on the stencil is read and no longer written: content passes where the mask left a
    // 1, or everywhere else when reversed.
    glStencilFunc(reversed ? GL_NOTEQUAL : GL_EQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void UiRenderer::PopMask() {
    // Masked content still in the queue has to be drawn while the stencil test is on.
    Restart();
    if (--_maskDepth <= 0) {
        _maskDepth = 0;
        glDisable(GL_STENCIL_TEST);
    }
}

void UiRenderer::Quad(const std::shared_ptr<Texture>& texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4],
                      const Color& tint) {
    const Vec3 pixels[4] = {Pixel(corners[0]), Pixel(corners[1]), Pixel(corners[2]), Pixel(corners[3])};
    Enqueue(texture, pixels, uvs, tint);
}

// Cuts the box at its borders into three columns and three rows, or draws a single quad when there
// are no borders. The tint is passed on as it is, so the caller applies the widget's alpha.
void UiRenderer::Sliced(const std::shared_ptr<Texture>& texture, const UiRect& r, const Vec4& border,
                        Vec2 uvMin, Vec2 uvMax, const Vec4& uvBorder, const Color& tint, bool hollow) {
    // Borders wider than the box shrink together so that the corners meet.
    const float fitX = std::min(1.0f, r.Width / std::max(1e-6f, border.x + border.z));
    const float fitY = std::min(1.0f, r.Height / std::max(1e-6f, border.y + border.w));
    const bool sliced = border != Vec4(0);
    const float xs[4] = {r.X, r.X + border.x * fitX, r.X + r.Width - border.z * fitX, r.X + r.Width};
    const float ys[4] = {r.Y, r.Y + border.y * fitY, r.Y + r.Height - border.w * fitY, r.Y + r.Height};
    const float us[4] = {uvMin.x, uvMin.x + uvBorder.x, uvMax.x - uvBorder.z, uvMax.x};
    const float vs[4] = {uvMin.y, uvMin.y + uvBorder.y, uvMax.y - uvBorder.w, uvMax.y};
    const int steps = sliced ? 3 : 1;
    for (int row = 0; row < steps; ++row) {
        for (int column = 0; column < steps; ++column) {
            // Without borders, indices 0 and 3 pick the outer edges, so the one quad spans the
            // whole box and the whole texture area.
            const int c0 = sliced ? column : 0, c1 = sliced ? column + 1 : 3;
            const int r0 = sliced ? row : 0, r1 = sliced ? row + 1 : 3;
            if (xs[c1] - xs[c0] <= 0 || ys[r1] - ys[r0] <= 0) continue;
            if (hollow && sliced && row == 1 && column == 1) continue;
            const Vec2 corners[4] = {{xs[c0], ys[r0]}, {xs[c1], ys[r0]}, {xs[c1], ys[r1]}, {xs[c0], ys[r1]}};
            const Vec2 uvs[4] = {{us[c0], vs[r0]}, {us[c1], vs[r0]}, {us[c1], vs[r1]}, {us[c0], vs[r1]}};
            Quad(texture, corners, uvs, tint);
        }
    }
}

void UiRenderer::Radial(const std::shared_ptr<Texture>& texture, const UiRect& r, Vec2 uvMin, Vec2 uvMax,
                        const Color& tint, FillMethod fill, float amount, int origin, bool clockwise) {
    // A fan of thin slices from the centre of the box (Radial360), an edge (180) or a corner (90).
    const float span = fill == FillMethod::Radial360   ? 360.0f
                       : fill == FillMethod::Radial180 ? 180.0f
                                                       : 90.0f;
    Vec2 centre{r.X + r.Width / 2, r.Y + r.Height / 2};
    float start = -90;  // straight up, in screen terms (y down)
    if (fill == FillMethod::Radial180) {
        centre = {r.X + r.Width / 2, r.Y + r.Height};
        start = 180;
    } else if (fill == FillMethod::Radial90) {
        centre = {r.X, r.Y + r.Height};
        start = -90;
    }
    start += 90.0f * static_cast<float>(origin);
    // Half of a full circle takes 48 * 0.5 = 24 slices of 7.5 degrees, and half of a 180 fill
    // takes 12 of the same width. Small amounts still get two.
    const int slices = std::max(2, static_cast<int>(std::ceil(48 * amount * span / 360)));
    // Screen y points down, so a growing angle turns clockwise and the other direction needs a
    // negative sweep.
    const float sweep = span * Clamp01(amount) * (clockwise ? 1.0f : -1.0f);
    const float reach = 2 * std::max(r.Width, r.Height);
    auto point = [&](float degrees) {
        const float a = glm::radians(degrees);
        Vec2 p = centre + Vec2(std::cos(a), std::sin(a)) * reach;
        return Vec2(std::clamp(p.x, r.X, r.X + r.Width), std::clamp(p.y, r.Y, r.Y + r.Height));
    };
    // Texture coordinates follow a point's place in the box, so the picture stays still while the
    // fill uncovers it.
    auto uv = [&](const Vec2& p) {
        const Vec2 t = (p - Vec2(r.X, r.Y)) / Vec2(std::max(r.Width, 1e-6f), std::max(r.Height, 1e-6f));
        return uvMin + (uvMax - uvMin) * t;
    };
    // Slices no wider than 7.5 degrees stay within one side of the box, so clamping keeps them straight.
    for (int i = 0; i < slices; ++i) {
        const Vec2 a = point(start + sweep * i / slices), b = point(start + sweep * (i + 1) / slices);
        // Repeating the last corner folds the quad into a triangle, which lets the fan use the
        // same queue as everything else.
        const Vec2 corners[4] = {centre, a, b, b};
        const Vec2 uvs[4] = {uv(centre), uv(a), uv(b), uv(b)};
        Quad(texture, corners, uvs, tint);
    }
}

// Uploads an image on first use and returns the same texture for that image afterwards. Sprites
// cut from one atlas image thus share a texture, which is what lets FlushQueue join them.
std::shared_ptr<Texture> UiRenderer::TextureFor(const std::shared_ptr<const ImageData>& image) {
    if (!image) return nullptr;
    auto found = _textures.find(image.get());
    if (found != _textures.end()) return found->second;
    auto texture = Texture::FromImage(*image);
    _textures[image.get()] = texture;
    return texture;
}

// Draws nothing when the package does not know the url or the cooked sprite is not available. A
// full sprite is sliced at its borders, while a partly filled one is cut or fanned from the plain
// picture and ignores them.
void UiRenderer::Sprite(const std::string& url, const UiRect& rect, const Color& tint, FillMethod fill,
                        float amount, int origin, bool clockwise, bool flipX, bool flipY) {
    const UiSprite* sprite = UiPackage::FindSprite(url);
    if (sprite == nullptr) return;
    const std::string bundle = "UI_" + sprite->Package;
    auto cooked = AssetService::GetSprite(bundle, bundle, sprite->Name);
    if (!cooked) return;
    auto texture = TextureFor(cooked->Texture);
    Vec2 uvMin = cooked->UvMin(), uvMax = cooked->UvMax();
    if (flipX) std::swap(uvMin.x, uvMax.x);
    if (flipY) std::swap(uvMin.y, uvMax.y);
    const Color color = Tinted(tint);
    if (fill == FillMethod::None || amount >= 1) {
        // Texture distance per sprite pixel, used to turn borders into texture coordinates: 64
        // pixels over a span of 0.25 make a border of 16 worth 0.0625. A flipped axis gives a
        // negative step, so the cuts still move inwards from both ends.
        const Vec2 texel = (uvMax - uvMin) / Vec2(std::max(1, cooked->Width), std::max(1, cooked->Height));
        const Vec4& b = sprite->Border;
        Sliced(texture, rect, b, uvMin, uvMax,
               Vec4(b.x * texel.x, b.y * texel.y, b.z * texel.x, b.w * texel.y), color, cooked->HollowCentre);
        return;
    }
    if (amount <= 0) return;
    if (fill == FillMethod::Horizontal || fill == FillMethod::Vertical) {
        UiRect part = rect;
        Vec2 partMin = uvMin, partMax = uvMax;
        const bool fromEnd = origin == 1;
        if (fill == FillMethod::Horizontal) {
            // The box and its texture range are cut by the same share, so the picture is revealed
            // and not squashed. At a quarter of a width of 200, filling from the end draws the
            // last 50 units with the last quarter of the texture.
            part.Width = rect.Width * amount;
            if (fromEnd) part.X = rect.X + rect.Width - part.Width;
            const float u = uvMin.x + (uvMax.x - uvMin.x) * amount;
            if (fromEnd)
                partMin.x = uvMax.x - (uvMax.x - uvMin.x) * amount;
            else
                partMax.x = u;
        } else {
            part.Height = rect.Height * amount;
            // At 0.3 of a height of 100 the part starts 70 units down and is 30 tall, showing the
            // lowest 30 percent of the picture.
            if (!fromEnd) part.Y = rect.Y + rect.Height - part.Height;  // bars fill upwards by default
            if (!fromEnd)
                partMin.y = uvMax.y - (uvMax.y - uvMin.y) * amount;
            else
                partMax.y = uvMin.y + (uvMax.y - uvMin.y) * amount;
        }
        Sliced(texture, part, Vec4(0), partMin, partMax, Vec4(0), color);
        return;
    }
    Radial(texture, rect, uvMin, uvMax, color, fill, amount, origin, clockwise);
}

void UiRenderer::Shape(bool ellipse, const UiRect& rect, float radius, const Color& fill, const Color& line,
                       float lineWidth) {
    // Takes colours without the widget's alpha and applies it itself, so callers pass them
    // unfaded. Clear colours and boxes with no area are dropped here, which lets the code below
    // pass insets that have shrunk to nothing.
    auto draw = [&](const UiRect& r, float corner, const Color& color, bool hollow = false) {
        if (color.A <= 0 || r.Width <= 0 || r.Height <= 0) return;
        if (ellipse) {
            Sliced(_circle, r, Vec4(0), {0, 0}, {1, 1}, Vec4(0), Tinted(color));
        } else if (corner > 0) {
            // The disc's quarters are the corners, its middle strips the edges.
            const float c = std::min(corner, std::min(r.Width, r.Height) / 2);
            // Texture borders of one half put both cuts at the disc's centre. Each corner cell
            // shows a quarter of the disc, and the edge cells stretch the line through its middle.
            Sliced(_circle, r, Vec4(c), {0, 0}, {1, 1}, Vec4(0.5f), Tinted(color), hollow);
        } else {
            // The disc's solid middle, so flat fills share the texture of round ones.
            Sliced(_circle, r, Vec4(0), {0.5f, 0.5f}, {0.5f, 0.5f}, Vec4(0), Tinted(color));
        }
    };
    if (lineWidth > 0 && line.A > 0) {
        // Under an opaque fill only the outline's rim shows: leave its middle out, since software drawing
        // pays for every covered pixel twice otherwise.
        const bool opaque = fill.A >= 1 && Tinted(fill).A >= 1;
        const bool covered = opaque && radius > lineWidth;
        if (!(opaque && !ellipse && radius <= 0) && (fill.A > 0 || ellipse || radius > 0)) {
            draw(rect, radius, line, covered);
            const UiRect inner{rect.X + lineWidth, rect.Y + lineWidth, rect.Width - 2 * lineWidth,
                               rect.Height - 2 * lineWidth};
            draw(inner, std::max(0.0f, radius - lineWidth), fill.A > 0 ? fill : Color{0, 0, 0, 0});
            return;
        }
        // An outline alone, or around an opaque square fill: four strips.
        draw({rect.X, rect.Y, rect.Width, lineWidth}, 0, line);
        draw({rect.X, rect.Y + rect.Height - lineWidth, rect.Width, lineWidth}, 0, line);
        draw({rect.X, rect.Y + lineWidth, lineWidth, rect.Height - 2 * lineWidth}, 0, line);
        draw({rect.X + rect.Width - lineWidth, rect.Y + lineWidth, lineWidth, rect.Height - 2 * lineWidth}, 0,
             line);
        if (opaque)
            draw({rect.X + lineWidth, rect.Y + lineWidth, rect.Width - 2 * lineWidth,
                  rect.Height - 2 * lineWidth},
                 0, fill);
        return;
    }
    draw(rect, radius, fill);
}

// A fan of triangles from the first point, so five points make three triangles. The outline must
// be convex, or at least wholly visible from that point. The texture coordinates all sit in the
// disc's solid centre, which gives a flat colour.
void UiRenderer::Polygon(const std::vector<Vec2>& points, const Color& fill) {
    if (points.size() < 3 || fill.A <= 0) return;
    const Color color = Tinted(fill);
    const Vec2 white[4] = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        const Vec2 corners[4] = {points[0], points[i], points[i + 1], points[i + 1]};
        Quad(_circle, corners, white, color);
    }
}

void UiRenderer::Text(const TextBlock& block) {
    // The code below, and BitmapText too, reads the first run without checking, so an empty block
    // has to stop here.
    if (block.Runs.empty()) return;
    if (!block.Font.empty()) return BitmapText(block);
    // Text is laid out at the pixel size it will show at: units times the content scale and the widget's
    // own scale. Turned text is drawn upright.
    const Mat3& m = _states.back().ToRoot;
    // The length of the matrix's first column is the horizontal scale, whatever the rotation. At
    // content scale 1.5 and widget scale 2, text of size 16 is laid out at 48 pixels.
    const float widgetScale = glm::length(Vec2(m[0]));
    const float pixelsPerUnit = _scale * widgetScale;
    std::string text;
    TextOptions options;
    options.Size = static_cast<int>(std::lround(block.Runs.front().Size * pixelsPerUnit));
    options.Color = Tinted(block.Runs.front().Tint);
    for (const UiTextRun& run : block.Runs) {
        TextRun span;
        span.Start = text.size();
        span.Length = run.Text.size();
        span.Size = std::max(1, static_cast<int>(std::lround(run.Size * pixelsPerUnit)));
        span.Color = Tinted(run.Tint);
        options.Runs.push_back(span);
        text += run.Text;
    }
    options.MaxWidth = block.Wrap ? block.Box.Width * pixelsPerUnit : 0;
    options.Align = AlignOf(block.Horizontal);
    options.LineSpacing = 1.0f + block.LineSpacing / std::max(1.0f, block.Runs.front().Size);
    TextLayout layout = _text->Layout(text, options);
    const Vec3 topLeft = Pixel({block.Box.X, block.Box.Y});
    const float boxWidth = block.Box.Width * pixelsPerUnit, boxHeight = block.Box.Height * pixelsPerUnit;
    Vec2 origin(topLeft);
    // Unwrapped text is laid out without a width, so the whole block is moved into place here: 80
    // pixels centred in a box of 200 move right by 60. Wrapped text was given the box width and
    // the alignment, and moving it again would shift it twice.
    if (!block.Wrap || options.MaxWidth <= 0) {
        if (block.Horizontal == AlignH::Center) origin.x += (boxWidth - layout.Width) / 2;
        if (block.Horizontal == AlignH::Right) origin.x += boxWidth - layout.Width;
    }
    if (block.Vertical == AlignV::Middle) origin.y += (boxHeight - layout.Height) / 2;
    if (block.Vertical == AlignV::Bottom) origin.y += boxHeight - layout.Height;
    origin = glm::round(origin);
    if (block.Stroke.A > 0 && block.StrokeWidth > 0) {
        // An outline of eight offset copies in the stroke colour, under the text.
        TextLayout outline = layout;
        const Color stroke = Tinted(block.Stroke);
        for (LaidGlyph& glyph : outline.Glyphs)
            glyph.Color = stroke;
        // The outline is a whole number of pixels and at least one, so it does not vanish at small
        // scales and its copies stay on the pixel grid like the text.
        const float w = std::max(1.0f, std::round(block.StrokeWidth * pixelsPerUnit));
        for (Vec2 d : {Vec2(-w, 0), Vec2(w, 0), Vec2(0, -w), Vec2(0, w), Vec2(-w, -w), Vec2(w, w),
                       Vec2(-w, w), Vec2(w, -w)}) {
            DrawText(outline, origin + d);
        }
    }
    DrawText(layout, origin);
}

// Works in the widget's own units and draws through Sprite, so unlike laid-out text it turns with
// the widget. Size and tint come from the first run and apply to all of the characters.
void UiRenderer::BitmapText(const TextBlock& block) {
    // One picture a character, scaled to the run's height, on one line placed in the box.
    std::string text;
    for (const UiTextRun& run : block.Runs)
        text += run.Text;
    const float size = block.Runs.front().Size;
    const Vec2 need = Label::MeasureBitmap(block.Font, text, size, block.LetterSpacing);
    float x = block.Box.X, y = block.Box.Y;
    if (block.Horizontal == AlignH::Center) x += (block.Box.Width - need.x) / 2;
    if (block.Horizontal == AlignH::Right) x += block.Box.Width - need.x;
    if (block.Vertical == AlignV::Middle) y += (block.Box.Height - need.y) / 2;
    if (block.Vertical == AlignV::Bottom) y += block.Box.Height - need.y;
    const Color tint = block.Runs.front().Tint;
    Label::EachCharacter(text, [&](const std::string& character) {
        const std::string url = block.Font + "/" + character;
        const UiSprite* glyph = UiPackage::FindSprite(url);
        if (glyph == nullptr || glyph->Size.y <= 0) {
            // A character without a picture leaves a gap of half the text size, so the rest of the
            // line is still drawn.
            x += size * 0.5f + block.LetterSpacing;
            return;
        }
        // Width keeps the picture's proportions: a 30 by 40 glyph at size 20 is 15 wide.
        const float width = glyph->Size.x * size / glyph->Size.y;
        Sprite(url, {x, y, width, size}, tint, FillMethod::None, 1, 0, true, false, false);
        x += width + block.LetterSpacing;
    });
}

void UiRenderer::DrawText(const TextLayout& layout, const Vec2& origin) {
    // Glyph quads in pixels, whole-pixel placed, through the same queue as everything else.
    Font& font = *_text->Font();
    const float page = static_cast<float>(font.Atlas().PageSize());
    const float x0 = std::round(origin.x), y0 = std::round(origin.y);
    for (const LaidGlyph& laid : layout.Glyphs) {
        const Font::Glyph& glyph = font.Rendered(laid.Character, laid.Size);
        // Glyphs with no picture, such as a space, or with no page in the atlas add no quad. Their
        // advance is already in the pen positions of the others.
        if (glyph.Width == 0 || glyph.Height == 0 || glyph.Slot.Page < 0) continue;
        const float x = x0 + std::round(laid.Pen.x) + glyph.Left;
        const float y = y0 + laid.Pen.y - glyph.Top;
        const GlyphAtlas::Slot& slot = glyph.Slot;
        const float w = static_cast<float>(slot.Width), h = static_cast<float>(slot.Height);
        const Vec3 corners[4] = {{x, y, 0}, {x + w, y, 0}, {x + w, y + h, 0}, {x, y + h, 0}};
        const float u0 = slot.X / page, v0 = slot.Y / page, u1 = (slot.X + slot.Width) / page,
                    v1 = (slot.Y + slot.Height) / page;
        const Vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        // Positions are pixels already and colours were faded when the layout was made, so this
        // goes to Enqueue directly; Quad would transform the corners a second time.
        Enqueue(font.Atlas().Page(slot.Page), corners, uvs, laid.Color);
    }
}

void UiRenderer::ClearDepthFor(const DrawQueue& queue) {
    // A clear of the whole screen costs about a pass on a software renderer, so only an object that
    // tests depth gets one; glows and flat cards blend without it.
    const bool tested = std::any_of(queue.Items().begin(), queue.Items().end(), [](const DrawItem& item) {
        return item.Material && item.Material->DepthTest();
    });
    if (!tested) return;
    // Sprites leave depth writes off, and a clear obeys the write mask: without this the object would be
    // tested against the depth it wrote last frame at the very same place, and fail.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    RenderState::Reset();
}

void UiRenderer::Object3D(GameObject& object) {
    // The object's renderers draw in UI space: one unit a UI unit, y up, in front of everything below.
    Restart();
    DrawQueue queue;
    RenderContext context;
    context.Queue = &queue;
    const Mat3& m = _states.back().ToRoot;
    Mat4 place(1);
    // Widens the 2D widget matrix to 3D, in pixels. With no rotation, content scale 2 and the
    // widget at (100, 50), the object's point (1, 1, 0) lands on pixel (202, 98): two right and
    // two up from (200, 100).
    place[0] = Vec4(m[0].x, m[0].y, 0, 0) * _scale;
    place[1] = Vec4(-m[1].x, -m[1].y, 0, 0) * _scale;  // UI y runs down, the world's up
    // Depth is scaled by the same length as the x axis, so an evenly scaled object keeps its
    // proportions.
    place[2] = Vec4(0, 0, glm::length(Vec2(m[0])) * _scale, 0);
    place[3] = Vec4(m[2].x * _scale, m[2].y * _scale, 0, 1);
    context.View = place;
    std::vector<Renderer*> renderers = object.GetComponentsInChildren<Renderer>(false);
    // Wrapping moves an object to the UI layer; parts added later keep their own layer and show only
    // where the stage camera draws it too.
    const Camera* stage = StageCamera::Get();
    for (Renderer* renderer : renderers) {
        if (stage == nullptr || stage->DrawsLayer(renderer->Owner().Layer())) renderer->Collect(context);
    }
    // Runs after collecting, because it looks through the queued items, and before they are
    // executed.
    ClearDepthFor(queue);
    RenderView view = _view;
    view.View = place;
    view.Projection = _viewProjection;
    view.Clear = ClearFlags::None;
    view.Cull = false;
    queue.Execute(view);
    if (_stats != nullptr) *_stats += queue.Stats();
    _batch->Begin(_viewProjection, _view);
}

}  // namespace engine
