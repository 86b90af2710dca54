/*
 * Draws quads through a SpriteBatch and checks both the batch's counters and the pixels read back.
 * The fixture supplies a pixel-unit projection, a view with a black background and a tiny atlas
 * whose colours reveal how a sprite was sliced. Both tests queue sprites between Begin and End,
 * look at the draw count, and call ReadBack before sampling pixels.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Material.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

class Sprites : public test::RenderFixture {
protected:
    // UI units are pixels here, top left origin.
    Mat4 Ui() const {
        // Bottom is the height and top is 0, which makes y grow downwards.
        return glm::ortho(0.0f, float(Host->Width()), float(Host->Height()), 0.0f, -1.0f, 1.0f);
    }
    RenderView Screen() const {
        RenderView view;
        view.ScreenWidth = Host->Width();
        view.ScreenHeight = Host->Height();
        view.ClearColor = {0, 0, 0, 1};
        return view;
    }
    // A 4 x 4 atlas: a white frame around a red middle, so slicing shows.
    std::shared_ptr<Texture> Atlas() const {
        ImageData image{4, 4, {}};
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                bool edge = x == 0 || y == 0 || x == 3 || y == 3;
                image.Pixels.insert(image.Pixels.end(),
                                    {255, uint8_t(edge ? 255 : 0), uint8_t(edge ? 255 : 0), 255});
            }
        // Nearest filtering keeps the one-texel frame from blending into the red, so the exact
        // colour checks hold.
        return Texture::FromImage(image, {FilterMode::Nearest, WrapMode::Clamp});
    }
};

TEST_F(Sprites, TwoHundredWidgetsFromOneAtlasAreOneDraw) {
    SpriteBatch batch(SpriteBatch::MakeMaterial(*Shaders));
    auto atlas = Atlas();
    batch.Begin(Ui(), Screen());
    for (int i = 0; i < 200; ++i) {
        SpriteDraw sprite;
        // Twenty sprites a row at a pitch of 12 leave gaps of 2; the last column ends at 238 and
        // the last row at 118, so pixel (250, 250) stays background.
        sprite.Destination = {float(i % 20) * 12, float(i / 20) * 12, 10, 10};
        sprite.Tint = {1, 1, 1, 1};
        if (i % 2) {
            sprite.Border = {1, 1, 1, 1};
            sprite.UvBorder = {0.25f, 0.25f, 0.25f, 0.25f};
        }
        batch.Draw(atlas, sprite);
    }
    batch.End();
    EXPECT_EQ(batch.Stats().Draws, 1);
    // A plain sprite is one quad and a sliced one nine: 100 + 900 = 1000.
    EXPECT_EQ(batch.Quads(), 100 + 100 * 9);
    ReadBack();
    // A sliced sprite (index 1 at x 12..22): a one-pixel white frame, red inside.
    EXPECT_TRUE(test::Near(Pixel(12, 5), {255, 255, 255, 255}));
    EXPECT_TRUE(test::Near(Pixel(17, 5), {255, 0, 0, 255}));
    EXPECT_TRUE(test::Near(Pixel(21, 5), {255, 255, 255, 255}));
    EXPECT_TRUE(test::Near(Pixel(250, 250), {0, 0, 0, 255}));
}

TEST_F(Sprites, ClipRectanglesCutQuadsAndTintIsPremultiplied) {
    SpriteBatch batch(SpriteBatch::MakeMaterial(*Shaders));
    batch.Begin(Ui(), Screen());
    batch.PushClip({0, 0, 100, 256});
    batch.PushClip({50, 0, 100, 256});  // nested: 50..100 survives
    SpriteDraw wide;
    wide.Destination = {0, 0, 256, 100};
    wide.Tint = {0, 1, 0, 0.5f};
    batch.Draw(nullptr, wide);
    batch.PopClip();
    batch.PopClip();
    wide.Destination = {0, 150, 256, 50};
    wide.Tint = {1, 1, 1, 1};
    batch.Draw(nullptr, wide);
    batch.End();
    // The clipped and the unclipped quad can't share a draw here, though neither has a texture.
    EXPECT_EQ(batch.Stats().Draws, 2);
    ReadBack();
    EXPECT_TRUE(test::Near(Pixel(25, 50), {0, 0, 0, 255}));
    // Half-transparent green over black gives about 128, and the opaque background keeps alpha at
    // 255. Were the tint's alpha applied twice, green would be near 64.
    EXPECT_TRUE(test::Near(Pixel(75, 50), {0, 128, 0, 255}, 4))
        << Pixel(75, 50)[1] << " " << Pixel(75, 50)[3];
    EXPECT_TRUE(test::Near(Pixel(125, 50), {0, 0, 0, 255}));
    EXPECT_TRUE(test::Near(Pixel(200, 175), {255, 255, 255, 255}))
        << Pixel(200, 175)[0] << " " << Pixel(200, 175)[3];
}

}  // namespace
