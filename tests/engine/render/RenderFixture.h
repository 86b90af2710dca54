#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>

#include "engine/assets/MeshData.h"
#include "engine/host/Host.h"
#include "engine/render/ShaderLibrary.h"

namespace test {

/// An off-screen host of a given size and the built-in shaders, made fresh for each test.
class RenderFixture : public ::testing::Test {
protected:
    void Open(int width, int height);
    void SetUp() override { Open(256, 256); }
    void TearDown() override;

    /// RGBA of the window pixel at x, y counted from the top left, from the last ReadBack.
    std::array<int, 4> Pixel(int x, int y) const;
    void ReadBack();

    std::optional<engine::Host> Host;
    std::unique_ptr<engine::ShaderLibrary> Shaders;
    std::vector<uint8_t> Pixels;
};

/// Flat-shaded shapes in one colour, built as the cook would: vertices repeated per face.
engine::MeshData Box(const engine::Vec3& size, const engine::Color& color);
/// A solid of revolution about y from (radius, height) profile points, `sides` facets around.
engine::MeshData Lathe(const std::vector<engine::Vec2>& profile, int sides, const engine::Color& color);
/// A quad in the xy plane, facing -z (toward a camera looking down +z), centred on the origin.
engine::MeshData Quad(float width, float height, const engine::Color& color = {});

/// Whether two colours agree within `tolerance` per channel (0..255).
bool Near(const std::array<int, 4>& a, const std::array<int, 4>& b, int tolerance = 3);

}  // namespace test
