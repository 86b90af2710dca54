// The glow over the UI camera's picture, drawn by the real renderer on an off-screen host over the cooked
// content: the camera it lives on, what it leaves alone while off, what it does while on, the sizes of its
// chain, and how it behaves without its bundle.

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/assets/AssetService.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTexturePool.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/ui/Root.h"
#include "engine/ui/StageCamera.h"
#include "engine/ui/Widgets.h"
#include "game/effects/SE_Bloom.h"
#include "game/frame/TagAndLayerHelper.h"
#include "tests/ScratchFolder.h"
#include "tests/game/CookedGameFixture.h"

namespace {

using game::ScreenEffects;
using game::SE_Bloom;

class Bloom : public gametest::CookedGameFixture {
protected:
    void SetUp() override {
        CookedGameFixture::SetUp();
        App().SetDrawing(true);
        SE_Bloom::AddToStageCameras();
    }
    void TearDown() override {
        engine::UiRoot::Instance().Reset();
        CookedGameFixture::TearDown();
    }

    /// Frames enough for the stage camera to be made and its bloom started.
    void StartUp() {
        Frames(2);
        ASSERT_NE(ScreenEffects.Get(), nullptr);
    }

    /// A window of a dark panel with a bright gold square in the middle of the screen, `Spot` units wide.
    void ShowSpot() {
        auto pane = std::make_unique<engine::Container>();
        pane->SetSize(engine::UiRoot::DesignWidth, engine::UiRoot::DesignHeight);
        auto panel = std::make_unique<engine::Graph>();
        panel->SetSize(engine::UiRoot::DesignWidth, engine::UiRoot::DesignHeight);
        panel->DrawRect(0, {0, 0, 0, 0}, engine::Color::Hex(0x1E2438));
        pane->AddChild(std::move(panel));
        auto spot = std::make_unique<engine::Graph>();
        spot->SetSize(Spot, Spot);
        // In the middle of the stage, whose height follows the screen's shape.
        spot->SetPosition((engine::UiRoot::DesignWidth - Spot) / 2,
                          (engine::UiRoot::Instance().Height() - Spot) / 2);
        spot->DrawRect(0, {0, 0, 0, 0}, engine::Color::Hex(0xFFC94D));
        pane->AddChild(std::move(spot));
        auto window = std::make_unique<engine::Window>();
        window->SetContentPane(std::move(pane));
        engine::UiRoot::Instance().ShowWindow(engine::UiRoot::Instance().AddWindow(std::move(window)));
    }

    /// The window's pixels after one more drawn frame, RGBA rows from the bottom.
    std::vector<uint8_t> DrawnPicture() {
        Frames(1);
        std::vector<uint8_t> pixels(static_cast<size_t>(Width) * Height * 4);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
    /// Red, green and blue summed at x, y (pixels from the bottom left).
    int Light(const std::vector<uint8_t>& picture, int x, int y) const {
        const size_t at = (static_cast<size_t>(y) * Width + x) * 4;
        return picture[at] + picture[at + 1] + picture[at + 2];
    }

    static constexpr float Spot = 100;
};

TEST_F(Bloom, LivesOnEachStageCameraMadeAndLetsItDrawRoles) {
    StartUp();
    engine::Camera* stage = engine::StageCamera::Get();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(&ScreenEffects->Owner(), &stage->Owner());
    EXPECT_EQ(stage->Owner().GetComponents<SE_Bloom>().size(), 1u);
    EXPECT_TRUE(stage->DrawsLayer(game::TagAndLayerHelper::Role));
    EXPECT_TRUE(stage->DrawsLayer(engine::Camera::UiLayer));
    EXPECT_FALSE(ScreenEffects->IsActity()) << "off until a window wants it";
    EXPECT_TRUE(ScreenEffects->Ready());

    // Should the camera ever go, the next one gets a bloom of its own, and it becomes the one published.
    engine::Handle<SE_Bloom> first = ScreenEffects;
    engine::GameObject::Destroy(stage->Owner());
    StartUp();
    EXPECT_FALSE(first);
    EXPECT_NE(engine::StageCamera::Get(), nullptr);
    EXPECT_EQ(&ScreenEffects->Owner(), &engine::StageCamera::Get()->Owner());
}

TEST_F(Bloom, OffLeavesThePictureAsDrawnAndOnLetsBrightsBleed) {
    StartUp();
    ShowSpot();
    const std::vector<uint8_t> off = DrawnPicture();
    ScreenEffects->SetEnabled(false);
    EXPECT_EQ(DrawnPicture(), off) << "switched off, the pass leaves every byte as the UI drew it";
    ScreenEffects->SetEnabled(true);

    ScreenEffects->Actity(true);
    const std::vector<uint8_t> on = DrawnPicture();
    const int cx = Width / 2, cy = Height / 2;
    const int edge = static_cast<int>(Spot * engine::UiRoot::Instance().ContentScale() / 2);
    EXPECT_GE(Light(on, cx + edge + 3, cy), Light(off, cx + edge + 3, cy) + 20) << "a dark neighbour glows";
    EXPECT_GE(Light(on, cx, cy - edge - 3), Light(off, cx, cy - edge - 3) + 20);
    EXPECT_GE(Light(on, cx, cy), Light(off, cx, cy)) << "the bright part is not dimmed";
    EXPECT_NEAR(Light(on, 2, 2), Light(off, 2, 2), 3) << "far from anything bright, nothing changes";

    // A second window switching it on and closing again: the last writer wins, with no count of openers.
    ScreenEffects->Actity(true);
    ScreenEffects->Actity(false);
    EXPECT_EQ(DrawnPicture(), off);
}

class BloomChain : public Bloom {
protected:
    void SetUp() override {
        Width = 1080;
        Height = 1920;
        Bloom::SetUp();
    }
};

TEST_F(BloomChain, TakesItsSizesFromThePoolForOneFrameOnly) {
    StartUp();
    engine::RenderTexturePool& pool = engine::SceneRenderer::Get().Pool();
    const size_t before = pool.Count();
    ScreenEffects->Actity(true);
    Frames(1);
    ASSERT_EQ(pool.Count(), before + 6) << "the source and five steps";
    EXPECT_EQ(pool.FreeCount(), pool.Count()) << "every one is back in the pool by the end of the frame";

    // The pool holds exactly these sizes now: taking them again makes nothing new.
    struct Size {
        int Width, Height;
        bool Depth;
    };
    const std::vector<Size> chain{{1080, 1920, true}, {540, 960, false}, {270, 480, false},
                                  {180, 320, false},  {270, 480, false}, {540, 960, false}};
    std::vector<std::shared_ptr<engine::RenderTarget>> held;
    for (const Size& size : chain)
        held.push_back(pool.Get(size.Width, size.Height, engine::TextureFormat::RGBA16F, size.Depth));
    EXPECT_EQ(pool.Count(), before + 6);
    for (const auto& target : held)
        pool.Release(target);

    // Switched off, nothing is taken, and the idle textures are let go in time: none is made for good.
    ScreenEffects->Actity(false);
    Frames(engine::RenderTexturePool::IdleFrames + 2);
    EXPECT_EQ(pool.Count(), before);
}

class BloomWithoutBundle : public Bloom {
protected:
    void SetUp() override {
        Bloom::SetUp();
        // Every cooked bundle but the glow's, from the next load on (the bloom loads its bundle at start).
        _folder = testsupport::ScratchFolder("bloom");
        std::filesystem::create_directories(_folder);
        for (const auto& entry : std::filesystem::directory_iterator(NORVANE_COOKED_DATA)) {
            if (entry.path().filename() != "screeneffects")
                std::filesystem::create_symlink(entry.path(), _folder / entry.path().filename());
        }
        engine::AssetService::SetDataFolder(_folder);
    }
    void TearDown() override {
        Bloom::TearDown();
        std::filesystem::remove_all(_folder);
    }
    std::filesystem::path _folder;
};

TEST_F(BloomWithoutBundle, SkipsThePassAndSaysSoOnce) {
    StartUp();
    ShowSpot();
    const std::vector<uint8_t> off = DrawnPicture();
    ScreenEffects->Actity(true);
    EXPECT_EQ(DrawnPicture(), off);
    EXPECT_EQ(DrawnPicture(), off);
    EXPECT_FALSE(ScreenEffects->Ready());
    EXPECT_EQ(std::count_if(
                  Problems.begin(), Problems.end(),
                  [](const std::string& line) { return line.find("UI glow is off") != std::string::npos; }),
              1);
}

}  // namespace
