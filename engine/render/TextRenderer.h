#pragma once

#include <memory>
#include <string_view>

#include "engine/render/TextLayout.h"

namespace engine {

class Font;
class Material;
class SpriteBatch;

/// Draws laid-out text through a sprite batch with the alpha-mask "Text" material, glyphs snapped to
/// whole pixels so that text at its own pixel size stays crisp.
///
/// Holds its font and material; lives as long as the UI that draws with it.
class TextRenderer {
public:
    TextRenderer(std::shared_ptr<engine::Font> font, std::shared_ptr<Material> textMaterial);

    const std::shared_ptr<engine::Font>& Font() const { return _font; }
    TextLayout Layout(std::string_view text, const TextOptions& options) const;
    /// Draws `layout` with its top left at `origin`, in the batch's units, which should be pixels for crisp
    /// glyphs. The batch goes back to the material it had.
    void Draw(SpriteBatch& batch, const TextLayout& layout, const Vec2& origin) const;
    /// Lays out and draws in one call.
    void Draw(SpriteBatch& batch, std::string_view text, const TextOptions& options,
              const Vec2& origin) const;

private:
    std::shared_ptr<engine::Font> _font;
    std::shared_ptr<Material> _material;
};

}  // namespace engine
