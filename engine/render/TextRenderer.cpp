/*
 * Turns a finished layout into one textured quad per visible glyph, cut from the font's atlas
 * pages and sent to a sprite batch. Layout and drawing are separate steps, so a layout can be kept
 * and drawn again; the text overload of Draw does both.
 */
#include "engine/render/TextRenderer.h"

#include <cmath>
#include <stdexcept>

#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/Texture.h"

namespace engine {

TextRenderer::TextRenderer(std::shared_ptr<engine::Font> font, std::shared_ptr<Material> textMaterial)
    : _font(std::move(font)), _material(std::move(textMaterial)) {
    if (!_font || !_material) throw std::invalid_argument("a text renderer needs a font and a material");
}

TextLayout TextRenderer::Layout(std::string_view text, const TextOptions& options) const {
    return LayoutText(*_font, text, options);
}

void TextRenderer::Draw(SpriteBatch& batch, const TextLayout& layout, const Vec2& origin) const {
    std::shared_ptr<Material> previous = batch.CurrentMaterial();
    batch.SetMaterial(_material);
    // A float, so that the divisions for the texture coordinates keep their fractions: 64 on a
    // page of 512 gives 0.125.
    float page = static_cast<float>(_font->Atlas().PageSize());
    float x0 = std::round(origin.x), y0 = std::round(origin.y);
    for (const LaidGlyph& laid : layout.Glyphs) {
        const Font::Glyph& glyph = _font->Rendered(laid.Character, laid.Size);
        // Blank glyphs need no quad; the pen positions already include their advance.
        if (glyph.Width == 0 || glyph.Height == 0 || glyph.Slot.Page < 0) continue;
        float x = x0 + std::round(laid.Pen.x) + glyph.Left;
        // y grows downwards, so the bitmap starts Top pixels above the baseline: a baseline of 25
        // and a Top of 18 give 7.
        float y = y0 + laid.Pen.y - glyph.Top;
        const GlyphAtlas::Slot& s = glyph.Slot;
        SpriteDraw quad;
        quad.Destination = {x, y, static_cast<float>(s.Width), static_cast<float>(s.Height)};
        quad.Uv = {s.X / page, s.Y / page, (s.X + s.Width) / page, (s.Y + s.Height) / page};
        quad.Tint = laid.Color;
        batch.Draw(_font->Atlas().Page(s.Page), quad);
    }
    batch.SetMaterial(previous);
}

void TextRenderer::Draw(SpriteBatch& batch, std::string_view text, const TextOptions& options,
                        const Vec2& origin) const {
    Draw(batch, Layout(text, options), origin);
}

}  // namespace engine
