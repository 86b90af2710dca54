#pragma once

#include <map>

#include "engine/assets/MeshData.h"
#include "tools/cook/CookContext.h"

namespace cook {

/// Pictures (`*.svg`): drawn by the SVG converter at their size and packed into their bundle's atlas.
///
/// The size is the svg's own width and height, or "width" and "height" of a sidecar `<name>.sprite.json`,
/// which may also give "pivot" [x, y] (fractions from the bottom left, default the centre) and "border"
/// [left, bottom, right, top] (9-slice insets in pixels). The atlas is named after the bundle's folder and
/// its pages are "<Atlas>.page<N>": squares of a power of two up to 2048, each sprite with 2 pixels of its
/// own edge repeated around it so that bilinear sampling never reaches a neighbour.
class PictureCooker final : public Cooker {
public:
    void Reset() override {
        _scanned.clear();
        _drawn.clear();
    }
    void Scan(CookContext& context, const SourceFile& file) override;
    void Build(CookContext& context, const SourceFile& file, engine::BundleWriter& bundle) override;
    void Finish(CookContext& context, const std::string& bundleName, engine::BundleWriter& bundle) override;

    static constexpr int Padding = 2;
    static constexpr int MaxPage = 2048;

private:
    struct Picture {
        std::string Name;
        int Width = 0, Height = 0;
        engine::Vec2 Pivot{0.5f, 0.5f};
        engine::Vec4 Border{0};
        engine::ImageData Image;
    };
    std::map<std::filesystem::path, Picture> _scanned;
    std::map<std::string, std::vector<Picture>> _drawn;  // by bundle, until Finish packs them
};

/// The sidecar of a picture: read by the picture's cooker; on its own it only checks that its picture exists.
class SidecarCooker final : public Cooker {
public:
    void Scan(CookContext& context, const SourceFile& file) override;
    void Build(CookContext&, const SourceFile&, engine::BundleWriter&) override {}
    bool MakesEntry() const override { return false; }
};

/// Packs rectangles of these sizes into as few power-of-two square pages as fit; gives (page, x, y) for each,
/// or an empty list when a rectangle is larger than a page.
struct PackedRect {
    int Page = 0, X = 0, Y = 0;
};
std::vector<PackedRect> PackRects(const std::vector<std::pair<int, int>>& sizes, int maxPage,
                                  std::vector<int>& pageSizes);

}  // namespace cook
