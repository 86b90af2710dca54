/*
 * Turns UTF-8 text into positioned glyphs in stages: bytes become characters with their offsets,
 * each character gets its size, colour and advance from the options and runs, and the array is cut
 * into index ranges that become lines. LayoutText drives these stages, stacks the lines from the
 * top and shifts the glyphs for alignment in a last sweep, when the widest line is known. Byte
 * offsets travel from decoding to the placed glyphs, since runs are matched by byte and not by
 * character.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"

namespace engine {
namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsCjk(char32_t c) {
    // The range from 0xFF00 takes in full-width Latin letters and digits too, so those break like
    // ideographs.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Characters that must not begin a line.
bool IsClosing(char32_t c) {
    static constexpr std::u32string_view closing =
        U",.!?;:)]}%'"
        U"\"、。，．！？；：）］｝」』》〉】〕〗〙〛～…‥·ー々ゝゞヽヾぁぃぅぇぉっゃゅょァィゥェォッャュョ’”";
    return closing.find(c) != std::u32string_view::npos;
}

// Characters that must not end a line.
bool IsOpening(char32_t c) {
    static constexpr std::u32string_view opening = U"([{（［｛「『《〈【〔〖〘〚‘“";
    return opening.find(c) != std::u32string_view::npos;
}

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Whether a line may break between a and b (b going to the next line).
bool CanBreakBetween(char32_t a, char32_t b) {
    // The prohibitions are tested first, so they win even after a space or beside an ideograph.
    if (IsClosing(b) || IsOpening(a)) return false;
    // Only a space on the left allows a break, which leaves the space at the end of the upper
    // line.
    if (IsSpace(a)) return true;
    return IsCjk(a) || IsCjk(b);
}

struct Item {
    char32_t Character;
    size_t Byte;
    int Size;
    engine::Color Color;
    float Advance;
};

}  // namespace

std::vector<std::pair<char32_t, size_t>> DecodeUtf8(std::string_view text) {
    std::vector<std::pair<char32_t, size_t>> out;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the number of continuation bytes. For E4 B8 AD, 0xE4 >> 4
        // is 14, so two follow: 4, then 0x138, then 0x4E2D.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
        // Keeps the reads of continuation bytes inside the view; a sequence cut off by the end of
        // the text becomes U+FFFD.
        bool ok = extra >= 0 && i + extra < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 2) ok = false;
            c = (c << 6) | (next & 0x3F);
        }
        if (ok && (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
        out.emplace_back(ok ? c : Replacement, i);
        // After a bad sequence only one byte is skipped, so an intact character right behind it is
        // still decoded.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

namespace {

std::vector<Item> Items(Font& font, std::string_view text, const TextOptions& options) {
    std::vector<Item> items;
    for (auto [c, byte] : DecodeUtf8(text)) {
        Item item{c, byte, options.Size, options.Color, 0};
        // Colour and size are overridden separately, so one run may set the colour and another the
        // size of the same character.
        for (const TextRun& run : options.Runs) {
            if (byte < run.Start || byte >= run.Start + run.Length) continue;
            if (run.Color) item.Color = *run.Color;
            if (run.Size > 0) item.Size = run.Size;
        }
        if (c != '\n') item.Advance = font.Metrics(c, item.Size).Advance;
        items.push_back(item);
    }
    return items;
}

// Splits items into lines as [begin, end) ranges, greedily.
std::vector<std::pair<size_t, size_t>> BreakLines(const std::vector<Item>& items, float maxWidth) {
    std::vector<std::pair<size_t, size_t>> lines;
    // With advances of 10 and a maxWidth of 40, "ab cd" fits up to "c" (exactly 40); "d" would
    // make 50, so the line is cut at the last break, index 3, giving [0, 3) and [3, 5).
    size_t begin = 0;
    float width = 0;
    size_t lastBreak = 0;  // an index where the line may end (0: none yet)
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (item.Character == '\n') {
            lines.emplace_back(begin, i);
            begin = i + 1, width = 0, lastBreak = 0;
            continue;
        }
        if (i > begin && CanBreakBetween(items[i - 1].Character, item.Character)) lastBreak = i;
        // Spaces may hang past the edge, as LayoutText trims them from the line's end.
        bool overflows = maxWidth > 0 && width + item.Advance > maxWidth && !IsSpace(item.Character);
        // Requiring i > begin gives each wrapped line at least one item, so a glyph wider than
        // maxWidth still makes progress.
        if (overflows && i > begin) {
            size_t cut = lastBreak > begin ? lastBreak : i;
            // A forced cut must still not start the next line with closing punctuation.
            while (cut == i && cut > begin + 1 && IsClosing(items[cut].Character))
                --cut;
            lines.emplace_back(begin, cut);
            begin = cut, lastBreak = 0, width = 0;
            // The items from the cut up to i were measured on the old line and now count towards
            // the new one.
            for (size_t k = begin; k < i; ++k)
                width += items[k].Advance;
        }
        width += item.Advance;
    }
    // The last range is added even when empty: empty text gives one line, and a final "\n" gives
    // an empty line after it.
    lines.emplace_back(begin, items.size());
    return lines;
}

}  // namespace

TextLayout LayoutText(Font& font, std::string_view text, const TextOptions& options) {
    std::vector<Item> items = Items(font, text, options);
    TextLayout layout;
    float top = 0;
    for (auto [begin, end] : BreakLines(items, options.MaxWidth)) {
        size_t last = end;
        while (last > begin && IsSpace(items[last - 1].Character))
            --last;  // trailing spaces take no room
        // Indentation at the start of the text or after a "\n" is kept; begin > 0 also guards the
        // look at the previous item.
        while (begin < last && begin > 0 && IsSpace(items[begin].Character) &&
               items[begin - 1].Character != '\n')
            ++begin;  // nor do spaces a wrap moved to a line's start
        // The largest size on the line sets its height, but never less than the text's own size,
        // which also gives empty lines a height.
        int size = options.Size;
        for (size_t i = begin; i < last; ++i)
            size = std::max(size, items[i].Size);
        TextLine line;
        line.Top = top;
        line.Height = std::round(font.LineHeight(size) * options.LineSpacing);
        // Centre the font's ascent and descent in the line box, so extra spacing splits evenly.
        float ascent = font.Ascender(size), descent = -font.Descender(size);
        // With a height of 35, an ascent of 20 and a descent of 5, the spare 10 splits into 5 and
        // 5, putting the baseline 25 below top.
        line.Baseline = std::round(top + (line.Height - ascent - descent) * 0.5f + ascent);
        float pen = 0;
        size_t lineIndex = layout.Lines.size();
        for (size_t i = begin; i < last; ++i) {
            const Item& item = items[i];
            layout.Glyphs.push_back(
                {item.Character, {pen, line.Baseline}, item.Size, item.Color, lineIndex, item.Byte});
            pen += item.Advance;
        }
        line.Width = pen;
        layout.Lines.push_back(line);
        layout.Width = std::max(layout.Width, pen);
        top += line.Height;
    }
    layout.Height = top;
    float box = options.MaxWidth > 0 && options.Align != TextAlign::Left ? options.MaxWidth : layout.Width;
    for (TextLine& line : layout.Lines) {
        if (options.Align == TextAlign::Center) line.Left = std::round((box - line.Width) * 0.5f);
        if (options.Align == TextAlign::Right) line.Left = box - line.Width;
    }
    for (LaidGlyph& glyph : layout.Glyphs)
        glyph.Pen.x += layout.Lines[glyph.Line].Left;
    if (options.Align != TextAlign::Left) layout.Width = std::max(layout.Width, box);
    return layout;
}

}  // namespace engine
