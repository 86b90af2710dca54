#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/MeshData.h"
#include "engine/math/Math.h"

namespace engine {

/// One picture inside an atlas page.
///
/// The rectangle is in page pixels from the page's top left. The pivot is a fraction of the sprite's size
/// from its bottom left; borders are the 9-slice insets in pixels (left, bottom, right, top), zero for a
/// plain sprite. The sprite keeps its page alive, so it stays usable after its bundle is unloaded.
struct Sprite {
    std::string Name;
    int Page = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;
    Vec2 Pivot{0.5f, 0.5f};
    Vec4 Border{0};
    /// A sliced sprite whose middle is wholly transparent, as frames are: painters may leave it out.
    bool HollowCentre = false;
    std::shared_ptr<const ImageData> Texture;

    /// Texture coordinates of the rectangle, v running down the page like its rows.
    Vec2 UvMin() const;
    Vec2 UvMax() const;
};

/// Pages of packed sprites, as the cook makes them from a bundle's pictures.
struct SpriteAtlas {
    std::vector<std::shared_ptr<const ImageData>> Pages;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> Sprites;

    /// The sprite of that name, or null.
    std::shared_ptr<const Sprite> Find(const std::string& name) const;
};

}  // namespace engine
