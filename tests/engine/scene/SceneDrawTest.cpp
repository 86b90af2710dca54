/*
 * Cooks a small content folder, loads the scene from it and renders through the real SceneRenderer
 * into an offscreen host, then checks pixels, visibility and draw statistics. SetUp goes from
 * written files to cooked data to host to installed scene assets, and every test then loads the
 * scene and runs one frame before it touches any object. Runtime, SceneRenderer and DrawQueue keep
 * state shared across the process, so tests undo what would leak.
 */
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetService.h"
#include "engine/assets/MeshData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/host/Host.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Renderers.h"
#include "engine/scene/SceneAssets.h"
#include "engine/scene/SceneRenderer.h"
#include "tools/cook/Cook.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // cook reads it.
    std::ofstream(path) << text;
}

/// A cube on a ground plate under a camera looking down at 55 degrees, cooked from real content.
class SceneDraw : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene file names its components by class, so these are registered before any scene
        // loads.
        RegisterSceneComponents();
        RegisterParticleComponents();
        // The process id keeps test processes running side by side out of each other's folder, and
        // the removal clears leftovers from an earlier run with the same id.
        root = fs::temp_directory_path() / ("scene_draw_" + std::to_string(::getpid()));
        fs::remove_all(root);
        Write(root / "content/bundles/Props/Cube.model.json",
              R"({"shapes": [{"type": "box", "size": [2, 2, 2], "color": "#FF7038"}]})");
        Write(root / "content/bundles/Props/Lit.material.json", R"({"shader": "Toon"})");
        Write(root / "content/scenes/Test.scene.json", R"({"objects": [
            {"name": "Camera", "tag": "MainCamera", "position": [0, 7, -5], "rotation": [55, 0, 0],
             "components": [{"class": "Camera", "Background": "#1E2438", "FieldOfView": 40}]},
            {"name": "Cube", "position": [0, 1, 0],
             "components": [{"class": "MeshRenderer", "Mesh": "Props/Cube", "Materials": ["Props/Lit"]}]}]})");
        // The project's own shaders are copied in, so the cook and the pixels depend on the real
        // ones.
        for (const auto& entry : fs::directory_iterator(NORVANE_SOURCE_DIR "/content/shaders")) {
            fs::create_directories(root / "content/shaders");
            fs::copy_file(entry.path(), root / "content/shaders" / entry.path().filename());
        }
        cook::CookOptions options;
        options.Content = root / "content";
        options.Output = root / "data";
        auto result = cook::Cook(options);
        for (const auto& error : result.Errors)
            ADD_FAILURE() << error;
        // A fatal failure here ends SetUp and skips the test body, but TearDown still runs, with
        // host null; reset accepts that.
        ASSERT_TRUE(result.Ok());
        AssetService::SetDataFolder(root / "data");
        HostOptions hostOptions;
        hostOptions.Offscreen = true;
        hostOptions.SimulatedTime = true;
        hostOptions.Width = 300;
        hostOptions.Height = 650;
        host = std::make_unique<Host>(hostOptions);
        Screen::SetSize(host->Width(), host->Height());
        unsetenv("NORVANE_SHADER_DIR");
        InstallSceneAssets();
    }
    void TearDown() override {
        // Scene objects go first, while the host is still there, because their meshes and
        // materials hold GPU resources. The folder goes last, once nothing reads from it.
        Runtime::Get().Shutdown();
        host.reset();
        fs::remove_all(root);
    }
    /// The pixel at x, y from the top left of the window.
    std::array<int, 3> Pixel(int x, int y) {
        // Reads the whole window back on every call, so keep it out of loops. Four bytes a pixel:
        // (2, 2) in a 300 wide window starts at (2 * 300 + 2) * 4 = 2408. The coordinates aren't
        // checked and must lie inside the window.
        const auto pixels = host->ReadPixels();
        const size_t at = (static_cast<size_t>(y) * host->Width() + x) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2]};
    }
    fs::path root;
    std::unique_ptr<Host> host;
};

}  // namespace

TEST_F(SceneDraw, ALitCubeIsDrawnWhereTheCameraSays) {
    auto load = Runtime::Get().LoadSceneAsync("Test");
    // Loading is asynchronous; one frame completes it, as the next check demands.
    Runtime::Get().Frame(1.0 / 30);
    ASSERT_TRUE(load->Done);
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    GameObject* cube = Runtime::Get().Find("Cube");
    ASSERT_NE(cube, nullptr);
    SceneRenderer::Get().Render(host->Width(), host->Height());
    const Vec3 at = camera->WorldToScreenPoint(cube->GetTransform().Position());
    // Screen points count y from the bottom and Pixel from the top, hence the flip: at a height of
    // 650, y 300 becomes row 349.
    const auto centre = Pixel(static_cast<int>(at.x), host->Height() - 1 - static_cast<int>(at.y));
    EXPECT_GT(centre[0], 120) << "the cube's orange, lit";
    // The material's orange has far more red than blue, so the gap holds over a range of light
    // where an exact colour wouldn't.
    EXPECT_GT(centre[0], centre[2] + 60);
    EXPECT_EQ(Pixel(2, 2), (std::array<int, 3>{0x1E, 0x24, 0x38})) << "the camera's background in the corner";
    EXPECT_GE(SceneRenderer::Get().Stats().Draws, 1);
    // A box has six faces of two triangles, so 12 means it was drawn once.
    EXPECT_EQ(SceneRenderer::Get().Stats().Triangles, 12);
    auto* renderer = cube->GetComponent<MeshRenderer>();
    EXPECT_TRUE(renderer->IsVisible());

    // A replacement material draws the cube in its own look.
    auto flat = std::make_shared<Material>(SceneRenderer::Get().Shaders(), "Unlit");
    flat->SetColor("_Color", Color{0, 1, 0, 1});  // keeps only the green of the vertex colours
    camera->Replacement = flat;
    SceneRenderer::Get().Render(host->Width(), host->Height());
    // The camera hasn't moved since the first render, so the point worked out then still hits the
    // cube.
    const auto replaced = Pixel(static_cast<int>(at.x), host->Height() - 1 - static_cast<int>(at.y));
    EXPECT_LT(replaced[0], 30) << "no red: the toon look is gone";
    EXPECT_GT(replaced[1], 60);
    camera->Replacement = nullptr;

    // Turned away, the camera culls the cube and it hears it became invisible.
    camera->GetTransform().SetEulerAngles({-55, 180, 0});
    SceneRenderer::Get().Render(host->Width(), host->Height());
    EXPECT_FALSE(renderer->IsVisible());
    EXPECT_EQ(SceneRenderer::Get().Stats().Triangles, 0);
    EXPECT_EQ(SceneRenderer::Get().Stats().Culled, 1);
}

TEST_F(SceneDraw, ASkinIsCulledWhereItsBonesAreAndDrawnWhereverTheyCarryIt) {
    Runtime::Get().LoadSceneAsync("Test");
    Runtime::Get().Frame(1.0 / 30);
    // With the cube off, the triangle counts below come from the skin alone.
    Runtime::Get().Find("Cube")->SetActive(false);
    // A one-triangle skin on the bone "Arm", its object parked far from the camera's view.
    MeshData data;
    data.Positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    data.Normals.assign(3, {0, 0, -1});
    data.Indices = {0, 1, 2};
    data.BoneIndices.assign(3, {0, 0, 0, 0});
    // All three vertices follow bone 0 with full weight, and the identity bind pose leaves them in
    // the bone's own space, so the triangle goes exactly where the arm goes.
    data.BoneWeights.assign(3, {1, 0, 0, 0});
    data.BoneNames = {"Arm"};
    data.InverseBindPoses = {Mat4(1)};
    GameObject& body = Runtime::Get().CreateObject("Body");
    body.GetTransform().SetPosition({0, 1000, 0});
    // The name must match the mesh's "Arm", and the object must exist before SetMesh for the bone
    // to be found. As a child with no offset it starts at height 1000 along with the body.
    GameObject& arm = Runtime::Get().CreateObject("Arm", &body.GetTransform());
    auto& skin = body.AddComponent<SkinnedMeshRenderer>();
    skin.Materials = {std::make_shared<Material>(SceneRenderer::Get().Shaders(), "Toon")};
    skin.SetMesh(std::make_shared<GpuMesh>(data), std::make_shared<const MeshData>(data));
    ASSERT_EQ(skin.BoundBones(), 1u);

    SceneRenderer::Get().Render(host->Width(), host->Height());
    EXPECT_EQ(SceneRenderer::Get().Stats().Triangles, 0) << "parked out of view with its bones: not drawn";
    EXPECT_FALSE(skin.IsVisible());
    // The animation takes the bone down into the view, far from where the skin's object stands.
    arm.GetTransform().SetPosition({0, 1, 0});
    SceneRenderer::Get().Render(host->Width(), host->Height());
    EXPECT_EQ(SceneRenderer::Get().Stats().Triangles, 1) << "drawn where its bone took it";
    EXPECT_TRUE(skin.IsVisible());
}

TEST_F(SceneDraw, CullingMasksAndParticlesDraw) {
    Runtime::Get().LoadSceneAsync("Test");
    Runtime::Get().Frame(1.0 / 30);
    Camera* camera = Camera::Main();
    GameObject* cube = Runtime::Get().Find("Cube");
    cube->SetLayer(9);
    // Clears just bit 9, so the particles made below, which aren't moved to that layer, still pass
    // the mask.
    camera->CullingMask = ~(1 << 9);
    SceneRenderer::Get().Render(host->Width(), host->Height());
    EXPECT_EQ(SceneRenderer::Get().Stats().Triangles, 0) << "a camera does not draw a layer it masks out";
    GameObject& sparks = Runtime::Get().CreateObject("Sparks");
    sparks.GetTransform().SetPosition({0, 2, 0});
    auto& system = sparks.AddComponent<ParticleSystem>();
    // Twenty particles at time 0 and no steady rate make the count exact.
    system.Bursts = {0, 20};
    system.RateOverTime = 0;
    sparks.AddComponent<ParticleRenderer>();
    // The system emits during a frame, so one has to run before the render.
    Runtime::Get().Frame(1.0 / 30);
    SceneRenderer::Get().Render(host->Width(), host->Height());
    // Twenty quads of two triangles make 40; the masked cube adds nothing.
    EXPECT_EQ(SceneRenderer::Get().Stats().Triangles, 40) << "twenty quads in one draw";
}

TEST_F(SceneDraw, StaticTargetsDrawOnlyWhenTold) {
    Runtime::Get().LoadSceneAsync("Test");
    Runtime::Get().Frame(1.0 / 30);
    Camera* camera = Camera::Main();
    camera->SetTarget(std::make_shared<RenderTarget>(64, 64));
    camera->OnDemand = true;
    SceneRenderer::Get().Render(host->Width(), host->Height());
    // An on-demand camera draws its first time without being asked, so the target doesn't start
    // out empty.
    EXPECT_EQ(SceneRenderer::Get().Stats().Triangles, 12) << "drawn once when it comes up";
    SceneRenderer::Get().Render(host->Width(), host->Height());
    EXPECT_EQ(SceneRenderer::Get().Stats().Triangles, 0) << "then kept as it is";
    // Redraw asks for one more picture, so the cube's 12 triangles come back in the next render.
    camera->Redraw();
    SceneRenderer::Get().Render(host->Width(), host->Height());
    EXPECT_EQ(SceneRenderer::Get().Stats().Triangles, 12);
}

TEST_F(SceneDraw, HandingTheSoftwareRendererWorkEarlyChangesNoPixel) {
    Runtime::Get().LoadSceneAsync("Test");
    Runtime::Get().Frame(1.0 / 30);
    SceneRenderer& renderer = SceneRenderer::Get();
    renderer.Render(host->Width(), host->Height());
    const std::string name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // Read after the first render, since that is when the value is chosen, and kept so that it can
    // be put back.
    const int64_t chosen = DrawQueue::HandOverEvery();
    if (name.find("llvmpipe") != std::string::npos) {
        EXPECT_GT(chosen, 0) << "chosen on the first frame for " << name;
    }

    DrawQueue::SetHandOverEvery(0);
    renderer.Render(host->Width(), host->Height());
    const auto whole = host->ReadPixels();
    DrawQueue::SetHandOverEvery(1);  // a flush after every draw
    renderer.Render(host->Width(), host->Height());
    // Compares every byte of the two pictures with no tolerance, as flushing may change when work
    // is done but not its result.
    EXPECT_EQ(host->ReadPixels(), whole);
    EXPECT_EQ(renderer.Stats().Triangles, 12);
    // The setting is static and would carry over into later tests. The checks above it are
    // EXPECTs, which don't return early, so a failed comparison still gets here.
    DrawQueue::SetHandOverEvery(chosen);
}
