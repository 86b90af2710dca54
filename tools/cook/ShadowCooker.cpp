/*
 * Bakes the shadow a model casts on the ground into a picture whose alpha is the darkness. Scan
 * checks the document and declares the shadow's names; Build projects the model's triangles along
 * the light with Rasterize, turns the samples into coverage, softens it with Blur and writes it
 * scaled by the strength. Build reads light, area and model without checking them again, so it
 * depends on Scan having accepted them.
 */
#include "tools/cook/ShadowCooker.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/BundleFormat.h"
#include "tools/cook/DocumentCookers.h"
#include "tools/cook/ModelCooker.h"

namespace cook {
namespace {

namespace fs = std::filesystem;

/// The model file a shadow names: "<model>.model.json" beside the shadow's file, or the part before the
/// first "/" for one mesh of a file of several.
fs::path ModelFile(const SourceFile& file, const std::string& model) {
    const std::string stem = model.substr(0, model.find('/'));
    return file.Path.parent_path() / (stem + ".model.json");
}

/// Draws the ground shadow of `mesh` into `samples` (width x height pixels of four samples each, set where
/// shadow falls), so that triangles sharing a pixel add up instead of each covering part of it.
void Rasterize(const engine::MeshData& mesh, const engine::Vec3& light, const engine::Vec4& area, int width,
               int height, std::vector<uint8_t>& samples) {
    auto project = [&](const engine::Vec3& p) {
        // Along the light down to the ground, then into pixels of the area.
        const engine::Vec3 ground = p - light * (p.y / light.y);
        // The area holds x0, z0, x1, z1 in x, y, z, w. Over an area from 0 to 4 and a width of
        // 256, x = 1 falls on pixel 64.
        return engine::Vec2((ground.x - area.x) / (area.z - area.x) * width,
                            (ground.z - area.y) / (area.w - area.y) * height);
    };
    for (size_t t = 0; t + 2 < mesh.Indices.size(); t += 3) {
        const engine::Vec2 a = project(mesh.Positions[mesh.Indices[t]]);
        const engine::Vec2 b = project(mesh.Positions[mesh.Indices[t + 1]]);
        const engine::Vec2 c = project(mesh.Positions[mesh.Indices[t + 2]]);
        const float area2 = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        // Twice the signed area is near 0 for a triangle seen edge-on by the light. It casts no
        // shadow, and its edge tests would be close to 0 for points along its whole line.
        if (std::abs(area2) < 1e-9f) continue;
        // The bounds are cut to the picture, so a triangle wholly beside it leaves an empty range
        // and no sample is written out of bounds.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        // Four samples a pixel give the edges a soft step.
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                int sample = 0;
                for (engine::Vec2 s : {engine::Vec2(0.25f, 0.25f), engine::Vec2(0.75f, 0.25f),
                                       engine::Vec2(0.25f, 0.75f), engine::Vec2(0.75f, 0.75f)}) {
                    const engine::Vec2 p(x + s.x, y + s.y);
                    const float w0 = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
                    const float w1 = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
                    const float w2 = (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x);
                    // Both signs are accepted, since a triangle may face the light or turn away
                    // from it. Points right on an edge count as inside, so neighbours leave no
                    // gap, and setting a sample twice changes nothing.
                    if ((w0 >= 0 && w1 >= 0 && w2 >= 0) || (w0 <= 0 && w1 <= 0 && w2 <= 0)) {
                        samples[(static_cast<size_t>(y) * width + x) * 4 + sample] = 1;
                    }
                    ++sample;
                }
            }
        }
    }
}

/// A box blur of `radius` pixels, across then down.
void Blur(std::vector<float>& values, int width, int height, int radius) {
    if (radius <= 0) return;
    std::vector<float> pass(values.size());
    for (int dir = 0; dir < 2; ++dir) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                float sum = 0;
                int count = 0;
                for (int k = -radius; k <= radius; ++k) {
                    const int sx = dir == 0 ? x + k : x, sy = dir == 0 ? y : y + k;
                    // Pixels beyond the border are left out of both sum and count, so the border
                    // does not fade: with a radius of 2, x = 0 is the mean of three pixels. The
                    // count is at least 1, as k = 0 is inside.
                    if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
                    sum += values[static_cast<size_t>(sy) * width + sx];
                    ++count;
                }
                pass[static_cast<size_t>(y) * width + x] = sum / count;
            }
        }
        // The swap hands the result across to the pass down, and after the second one `values`
        // holds the final picture.
        values.swap(pass);
    }
}

}  // namespace

void ShadowCooker::Scan(CookContext& context, const SourceFile& file) {
    const Json* document = context.Document(file.Path);
    if (document == nullptr) return;
    CheckKeys(context, file.Path, *document, {"model", "light", "area", "size", "strength", "softness"});
    if (!document->contains("model") || !(*document)["model"].is_string()) {
        context.Errors.AtKey(file.Path, "model", "a shadow needs the model that casts it");
        return;
    }
    const std::string model = (*document)["model"].get<std::string>();
    if (!fs::exists(ModelFile(file, model)))
        context.Errors.AtKey(file.Path, "model", "no model " + model + " beside it");
    // Build repeats this default, so the two have to change together. From here on errors do not
    // return, which lets one run report a wrong light and a wrong area together.
    const Json light = document->value("light", Json::array({0.45, -0.75, 0.5}));
    if (!light.is_array() || light.size() != 3 || !light[1].is_number() || light[1].get<float>() >= 0) {
        context.Errors.AtKey(file.Path, "light", "the light's direction must point down: [x, y < 0, z]");
    }
    const Json area = document->value("area", Json::array());
    // The size is tested first, since the elements may be read only when there are four. A missing
    // area becomes an empty list and fails here, which makes it required.
    if (!area.is_array() || area.size() != 4 || area[2].get<float>() <= area[0].get<float>() ||
        area[3].get<float>() <= area[1].get<float>()) {
        context.Errors.AtKey(file.Path, "area",
                             "the ground it covers: [x0, z0, x1, z1] with x1 > x0 and z1 > z0");
    }
    context.Declare("shadow", file.Bundle + "/" + file.Key);
    context.Declare("shadow", file.Key);
}

void ShadowCooker::Build(CookContext& context, const SourceFile& file, engine::BundleWriter& bundle) {
    const Json* document = context.Document(file.Path);
    if (document == nullptr) return;
    const std::string model = (*document)["model"].get<std::string>();
    SourceFile source{ModelFile(file, model), file.Bundle, model.substr(0, model.find('/'))};
    const auto meshes = ReadModelMeshes(context, source);
    const Json light = document->value("light", Json::array({0.45, -0.75, 0.5}));
    const Json area = (*document)["area"];
    const Json size = document->value("size", Json::array({256, 256}));
    const int width = std::clamp(size[0].get<int>(), 1, 2048),
              height = std::clamp(size[1].get<int>(), 1, 2048);
    const float strength = std::clamp(document->value("strength", 0.45f), 0.0f, 1.0f);
    const engine::Vec3 direction =
        engine::SafeNormalize({light[0].get<float>(), light[1].get<float>(), light[2].get<float>()});
    const engine::Vec4 ground{area[0].get<float>(), area[1].get<float>(), area[2].get<float>(),
                              area[3].get<float>()};
    // All meshes draw into the same samples, so where two of them overlap the shadow is no darker
    // than under one.
    std::vector<uint8_t> samples(static_cast<size_t>(width) * height * 4, 0);
    for (const auto& [key, mesh] : meshes) {
        // A name with "/" picks the mesh whose key equals it; a plain name takes all meshes of the
        // file.
        if (model.find('/') != std::string::npos && key != model) continue;
        Rasterize(mesh, direction, ground, width, height, samples);
    }
    std::vector<float> coverage(static_cast<size_t>(width) * height, 0.0f);
    for (size_t i = 0; i < coverage.size(); ++i) {
        // Four samples of 0 or 1 give steps of a quarter: two set samples make 0.5.
        coverage[i] = (samples[i * 4] + samples[i * 4 + 1] + samples[i * 4 + 2] + samples[i * 4 + 3]) / 4.0f;
    }
    Blur(coverage, width, height, document->value("softness", 2));
    engine::ImageData image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0)};
    for (size_t i = 0; i < coverage.size(); ++i) {
        // Only alpha is written, so the colour stays black. A coverage of 0.5 at strength 0.45
        // gives 57.375, rounded to 57. Strength comes after the blur and so sets the darkest alpha
        // possible.
        image.Pixels[i * 4 + 3] =
            static_cast<uint8_t>(std::lround(std::clamp(coverage[i], 0.0f, 1.0f) * strength * 255));
    }
    bundle.AddImage(file.Key, image);
}

}  // namespace cook
