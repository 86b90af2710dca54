/*
 * Draws a frame: each camera's view into its own target or a shared main target, then the main
 * target onto the screen, then the UI and whatever is queued after it. Render sets up one
 * RenderView per camera and hands it to DrawCamera, which culls the renderers, sorts their items
 * into opaque and transparent queues and runs command buffers between the two. The shader library
 * and the built-in materials are made on first use and dropped together when the library changes.
 * Statistics gather in one member that each Render resets.
 */
#include "engine/scene/SceneRenderer.h"

#include <GLES3/gl3.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTexturePool.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Renderers.h"

namespace engine {
namespace {

std::filesystem::path DefaultShaderFolder() {
    if (const char* folder = std::getenv("NORVANE_SHADER_DIR"); folder != nullptr && *folder != '\0')
        return folder;
    // Cooked content lives in data/ beside the executable.
    char path[4096];
    // readlink writes no terminator, so one byte is held back for the one added below. If the link
    // cannot be read, the path falls back to one relative to the working directory.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return "data/shaders";
    path[length] = '\0';
    return std::filesystem::path(path).parent_path() / "data" / "shaders";
}

ClearFlags ClearOf(const Camera& camera) {
    switch (camera.Clear) {
        case Camera::ClearMode::Color:
            return ClearFlags::ColorAndDepth;
        case Camera::ClearMode::Depth:
            return ClearFlags::Depth;
        case Camera::ClearMode::Nothing:
            return ClearFlags::None;
    }
    // Reached only by a value outside the enumerators; it clears everything.
    return ClearFlags::ColorAndDepth;
}

/// Triangles a software renderer is handed at a time (see DrawQueue::SetHandOverEvery): a few hundred
/// thousand pixels of work a piece, small enough that its threads start early in the frame, large enough
/// that a flush (its bins closed and queued) stays rare.
constexpr int64_t SoftwareHandOverTriangles = 3000;

/// Mesa's threaded software rasteriser, which only starts on triangles once they are flushed.
bool RasterisesWhatIsFlushed() {
    // Needs a current GL context; without one glGetString gives null and the answer is false.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name != nullptr && std::string_view(name).find("llvmpipe") != std::string_view::npos;
}

}  // namespace

SceneRenderer& SceneRenderer::Get() {
    static SceneRenderer renderer;
    return renderer;
}

SceneRenderer::SceneRenderer() : _pool(std::make_unique<RenderTexturePool>()) {}

void SceneRenderer::SetShaderFolder(const std::filesystem::path& folder) {
    _shaders = std::make_unique<ShaderLibrary>(folder);
    // The built-in materials were made from the previous library, so they are forgotten and
    // rebuilt from the new one when next asked for.
    _defaults.clear();
}

void SceneRenderer::SetShaderLibrary(std::unique_ptr<ShaderLibrary> library) {
    _shaders = std::move(library);
    _defaults.clear();
}

ShaderLibrary& SceneRenderer::Shaders() {
    if (!_shaders) _shaders = std::make_unique<ShaderLibrary>(DefaultShaderFolder());
    return *_shaders;
}

RenderTexturePool& SceneRenderer::Pool() {
    return *_pool;
}

// Kinds are shader names, except "ParticleAdditive", which is the "Particle" shader with additive
// blending. A failure is stored as null too, so its error is logged once per kind until the
// shaders change, and callers must expect null.
std::shared_ptr<Material> SceneRenderer::DefaultMaterial(const std::string& kind) {
    auto found = _defaults.find(kind);
    if (found != _defaults.end()) return found->second;
    std::shared_ptr<Material> material;
    try {
        if (kind == "ParticleAdditive") {
            material = std::make_shared<Material>(Shaders(), "Particle");
            material->SetBlend(BlendMode::Additive);
        } else {
            material = std::make_shared<Material>(Shaders(), kind);
            if (kind == "Sprite" || kind == "Particle" || kind == "Line")
                material->SetBlend(BlendMode::Premultiplied);
        }
        // Blended built-ins are seen from both sides and leave the depth buffer alone, so
        // overlapping quads do not cut each other out.
        if (material->Blend() != BlendMode::Opaque) {
            material->SetDepthWrite(false);
            material->SetCull(CullMode::Off);
        }
    } catch (const std::exception& error) {
        Log::Error("no built-in material {}: {}", kind, error.what());
        material = nullptr;
    }
    _defaults[kind] = material;
    return material;
}

void SceneRenderer::AddCommandBuffer(RenderStage stage, std::shared_ptr<const CommandBuffer> buffer) {
    // Null buffers are refused here because the drawing loops dereference each entry unchecked.
    if (buffer) _buffers[stage].push_back(std::move(buffer));
}

void SceneRenderer::RemoveCommandBuffer(RenderStage stage,
                                        const std::shared_ptr<const CommandBuffer>& buffer) {
    auto& list = _buffers[stage];
    // Compares pointers and removes every entry of that buffer, so one added twice to a stage goes
    // completely.
    list.erase(std::remove(list.begin(), list.end(), buffer), list.end());
}

void SceneRenderer::Install() {
    // A second call does nothing; otherwise each frame would be drawn twice.
    if (_installed) return;
    _installed = true;
    Runtime::Get().AddSystem(Phase::Draw, 0, [this] {
        if (_drawing) Render(Screen::Width(), Screen::Height());
    });
}

// Expects a view whose target, viewport and clear flags are already filled in. With toMainPass
// off, the command buffers are skipped, so cameras with their own target do not run them.
void SceneRenderer::DrawCamera(Camera& camera, const RenderView& view, bool toMainPass) {
    DrawQueue opaque, transparent;
    RenderContext context;
    context.Viewer = &camera;
    context.View = view.View;
    context.CameraPosition = camera.GetTransform().Position();
    // Projection times view takes world space to clip space, so the planes can be tested against
    // world boxes.
    const Frustum frustum = Frustum::FromMatrix(view.Projection * view.View);
    for (Renderer* renderer : Renderer::All()) {
        if (!camera.DrawsLayer(renderer->Owner().Layer())) continue;
        if (!renderer->AlwaysDrawn() && !renderer->InView(frustum)) {
            ++_stats.Culled;
            continue;
        }
        // One camera is enough to mark a renderer as seen; Render has reset the mark on all of
        // them before the first camera.
        renderer->SetSeen(true);
        DrawQueue collected;
        context.Queue = &collected;
        renderer->Collect(context);
        for (DrawItem item : collected.Items()) {
            // The replacement goes in before the sorting, so its transparency, not the original
            // material's, decides the queue. Items without a material count as opaque.
            if (camera.Replacement) item.Material = camera.Replacement;
            (item.Material && item.Material->Transparent() ? transparent : opaque).Add(std::move(item));
        }
    }
    // The queues were culled already, item by item, against the same view.
    RenderView pass = view;
    pass.Cull = false;
    opaque.Execute(pass);
    _stats += opaque.Stats();
    // Only the opaque pass may clear; clearing again would wipe what it has just drawn.
    pass.Clear = ClearFlags::None;
    if (toMainPass) {
        // Both stages run back to back here, AfterOpaque first, and within a buffer its items are
        // drawn before its calls run.
        for (RenderStage stage : {RenderStage::AfterOpaque, RenderStage::BeforeTransparent}) {
            for (const auto& buffer : _buffers[stage]) {
                DrawQueue extra;
                for (const DrawItem& item : buffer->Items)
                    extra.Add(item);
                extra.Execute(pass);
                _stats += extra.Stats();
                for (const auto& call : buffer->Calls)
                    call(pass);
            }
        }
    }
    transparent.Execute(pass);
    _stats += transparent.Stats();
}

void SceneRenderer::Render(int screenWidth, int screenHeight) {
    _stats = RenderStats();
    // Asked once, on the first frame rather than in the constructor, because the query needs a GL
    // context.
    if (!_handOverChosen) {
        _handOverChosen = true;
        if (RasterisesWhatIsFlushed()) DrawQueue::SetHandOverEvery(SoftwareHandOverTriangles);
    }
    const std::vector<Camera*> cameras = Camera::AllCameras();
    std::vector<Renderer*> renderers = Renderer::All();
    for (Renderer* renderer : renderers)
        renderer->SetSeen(false);

    const float scale = Screen::RenderScale();
    // Rounded to the nearest pixel and kept at one or more: 1366 wide at a scale of 0.75 gives
    // 1024.5 and so 1025, while a scale near 0 still gives a valid target.
    const int mainWidth = std::max(1, static_cast<int>(std::lround(screenWidth * scale)));
    const int mainHeight = std::max(1, static_cast<int>(std::lround(screenHeight * scale)));
    bool mainUsed = false;
    // The main target is kept between frames and replaced only when the scaled size changes.
    if (!_main || _main->Width() != mainWidth || _main->Height() != mainHeight) {
        _main = std::make_shared<RenderTarget>(mainWidth, mainHeight, TextureFormat::RGBA8, true);
    }
    for (Camera* camera : cameras) {
        if (camera->DrawsUiStage) continue;   // drawn below, as the UI
        if (!camera->TakeRedraw()) continue;  // a static target keeps what it drew last
        RenderView view;
        view.View = camera->View();
        view.Projection = camera->Projection();
        view.Clear = ClearOf(*camera);
        view.ClearColor = camera->Background;
        const bool toMain = !camera->Target();
        view.Target = toMain ? _main : camera->Target();
        const int width = view.Target->Width(), height = view.Target->Height();
        // Rect is in fractions of the target: x 0.5 and z 0.5 on a target 1280 wide start the
        // viewport at 640 and make it 640 wide. The width and height never fall below one pixel.
        view.ViewportX = static_cast<int>(camera->Rect.x * width);
        view.ViewportY = static_cast<int>(camera->Rect.y * height);
        view.ViewportWidth = std::max(1, static_cast<int>(camera->Rect.z * width));
        view.ViewportHeight = std::max(1, static_cast<int>(camera->Rect.w * height));
        // The first camera of the main pass always starts it afresh, so no old frame shows through.
        if (toMain && !mainUsed && view.Clear == ClearFlags::None) view.Clear = ClearFlags::Depth;
        if (toMain) mainUsed = true;
        DrawCamera(*camera, view, toMain);
    }
    RenderView screen;
    screen.ScreenWidth = screenWidth;
    screen.ScreenHeight = screenHeight;
    screen.Clear = ClearFlags::None;
    // The copy stretches or shrinks the scaled picture to the full screen size. If no camera drew
    // to the main target this frame, the screen is cleared to a plain colour instead, so the UI
    // does not land on leftovers.
    if (mainUsed) {
        _main->CopyTo(nullptr, screenWidth, screenHeight);
    } else {
        RenderTarget::BindScreen();
        glViewport(0, 0, screenWidth, screenHeight);
        glClearColor(0x1E / 255.0f, 0x24 / 255.0f, 0x38 / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // The UI is drawn straight to the screen at full size, unaffected by the render scale, and
    // adds to the same statistics.
    if (DrawUi) DrawUi(screen, _stats);
    for (const auto& buffer : _buffers[RenderStage::AfterUi]) {
        DrawQueue extra;
        for (const DrawItem& item : buffer->Items)
            extra.Add(item);
        extra.Execute(screen);
        _stats += extra.Stats();
        for (const auto& call : buffer->Calls)
            call(screen);
    }
    // Comes last, after the cameras, the UI and the buffers' calls have finished drawing.
    _pool->EndFrame();
}

}  // namespace engine
