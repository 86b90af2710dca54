/*
 * Locates font files through fontconfig, opens them with FreeType and turns characters into
 * metrics and atlas masks. Entry caches one record per character and pixel size; Metrics returns
 * it as it is, while Rendered fills the same record with a bitmap's box and its atlas slot. A face
 * holds one current size at a time, so code that reads sized data calls Impl::SetSize first.
 * Nothing here locks, so calls on one Font must not overlap.
 */
#include "engine/render/Font.h"

#include <cctype>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {

// FaceSize runs parallel to Faces, and ~Font, not Impl, releases the FreeType handles.
struct Font::Impl {
    FT_Library Library = nullptr;
    std::vector<FT_Face> Faces;
    std::unordered_map<uint64_t, Glyph> Glyphs;
    std::vector<int> FaceSize;  ///< the pixel size each face is set to now

    void SetSize(int face, int pixelSize) {
        if (FaceSize[face] == pixelSize) return;
        FT_Set_Pixel_Sizes(Faces[face], 0, pixelSize);
        FaceSize[face] = pixelSize;
    }
};

Font::FaceFile Font::Find(const std::string& family, const std::string& style) {
    if (!FcInit()) throw FontError("fontconfig cannot start");
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // The style only steers the match. It is not compared afterwards, so a family without it still
    // yields a face.
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    FaceFile face;
    FcChar8* file = nullptr;
    FcChar8* found = nullptr;
    // fontconfig always offers something; only the family asked for will do (under any of its names,
    // in any case).
    auto lower = [](std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    bool sameFamily = false;
    for (int i = 0; match && FcPatternGetString(match, FC_FAMILY, i, &found) == FcResultMatch; ++i) {
        sameFamily = sameFamily || lower(reinterpret_cast<const char*>(found)) == lower(family);
    }
    bool ok = match && sameFamily && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
    if (ok) {
        // The string belongs to match, so it is copied before match is destroyed.
        face.Path = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(match, FC_INDEX, 0, &face.Index);
    }
    if (match) FcPatternDestroy(match);
    if (!ok) throw FontError(fmt::format("font {} {} is not installed", family, style));
    return face;
}

std::shared_ptr<Font> Font::LoadDefault() {
    std::vector<FaceFile> faces{Find(DefaultFamily, DefaultStyle)};
    try {
        faces.push_back(Find(FallbackFamily, DefaultStyle));
    } catch (const FontError& error) {
        Log::Warning("{}; traditional characters come from the simplified face only", error.what());
    }
    return std::make_shared<Font>(std::move(faces));
}

Font::Font(std::vector<FaceFile> faces) : _faces(std::move(faces)), _impl(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&_impl->Library) != 0) throw FontError("FreeType cannot start");
    for (const FaceFile& file : _faces) {
        FT_Face face = nullptr;
        if (FT_New_Face(_impl->Library, file.Path.c_str(), file.Index, &face) != 0) {
            // No destructor runs for a constructor that throws, so the faces opened so far and the
            // library are released here.
            for (FT_Face f : _impl->Faces)
                FT_Done_Face(f);
            FT_Done_FreeType(_impl->Library);
            throw FontError(fmt::format("cannot open font {} face {}", file.Path, file.Index));
        }
        _impl->Faces.push_back(face);
        _impl->FaceSize.push_back(0);
    }
    if (_impl->Faces.empty()) throw FontError("a font needs a face");
}

Font::~Font() {
    // Faces go first, because FT_Done_FreeType destroys those still open and would leave these
    // handles dangling.
    for (FT_Face face : _impl->Faces)
        FT_Done_Face(face);
    FT_Done_FreeType(_impl->Library);
}

// FreeType gives index 0 for a missing character, so the first face with any other index wins.
int Font::FaceFor(char32_t character) const {
    for (size_t i = 0; i < _impl->Faces.size(); ++i)
        if (FT_Get_Char_Index(_impl->Faces[i], character) != 0) return static_cast<int>(i);
    return -1;
}

Font::Glyph& Font::Entry(char32_t character, int pixelSize) {
    // The size takes the low 16 bits: 'A' (0x41) at 16 pixels gives 0x410010. Pixel sizes must fit
    // in 16 bits to keep keys distinct.
    uint64_t key = (uint64_t{character} << 16) | static_cast<uint16_t>(pixelSize);
    auto found = _impl->Glyphs.find(key);
    if (found != _impl->Glyphs.end()) return found->second;
    Glyph glyph;
    glyph.Face = FaceFor(character);
    if (glyph.Face >= 0) {
        FT_Face face = _impl->Faces[glyph.Face];
        _impl->SetSize(glyph.Face, pixelSize);
        glyph.Index = FT_Get_Char_Index(face, character);
        // Light hinting snaps heights to the pixel grid only: crisp stems without distorted shapes.
        if (FT_Load_Glyph(face, glyph.Index, FT_LOAD_TARGET_LIGHT) == 0) {
            // FreeType counts in 1/64 pixel. Adding 32 rounds to the nearest: 680 gives 712 >> 6 =
            // 11. Left rounds down, while Top, Width and Height round up, so 100 gives 163 >> 6 =
            // 2.
            glyph.Advance = static_cast<float>((face->glyph->advance.x + 32) >> 6);
            glyph.Left = face->glyph->metrics.horiBearingX >> 6;
            glyph.Top = (face->glyph->metrics.horiBearingY + 63) >> 6;
            glyph.Width = static_cast<int>((face->glyph->metrics.width + 63) >> 6);
            glyph.Height = static_cast<int>((face->glyph->metrics.height + 63) >> 6);
        }
    }
    // Failed lookups are cached too, so they are not repeated. References to map elements survive
    // rehashing, so glyphs already handed out stay valid as the cache grows.
    return _impl->Glyphs.emplace(key, glyph).first->second;
}

const Font::Glyph& Font::Metrics(char32_t character, int pixelSize) {
    return Entry(character, pixelSize);
}

const Font::Glyph& Font::Rendered(char32_t character, int pixelSize) {
    Glyph& glyph = Entry(character, pixelSize);
    if (glyph.Rendered || glyph.Face < 0) return glyph;
    FT_Face face = _impl->Faces[glyph.Face];
    _impl->SetSize(glyph.Face, pixelSize);
    // Set before loading, so a failed render is not tried again at every draw; the slot then keeps
    // Page -1.
    glyph.Rendered = true;
    if (FT_Load_Glyph(face, glyph.Index, FT_LOAD_TARGET_LIGHT | FT_LOAD_RENDER) != 0) return glyph;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    glyph.Left = face->glyph->bitmap_left;
    glyph.Top = face->glyph->bitmap_top;
    glyph.Width = static_cast<int>(bitmap.width);
    glyph.Height = static_cast<int>(bitmap.rows);
    // FreeType may pad its rows: with width 10 and pitch 12, row 1 starts at byte 12 there but at
    // 10 in this tightly packed copy.
    std::vector<uint8_t> rows(static_cast<size_t>(glyph.Width) * glyph.Height);
    for (int y = 0; y < glyph.Height; ++y)
        for (int x = 0; x < glyph.Width; ++x)
            rows[y * glyph.Width + x] = bitmap.buffer[y * bitmap.pitch + x];
    glyph.Slot = _atlas.Add(glyph.Width, glyph.Height, rows.data());
    return glyph;
}

float Font::Ascender(int pixelSize) {
    _impl->SetSize(0, pixelSize);
    return static_cast<float>((_impl->Faces[0]->size->metrics.ascender + 63) >> 6);
}

float Font::Descender(int pixelSize) {
    _impl->SetSize(0, pixelSize);
    // Descenders below the baseline are negative, and the shift rounds them away from it: -200
    // gives -4, not -3.
    return static_cast<float>(_impl->Faces[0]->size->metrics.descender >> 6);
}

float Font::LineHeight(int pixelSize) {
    _impl->SetSize(0, pixelSize);
    return static_cast<float>((_impl->Faces[0]->size->metrics.height + 32) >> 6);
}

}  // namespace engine
