/*
 * Measures runs of text through an installed function or, while none is set, by a rough estimate
 * from character classes and font sizes.
 */
#include <algorithm>

#include "engine/ui/Painter.h"

namespace engine {
namespace {

TextMeasure::Function& Installed() {
    static TextMeasure::Function function;
    return function;
}

/// The code point starting at `i`, advancing `i` past it.
char32_t Next(const std::string& text, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many bytes follow and how many of its own bits count. E4 B8 AD has
    // two to follow: 4, then 0x138, then 0x4E2D. Text cut off inside a character ends the loop
    // early.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t code = extra == 0 ? c : (c & (0x3F >> extra));
    ++i;
    while (extra-- > 0 && i < text.size())
        code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    return code;
}

/// Without a font: wide (CJK) characters a full size across, others a little over half.
Vec2 Estimate(const std::vector<TextRun>& runs, float maxWidth, bool wrap, float lineSpacing,
              float letterSpacing) {
    float width = 0, lineWidth = 0, lineHeight = 0, height = 0;
    for (const TextRun& run : runs) {
        lineHeight = std::max(lineHeight, run.Size * 1.3f);
        for (size_t i = 0; i < run.Text.size();) {
            const char32_t c = Next(run.Text, i);
            if (c == '\n') {
                width = std::max(width, lineWidth);
                height += lineHeight + lineSpacing;
                lineWidth = 0;
                continue;
            }
            const float advance = (c >= 0x2E80 ? run.Size : run.Size * 0.56f) + letterSpacing;
            // A character wider than the limit still gets a line, as an empty line never wraps.
            // Three wide characters of size 20 within 50 give a width of 40 and, without spacing,
            // two lines of 26.
            if (wrap && maxWidth > 0 && lineWidth + advance > maxWidth && lineWidth > 0) {
                width = std::max(width, lineWidth);
                height += lineHeight + lineSpacing;
                lineWidth = 0;
            }
            lineWidth += advance;
        }
    }
    width = std::max(width, lineWidth);
    // The last line adds no spacing. A run with empty text still counts one line; no runs give
    // zero height.
    if (lineHeight > 0) height += lineHeight;
    return {width, height};
}

}  // namespace

void TextMeasure::Set(Function function) {
    Installed() = std::move(function);
}

Vec2 TextMeasure::Measure(const std::vector<TextRun>& runs, float maxWidth, bool wrap, float lineSpacing,
                          float letterSpacing) {
    if (Installed()) return Installed()(runs, maxWidth, wrap, lineSpacing, letterSpacing);
    return Estimate(runs, maxWidth, wrap, lineSpacing, letterSpacing);
}

}  // namespace engine
