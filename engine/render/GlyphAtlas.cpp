#include "engine/render/GlyphAtlas.h"

#include <GLES3/gl3.h>

#include <stdexcept>

#include "engine/render/Texture.h"

namespace engine {
namespace {
// Empty texels around each glyph so that linear sampling never bleeds a neighbour in.
constexpr int Padding = 1;
}  // namespace

void GlyphAtlas::NewPage() {
    std::vector<uint8_t> zeros(static_cast<size_t>(_pageSize) * _pageSize, 0);
    PageState page;
    page.Texture =
        std::make_shared<engine::Texture>(_pageSize, _pageSize, TextureFormat::R8,
                                          TextureOptions{FilterMode::Linear, WrapMode::Clamp}, zeros.data());
    // Read as white with the coverage in alpha, a page also draws through the plain sprite material, so
    // text and pictures of a window share one batch.
    glBindTexture(GL_TEXTURE_2D, page.Texture->Id());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    _pages.push_back(std::move(page));
}

GlyphAtlas::Slot GlyphAtlas::Add(int width, int height, const uint8_t* alpha) {
    if (_pages.empty()) NewPage();
    if (width <= 0 || height <= 0) return {0, 0, 0, 0, 0};
    int w = width + Padding * 2, h = height + Padding * 2;
    if (w > _pageSize || h > _pageSize) throw std::invalid_argument("glyph larger than an atlas page");
    PageState* page = &_pages.back();
    if (page->CursorX + w > _pageSize) {
        page->ShelfY += page->ShelfHeight;
        page->ShelfHeight = 0;
        page->CursorX = 0;
    }
    if (page->ShelfY + h > _pageSize) {
        NewPage();
        page = &_pages.back();
    }
    Slot slot{PageCount() - 1, page->CursorX + Padding, page->ShelfY + Padding, width, height};
    page->Texture->Update(slot.X, slot.Y, width, height, alpha);
    page->CursorX += w;
    page->ShelfHeight = std::max(page->ShelfHeight, h);
    return slot;
}

}  // namespace engine
