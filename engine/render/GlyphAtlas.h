#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Texture;

/// Alpha masks of glyphs packed into R8 texture pages, filled as text first needs each glyph.
///
/// Shelf packing: glyphs of one size run along a row; a full page opens another page rather than
/// repacking, so slots never move and laid-out text stays valid. Owned by its Font.
class GlyphAtlas {
public:
    struct Slot {
        int Page = -1;
        int X = 0, Y = 0, Width = 0, Height = 0;
    };

    explicit GlyphAtlas(int pageSize = 1024) : _pageSize(pageSize) {}

    /// Copies a `width` x `height` mask (rows from the top) in and says where it went. An empty mask gets
    /// an empty slot on page 0.
    Slot Add(int width, int height, const uint8_t* alpha);
    int PageSize() const { return _pageSize; }
    int PageCount() const { return static_cast<int>(_pages.size()); }
    const std::shared_ptr<Texture>& Page(int index) const { return _pages.at(index).Texture; }

private:
    struct PageState {
        std::shared_ptr<engine::Texture> Texture;
        int ShelfY = 0;
        int ShelfHeight = 0;
        int CursorX = 0;
    };
    void NewPage();

    int _pageSize;
    std::vector<PageState> _pages;
};

}  // namespace engine
