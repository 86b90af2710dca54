// A 3D object shown through a wrapper, drawn by the real scene renderer and UI renderer on an off-screen
// host: it shows where the wrapper sits on every frame, and world cameras do not draw it a second time.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Material.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Renderers.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/ui/Root.h"
#include "engine/ui/StageCamera.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/Widgets.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

constexpr int Width = 300, Height = 650;  // 0.4 pixels a unit

class WrapperDraw : public test::RenderFixture {
protected:
    void SetUp() override {
        Open(Width, Height);
        Screen::SetSize(Width, Height);
        SceneRenderer::Get().SetShaderFolder(NORVANE_SHADER_DIR);
        _ui = std::make_unique<UiRenderer>(SceneRenderer::Get().Shaders());
        SceneRenderer::Get().DrawUi = [this](const RenderView& screen, RenderStats& stats) {
            _ui->DrawStage(screen, stats);
        };
        UiRoot::Instance().SetScreenSize(Width, Height);
    }
    void TearDown() override {
        UiRoot::Instance().Reset();
        SceneRenderer::Get().DrawUi = nullptr;
        _ui.reset();
        Runtime::Get().Shutdown();
        RenderFixture::TearDown();
    }

    /// A window whose top is a dark panel (sprites, which leave depth writes off) with a wrapper at
    /// `at` units below it.
    Wrapper3D& WindowWithWrapper(const Vec2& at) {
        auto pane = std::make_unique<Container>();
        pane->SetSize(UiRoot::DesignWidth, UiRoot::DesignHeight);
        auto panel = std::make_unique<Graph>();
        panel->SetSize(UiRoot::DesignWidth, 300);
        panel->DrawRect(0, {0, 0, 0, 0}, Color::Hex(0x1E2438));
        pane->AddChild(std::move(panel));
        auto wrapper = std::make_unique<Wrapper3D>();
        wrapper->SetPosition(at.x, at.y);
        Wrapper3D& placed = *pane->AddChild(std::move(wrapper)).As<Wrapper3D>();
        auto window = std::make_unique<Window>();
        window->SetContentPane(std::move(pane));
        UiRoot::Instance().ShowWindow(UiRoot::Instance().AddWindow(std::move(window)));
        return placed;
    }

    std::unique_ptr<UiRenderer> _ui;
};

TEST_F(WrapperDraw, ShowsItsObjectOnEveryFrameAndOnlyInTheUi) {
    // A camera in front of the world's origin, where the object also stands: were the camera to draw
    // it, the 100-unit quad would fill its view.
    GameObject& eye = Runtime::Get().CreateObject("Camera");
    eye.GetTransform().SetPosition({0, 0, -10});
    eye.AddComponent<Camera>().Background = Color{0, 0, 0, 1};
    GameObject& object = Runtime::Get().CreateObject("Quad");
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetMesh(std::make_shared<GpuMesh>(test::Quad(100, 100, Color{1, 0, 0, 1})));
    renderer.Materials = {std::make_shared<Material>(SceneRenderer::Get().Shaders(), "Unlit")};
    ASSERT_TRUE(renderer.Materials[0]->DepthTest() && renderer.Materials[0]->DepthWrite());

    WindowWithWrapper({375, 1000}).SetTarget(Handle<GameObject>(object));
    EXPECT_EQ(object.Layer(), Camera::UiLayer);
    const std::array<int, 4> red{255, 0, 0, 255}, black{0, 0, 0, 255};
    for (int frame = 0; frame < 3; ++frame) {
        SceneRenderer::Get().Render(Width, Height);
        ReadBack();
        EXPECT_TRUE(test::Near(Pixel(150, 400), red)) << "frame " << frame << ": the wrapper shows it";
        EXPECT_TRUE(test::Near(Pixel(150, 300), black)) << "frame " << frame << ": the camera leaves it out";
    }
}

TEST_F(WrapperDraw, PartsAddedLaterShowOnlyOnLayersTheStageCameraDraws) {
    GameObject& object = Runtime::Get().CreateObject("Holder");
    WindowWithWrapper({375, 1000}).SetTarget(Handle<GameObject>(object));
    // A part put under the wrapped object afterwards keeps its own layer, as a rebuilt model's parts do.
    constexpr int RoleLayer = 9;
    GameObject& part = Runtime::Get().CreateObject("Part", &object.GetTransform());
    part.SetLayer(RoleLayer);
    auto& renderer = part.AddComponent<MeshRenderer>();
    renderer.SetMesh(std::make_shared<GpuMesh>(test::Quad(100, 100, Color{1, 0, 0, 1})));
    renderer.Materials = {std::make_shared<Material>(SceneRenderer::Get().Shaders(), "Unlit")};
    const std::array<int, 4> red{255, 0, 0, 255};

    Camera& stage = StageCamera::Ensure();
    EXPECT_EQ(&StageCamera::Ensure(), &stage) << "made once";
    SceneRenderer::Get().Render(Width, Height);
    ReadBack();
    EXPECT_FALSE(test::Near(Pixel(150, 400), red)) << "the stage camera draws the UI layer only";
    stage.CullingMask |= 1 << RoleLayer;
    SceneRenderer::Get().Render(Width, Height);
    ReadBack();
    EXPECT_TRUE(test::Near(Pixel(150, 400), red)) << "with the role layer in its mask";
}

}  // namespace
