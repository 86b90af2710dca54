#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/GlyphAtlas.h"

namespace engine {

class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A font of one or more faces, tried in order for each character, with its glyph atlas.
///
/// The game's font is the bold CJK sans in its simplified Chinese face, with the traditional face behind
/// it for the few characters the first lacks. Glyph metrics are read on first use at each pixel size;
/// masks are rendered into the atlas only when a glyph is first drawn. Owned by shared_ptr (text
/// renderers, the UI); needs the GL context while it draws.
class Font {
public:
    struct FaceFile {
        std::string Path;
        int Index = 0;
    };

    /// One glyph at one pixel size. Left and Top place the mask from the pen on the baseline (y up).
    struct Glyph {
        int Face = -1;  ///< -1: no face has the character (drawn as nothing)
        unsigned Index = 0;
        float Advance = 0;
        int Left = 0, Top = 0, Width = 0, Height = 0;
        bool Rendered = false;
        GlyphAtlas::Slot Slot;
    };

    static constexpr const char* DefaultFamily = "Noto Sans CJK SC";
    static constexpr const char* FallbackFamily = "Noto Sans CJK TC";
    static constexpr const char* DefaultStyle = "Bold";

    /// Asks fontconfig for the file and face index of a family and style; throws FontError when no
    /// installed font has that family.
    static FaceFile Find(const std::string& family, const std::string& style);
    /// The game's font.
    static std::shared_ptr<Font> LoadDefault();

    explicit Font(std::vector<FaceFile> faces);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::vector<FaceFile>& Faces() const { return _faces; }
    /// Metrics only; nothing is drawn into the atlas.
    const Glyph& Metrics(char32_t character, int pixelSize);
    /// Metrics with the mask in the atlas.
    const Glyph& Rendered(char32_t character, int pixelSize);
    /// Which face draws a character: 0 the first, -1 none.
    int FaceFor(char32_t character) const;
    float Ascender(int pixelSize);
    float Descender(int pixelSize);
    /// Baseline to baseline at this size, as the font recommends.
    float LineHeight(int pixelSize);
    GlyphAtlas& Atlas() { return _atlas; }

private:
    struct Impl;
    Glyph& Entry(char32_t character, int pixelSize);

    std::vector<FaceFile> _faces;
    std::unique_ptr<Impl> _impl;
    GlyphAtlas _atlas;
};

}  // namespace engine
