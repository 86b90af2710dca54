/*
 * Draws svg pictures to PNG with an external converter and packs them into an atlas per bundle.
 * Scan settles size, pivot and border from the svg and its sidecar and keeps them in _scanned;
 * Build draws the picture and files it in _drawn under the bundle's file name; Finish packs what
 * gathered there and writes the pages and the atlas text. The calls must come in that order, as
 * each reads what the one before stored. SidecarCooker looks from the other side and reports a
 * sidecar that has no svg.
 */
#include "tools/cook/PictureCooker.h"

#include <spawn.h>
#include <stb/stb_image.h>
#include <stb/stb_rect_pack.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/assets/BundleFormat.h"
#include "tools/cook/DocumentCookers.h"

extern char** environ;

namespace cook {
namespace {

namespace fs = std::filesystem;

// Replaces the last extension, so "coin.svg" gives "coin.sprite.json" in the same folder.
fs::path SidecarOf(const fs::path& svg) {
    fs::path sidecar = svg;
    return sidecar.replace_extension(".sprite.json");
}

/// The value of a numeric attribute in a tag, in pixels (a plain number or "px"); 0 when absent or in
/// other units, which the picture's sidecar must then replace.
int Attribute(const std::string& tag, const std::string& name) {
    for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
        // The name has to follow white space, so looking for "width" passes over "stroke-width"
        // and the search goes on behind it.
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        size_t i = at + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
            ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
            ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const size_t close = tag.find(tag[i], i + 1);
        if (close == std::string::npos) return 0;
        std::string value = tag.substr(i + 1, close - i - 1);
        if (value.size() > 2 && value.compare(value.size() - 2, 2, "px") == 0) value.resize(value.size() - 2);
        char* end = nullptr;
        const double number = std::strtod(value.c_str(), &end);
        // The number must use up the whole value and is rounded: "23.6px" gives 24, while "100%"
        // and "2em" leave text unread and give 0.
        return end == value.c_str() + value.size() && number > 0 ? static_cast<int>(number + 0.5) : 0;
    }
    return 0;
}

/// The width and height the svg's root element declares; zero where it declares none.
std::pair<int, int> DeclaredSize(const fs::path& svg) {
    std::ifstream in(svg);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    const size_t open = all.find("<svg");
    if (open == std::string::npos) return {0, 0};
    // The search ends at the root's own ">", so the width of an inner element is not mistaken for
    // the picture's.
    const size_t close = all.find('>', open);
    const std::string tag = all.substr(open, close == std::string::npos ? std::string::npos : close - open);
    return {Attribute(tag, "width"), Attribute(tag, "height")};
}

/// Runs the converter without a shell, so a file name is never read as a command.
bool Draw(const std::string& converter, const fs::path& svg, int width, int height, const fs::path& png,
          std::string& error) {
    const std::string w = std::to_string(width), h = std::to_string(height);
    const std::string in = svg.string(), out = png.string();
    // The list holds bare pointers into the strings above and into `converter`, so these must stay
    // alive and unchanged until the spawn. The null marks the end of the arguments.
    std::vector<const char*> argv{converter.c_str(), "-w",       w.c_str(), "-h",
                                  h.c_str(),         "-f",       "png",     "-o",
                                  out.c_str(),       in.c_str(), nullptr};
    pid_t child = 0;
    // The "p" variant looks the converter up in PATH when its name has no slash. The cast is there
    // because the call takes pointers to non-const text.
    if (posix_spawnp(&child, converter.c_str(), nullptr, nullptr, const_cast<char* const*>(argv.data()),
                     environ) != 0) {
        error = "cannot run " + converter;
        return false;
    }
    int status = 0;
    // The PNG may be read only after the child has ended, so this waits for it. The exit code has
    // meaning only for a normal exit, hence WIFEXITED is asked first; a child ended by a signal
    // counts as a failure.
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = converter + " could not draw the picture";
        return false;
    }
    return true;
}

std::optional<engine::ImageData> LoadPng(const fs::path& png) {
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, which is why the copy
    // below takes w * h * 4 bytes.
    stbi_uc* pixels = stbi_load(png.string().c_str(), &w, &h, &channels, 4);
    if (!pixels) return std::nullopt;
    engine::ImageData image{w, h, std::vector<uint8_t>(pixels, pixels + static_cast<size_t>(w) * h * 4)};
    stbi_image_free(pixels);
    return image;
}

/// Copies the picture into the page at (x, y) with its edge pixels repeated `pad` pixels outward.
void Blit(engine::ImageData& page, const engine::ImageData& image, int x, int y, int pad) {
    // Positions outside the picture are clamped to its nearest pixel. With a width of 16 and a pad
    // of 2, px runs from -2 to 17: -2 and -1 read column 0, 16 and 17 read column 15. The page
    // needs `pad` free pixels on all sides of the target, as nothing is clipped here.
    for (int py = -pad; py < image.Height + pad; ++py) {
        const int sy = std::clamp(py, 0, image.Height - 1);
        for (int px = -pad; px < image.Width + pad; ++px) {
            const int sx = std::clamp(px, 0, image.Width - 1);
            const size_t from = (static_cast<size_t>(sy) * image.Width + sx) * 4;
            const size_t to = (static_cast<size_t>(y + py) * page.Width + (x + px)) * 4;
            std::copy_n(image.Pixels.begin() + static_cast<long>(from), 4,
                        page.Pixels.begin() + static_cast<long>(to));
        }
    }
}

}  // namespace

// Tries squares of growing side for the rectangles still left, until all fit or the side reaches
// maxPage. A single 40 x 40 rectangle fails at 32 and gets a page of 64. The sides double from 32,
// so maxPage has to be one of those powers of two to be met exactly. The result is in the order of
// `sizes`.
std::vector<PackedRect> PackRects(const std::vector<std::pair<int, int>>& sizes, int maxPage,
                                  std::vector<int>& pageSizes) {
    std::vector<PackedRect> placed(sizes.size());
    std::vector<size_t> left;
    for (size_t i = 0; i < sizes.size(); ++i) {
        // This check also lets the loop below end: any rectangle that passes fits an empty largest
        // page, so each page takes at least one. On this return pageSizes keeps its old content.
        if (sizes[i].first > maxPage || sizes[i].second > maxPage) return {};
        left.push_back(i);
    }
    pageSizes.clear();
    while (!left.empty()) {
        for (int side = 32;; side *= 2) {
            std::vector<stbrp_rect> rects(left.size());
            for (size_t k = 0; k < left.size(); ++k) {
                // The id carries the index into `sizes`, since `left` shrinks from page to page
                // and k alone would not tell which rectangle this is.
                rects[k].id = static_cast<int>(left[k]);
                rects[k].w = sizes[left[k]].first;
                rects[k].h = sizes[left[k]].second;
            }
            // As many nodes as the page is wide lets the packer work to the exact pixel. Nodes and
            // context hold the state of one attempt, so each side starts with new ones.
            std::vector<stbrp_node> nodes(static_cast<size_t>(side));
            stbrp_context context;
            stbrp_init_target(&context, side, side, nodes.data(), side);
            const bool all = stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) == 1;
            if (!all && side < maxPage) continue;
            // The largest page still leaves some out: keep what fits and start another page.
            std::vector<size_t> rest;
            for (const stbrp_rect& r : rects) {
                if (r.was_packed) {
                    // pageSizes.size() is the index of the page being filled, because its side is
                    // pushed only after this loop.
                    placed[static_cast<size_t>(r.id)] = {static_cast<int>(pageSizes.size()), r.x, r.y};
                } else {
                    rest.push_back(static_cast<size_t>(r.id));
                }
            }
            pageSizes.push_back(side);
            left = std::move(rest);
            break;
        }
    }
    return placed;
}

void PictureCooker::Scan(CookContext& context, const SourceFile& file) {
    Picture picture;
    picture.Name = file.Key;
    std::tie(picture.Width, picture.Height) = DeclaredSize(file.Path);
    const fs::path sidecarPath = SidecarOf(file.Path);
    if (fs::exists(sidecarPath)) {
        const Json* sidecar = context.Document(sidecarPath);
        if (!sidecar) return;
        CheckKeys(context, sidecarPath, *sidecar, {"width", "height", "pivot", "border"});
        try {
            // A value the sidecar leaves out keeps what the svg declared, so a sidecar may give
            // just a pivot.
            picture.Width = sidecar->value("width", picture.Width);
            picture.Height = sidecar->value("height", picture.Height);
            if (sidecar->contains("pivot"))
                picture.Pivot = {(*sidecar)["pivot"].at(0), (*sidecar)["pivot"].at(1)};
            if (sidecar->contains("border")) {
                for (int i = 0; i < 4; ++i)
                    picture.Border[i] = (*sidecar)["border"].at(static_cast<size_t>(i));
            }
        } catch (const Json::exception&) {
            context.Errors.AtKey(sidecarPath, "",
                                 "width and height are numbers, pivot [x, y], border [l, b, r, t]");
            return;
        }
    }
    if (picture.Width <= 0 || picture.Height <= 0) {
        context.Errors.AtKey(file.Path, "width",
                             "no size: give the svg a width and height or add a .sprite.json");
        return;
    }
    // The padding counts on both sides: with 2 pixels of it, 2044 is the largest side that still
    // fits a page of 2048.
    if (picture.Width + 2 * Padding > MaxPage || picture.Height + 2 * Padding > MaxPage) {
        context.Errors.AtKey(file.Path, "width", "larger than an atlas page");
        return;
    }
    context.Declare("icon", picture.Name);
    context.Declare("sprite", picture.Name);
    // Stored only after the checks have passed. Build finds it by the same path with at(), which
    // throws for a path that is not here.
    _scanned[file.Path] = std::move(picture);
}

void PictureCooker::Build(CookContext& context, const SourceFile& file, engine::BundleWriter&) {
    Picture picture = _scanned.at(file.Path);
    static int counter = 0;
    // The process id keeps cooks running side by side apart, the counter keeps the pictures of one
    // run apart.
    const fs::path png = fs::temp_directory_path() / ("norvane-cook-" + std::to_string(getpid()) + "-" +
                                                      std::to_string(++counter) + ".png");
    std::string error;
    const bool drawn =
        Draw(context.Options.SvgConverter, file.Path, picture.Width, picture.Height, png, error);
    auto image = drawn ? LoadPng(png) : std::nullopt;
    // The file goes before the result is judged, so no outcome leaves it behind. The error code
    // form does not throw if the removal fails.
    std::error_code ec;
    fs::remove(png, ec);
    if (!image) {
        context.Errors.AtKey(file.Path, "", drawn ? "the drawn picture could not be read" : error);
        return;
    }
    picture.Image = std::move(*image);
    _drawn[engine::BundleFormat::FileName(file.Bundle)].push_back(std::move(picture));
}

void PictureCooker::Finish(CookContext& context, const std::string& bundleName,
                           engine::BundleWriter& bundle) {
    auto found = _drawn.find(engine::BundleFormat::FileName(bundleName));
    if (found == _drawn.end()) return;
    if (bundle.Has(bundleName)) {
        context.Errors.AtKey(context.Options.Content / "bundles" / bundleName, bundleName,
                             "the atlas takes the bundle's name, which another entry has too");
        return;
    }
    // Taking the pictures out and erasing the entry means a second call for the same bundle finds
    // nothing to pack.
    std::vector<Picture> pictures = std::move(found->second);
    _drawn.erase(found);
    std::vector<std::pair<int, int>> sizes;
    // Sizes come from the drawn image, not the declared size, and keep the order of `pictures`, so
    // that placed[i] belongs to pictures[i].
    for (const Picture& p : pictures)
        sizes.push_back({p.Image.Width + 2 * Padding, p.Image.Height + 2 * Padding});
    std::vector<int> pageSizes;
    const std::vector<PackedRect> placed = PackRects(sizes, MaxPage, pageSizes);
    std::vector<engine::ImageData> pages;
    for (int side : pageSizes)
        pages.push_back({side, side, std::vector<uint8_t>(static_cast<size_t>(side) * side * 4, 0)});
    Json atlas{{"pages", Json::array()}, {"sprites", Json::array()}};
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        const PackedRect& at = placed[i];
        // The packed corner is that of the padded cell. A 16 x 16 picture placed at (0, 0) fills
        // 20 x 20 pixels, and its rect is [2, 2, 16, 16].
        Blit(pages[static_cast<size_t>(at.Page)], p.Image, at.X + Padding, at.Y + Padding, Padding);
        atlas["sprites"].push_back({{"name", p.Name},
                                    {"page", at.Page},
                                    {"rect", {at.X + Padding, at.Y + Padding, p.Image.Width, p.Image.Height}},
                                    {"pivot", {p.Pivot.x, p.Pivot.y}},
                                    {"border", {p.Border.x, p.Border.y, p.Border.z, p.Border.w}}});
    }
    // The pages are listed in index order, because a sprite's "page" is a position in this list.
    for (size_t i = 0; i < pages.size(); ++i) {
        const std::string key = bundleName + ".page" + std::to_string(i);
        bundle.AddImage(key, pages[i]);
        atlas["pages"].push_back(key);
    }
    bundle.AddText(bundleName, engine::EntryType::Atlas, atlas.dump());
}

void SidecarCooker::Scan(CookContext& context, const SourceFile& file) {
    fs::path svg = file.Path;
    // Two steps are needed, as each replaces one extension: "coin.sprite.json" becomes
    // "coin.sprite", then "coin.svg".
    svg.replace_extension();  // drops ".json"
    svg.replace_extension(".svg");
    if (!fs::exists(svg))
        context.Errors.AtKey(file.Path, "", "no picture " + svg.filename().string() + " beside it");
}

}  // namespace cook
