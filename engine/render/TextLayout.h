#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Font;

enum class TextAlign { Left, Center, Right };

/// A span of the text, in bytes of its UTF-8, drawn in its own colour and/or size: what rich text's
/// `[color]` and `[size]` markup turns into.
struct TextRun {
    size_t Start = 0;
    size_t Length = 0;
    std::optional<engine::Color> Color;
    int Size = 0;  ///< pixels; 0 keeps the text's size
};

struct TextOptions {
    int Size = 24;  ///< pixels
    engine::Color Color;
    /// Lines wrap to stay within this many pixels; 0 never wraps (a "\n" always breaks).
    float MaxWidth = 0;
    TextAlign Align = TextAlign::Left;
    /// Multiplies the font's own line height.
    float LineSpacing = 1.0f;
    /// Later runs win where runs overlap.
    std::vector<TextRun> Runs;
};

/// One glyph placed: its pen position on the baseline, in pixels from the layout's top left (y down).
struct LaidGlyph {
    char32_t Character = 0;
    Vec2 Pen{0};
    int Size = 24;
    engine::Color Color;
    size_t Line = 0;
    size_t Byte = 0;  ///< offset of the character in the text
};

struct TextLine {
    float Top = 0;
    float Baseline = 0;
    float Height = 0;
    float Left = 0;  ///< after alignment
    float Width = 0;
};

/// Text broken into lines and placed, ready to measure or draw. Width and Height bound every line.
struct TextLayout {
    std::vector<LaidGlyph> Glyphs;
    std::vector<TextLine> Lines;
    float Width = 0;
    float Height = 0;
};

/// Lays out UTF-8 text: Latin breaks at spaces, Chinese between any two characters, no line starts with
/// closing punctuation nor ends with opening punctuation, a word longer than the width breaks where it
/// must. Aligned lines share the widest line's box (or MaxWidth when set). Nothing is drawn.
TextLayout LayoutText(Font& font, std::string_view text, const TextOptions& options);

/// Decodes UTF-8; a malformed byte becomes U+FFFD. Each character comes with its byte offset.
std::vector<std::pair<char32_t, size_t>> DecodeUtf8(std::string_view text);

}  // namespace engine
