// Draws a small diorama with text over it and saves it as render_snapshot.png in the build's test folder,
// so a person can look at the look: shapes, light, rim, lines, particles and text in all three scripts.

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/render/Billboard.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Font.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/LineBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

class Snapshot : public test::RenderFixture {
protected:
    // The portrait size here is repeated by hand in the projection's aspect, the view's screen
    // size, the UI's ortho matrix and the PNG's width, height and stride, so a change has to reach
    // them all.
    void SetUp() override { Open(750, 1624); }
};

// A white rounded rectangle with soft edges, for 9-sliced panels.
std::shared_ptr<Texture> RoundedPanel(int size, float radius) {
    // The alpha comes from the distance to an inner rectangle inset by the radius. With size 64
    // and radius 24, the corner pixel's centre (0.5, 0.5) clamps to (24, 24), lies about 33.2 away
    // and gets alpha 0, while mid-edge pixel (0, 32) lies 23.5 away and gets 255. The radius must
    // not exceed half the size, or std::clamp gets a low bound above its high one.
    ImageData image{size, size, {}};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float cx = std::clamp(x + 0.5f, radius, size - radius),
                  cy = std::clamp(y + 0.5f, radius, size - radius);
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            uint8_t a = static_cast<uint8_t>(255 * std::clamp(radius - d + 0.5f, 0.0f, 1.0f));
            // The colour stays white even where alpha is 0, so a sprite's tint alone decides the
            // panel's colour.
            image.Pixels.insert(image.Pixels.end(), {255, 255, 255, a});
        }
    return Texture::FromImage(image);
}

void Diorama(DrawQueue& queue, test::RenderFixture& f, ShaderLibrary& shaders,
             std::vector<std::shared_ptr<void>>& keep) {
    auto toon = std::make_shared<Material>(shaders, "Toon");
    auto add = [&](MeshData mesh, const Vec3& at, float yaw = 0) {
        auto gpu = std::make_shared<GpuMesh>(mesh);
        // The caller's vector shares ownership of the mesh, so it lives past this function and
        // through the queue's Execute.
        keep.push_back(gpu);
        queue.Add(gpu, 0, toon, Compose(at, FromEuler({0, yaw, 0}), Vec3{1}));
    };
    (void)f;
    add(test::Box({40, 0.4f, 40}, Color::Hex(0x8DB07A)), {0, -0.2f, 4});
    add(test::Box({1.6f, 1.6f, 1.6f}, Color::Hex(0xFF7038)), {-2.2f, 0.8f, 0.5f}, 20);
    add(test::Lathe({{0.0f, 0}, {1.1f, 0}, {0, 2.4f}}, 7, Color::Hex(0x6FD6FF)), {2.2f, 0, 0.8f});
    // The profile pairs are radius and height on a half circle: 0.5 and 0.87 squared add up to
    // about 1, so the turned shape approximates a unit ball.
    add(test::Lathe({{0, -1}, {0.5f, -0.87f}, {0.87f, -0.5f}, {1, 0}, {0.87f, 0.5f}, {0.5f, 0.87f}, {0, 1}},
                    10, Color::Hex(0xB07CFF)),
        {0, 1, 2.6f});
    add(test::Lathe({{0, 0}, {0.7f, 0}, {0.7f, 1.2f}, {0, 1.2f}}, 8, Color::Hex(0xD9A441)), {0.3f, 0, -1.6f});
    for (int i = 0; i < 6; ++i) {
        // Steps of 1.05 radians are close to a sixth of a turn, which spreads the six pillars
        // round a ring of radius 5.2 about z = 1. Their heights repeat as 0.5, 0.8 and 1.1.
        float a = i * 1.05f;
        add(test::Box({0.7f, 0.5f + 0.3f * (i % 3), 0.7f}, Color::Hex(0x9A9488)),
            {5.2f * std::cos(a), 0.3f, 5.2f * std::sin(a) + 1}, i * 30.0f);
    }
}

TEST_F(Snapshot, SavesADioramaWithTextInThreeScripts) {
    RenderView view;
    // The eye sits 13 units from the origin, raised by 55 degrees: about 10.65 up and 7.46 back
    // along -z. The left-handed look-at then has +z running away from the viewer.
    Vec3 eye{0, 13 * std::sin(glm::radians(55.0f)), -13 * std::cos(glm::radians(55.0f))};
    view.View = glm::lookAtLH(eye, Vec3{0, 0.5f, 0.5f}, Up);
    view.Projection = Perspective(40, 750.0f / 1624.0f, 0.3f, 100);
    view.ScreenWidth = 750;
    view.ScreenHeight = 1624;
    view.ClearColor = Color::Hex(0x5A7A6A);
    std::vector<std::shared_ptr<void>> keep;
    DrawQueue queue;
    Diorama(queue, *this, *Shaders, keep);

    // A trail around the cone and a few glowing particles.
    std::vector<Vec3> trail;
    // The 25 points turn through 24 * 0.22 = 5.28 radians, a little short of a full circle, while
    // climbing from 0.3 to 1.5. The radius of 1.6 clears the cone's base of 1.1.
    for (int i = 0; i <= 24; ++i)
        trail.push_back(
            {2.2f + 1.6f * std::cos(i * 0.22f), 0.3f + i * 0.05f, 0.8f + 1.6f * std::sin(i * 0.22f)});
    LineStyle style;
    style.StartWidth = 0.05f;
    style.EndWidth = 0.35f;
    style.StartColor = Color::Hex(0x6FD6FF, 0);
    style.EndColor = Color::Hex(0xFFFFFF, 1);
    MeshData ribbon;
    LineBuilder::Build(trail, style, eye, ribbon);
    auto line = std::make_shared<Material>(*Shaders, "Line");
    // The ribbon fades out, so it blends and leaves depth unwritten: its transparent pixels must
    // not hide what is drawn behind them later. With culling off it shows from both sides.
    line->SetBlend(BlendMode::Premultiplied);
    line->SetCull(CullMode::Off);
    line->SetDepthWrite(false);
    auto ribbonMesh = std::make_shared<GpuMesh>(ribbon, GpuMesh::Usage::Dynamic);
    queue.Add(ribbonMesh, 0, line);
    MeshData sparks;
    Vec3 right, up;
    // The axes come from the same view matrix the scene is drawn with, so the quads face this
    // camera; another view would need them built again.
    BillboardBuilder::CameraAxes(view.View, right, up);
    for (int i = 0; i < 12; ++i)
        BillboardBuilder::Append(
            sparks,
            {{-2.2f + std::cos(i * 0.5f) * 1.3f, 1.8f + (i % 4) * 0.25f, 0.5f + std::sin(i * 0.5f) * 1.3f},
             Vec2{0.45f},
             0,
             Color::Hex(0xFFC94D)},
            right, up);
    // Bounds are taken after the last quad is appended, so they cover all twelve.
    sparks.ComputeBounds();
    auto particle = std::make_shared<Material>(*Shaders, "Particle");
    particle->SetBlend(BlendMode::Additive);
    particle->SetCull(CullMode::Off);
    particle->SetDepthWrite(false);
    queue.Add(std::make_shared<GpuMesh>(sparks, GpuMesh::Usage::Dynamic), 0, particle);
    // The scene has to be drawn before the batch below, which blends its panel and text over these
    // pixels.
    queue.Execute(view);

    // The UI on top: a rounded panel with text in the three scripts.
    SpriteBatch batch(SpriteBatch::MakeMaterial(*Shaders));
    RenderView ui = view;
    // The copied view would clear the target again and wipe the diorama, so the UI pass clears
    // nothing.
    ui.Clear = ClearFlags::None;
    batch.Begin(glm::ortho(0.0f, 750.0f, 1624.0f, 0.0f, -1.0f, 1.0f), ui);
    SpriteDraw panel;
    panel.Destination = {24, 1150, 702, 430};
    panel.Tint = Color::Hex(0x1E2438, 0.92f);
    panel.Border = {24, 24, 24, 24};
    // The 24 pixel corner is 24 / 64 = 0.375 of the texture. Border and UvBorder must describe the
    // same corner, or the rounding is stretched.
    panel.UvBorder = {0.375f, 0.375f, 0.375f, 0.375f};
    auto rounded = RoundedPanel(64, 24);
    batch.Draw(rounded, panel);
    SpriteDraw button = panel;
    // The button reuses the panel's borders. Its x is (750 - 320) / 2 = 215, which centres it on
    // the screen.
    button.Destination = {215, 1470, 320, 88};
    button.Tint = Color::Hex(0xFFC94D);
    batch.Draw(rounded, button);
    TextRenderer text(Font::LoadDefault(), SpriteBatch::MakeMaterial(*Shaders, "Text"));
    TextOptions options;
    options.Color = Color::Hex(0xF4F1E8);
    // The panel's 702 less a margin of 24 on both sides leaves 654, and the text starts at 24 + 24
    // = 48.
    options.MaxWidth = 654;
    options.Size = 40;
    text.Draw(batch, "Thunder Hero — Stage 3", options, {48, 1170});
    options.Size = 32;
    text.Draw(batch, "雷霆英雄：冰与火之歌，第三关", options, {48, 1235});
    text.Draw(batch, "雷霆英雄：冰與火之歌，龍騰鳳舞", options, {48, 1290});
    options.Size = 24;
    // Six characters from 0 cover "Danger" and leave the colon in the base colour.
    options.Runs = {{0, 6, Color::Hex(0xEF5353), 0}};
    text.Draw(batch, "Danger: the golem winds up its slam. Step aside before it lands!", options, {48, 1345});
    // A run left in the options would also colour the start of the button's label.
    options.Runs.clear();
    options.Size = 36;
    options.Align = TextAlign::Center;
    // Width and x are now the button's own, so centring happens within the button.
    options.MaxWidth = 320;
    options.Color = Color::Hex(0x1E2438);
    text.Draw(batch, "开始 Start", options, {215, 1490});
    batch.End();

    ReadBack();
    std::string path = std::string(NORVANE_TEST_OUTPUT) + "/render_snapshot.png";
    // stb returns 0 when it can't write the file. The last argument is the row stride in bytes,
    // four per pixel with no padding.
    ASSERT_NE(stbi_write_png(path.c_str(), 750, 1624, 4, Pixels.data(), 750 * 4), 0);
    std::printf("snapshot: %s\n", path.c_str());
    // Thirteen meshes went into the queue: five shapes, six pillars, the ribbon and the sparks.
    EXPECT_GT(queue.Stats().Draws, 5);
}

}  // namespace
