#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawQueue.h"

namespace engine {

class Camera;
class Material;
class RenderTarget;
class RenderTexturePool;
class ShaderLibrary;

/// Draw work a component hands a stage of the frame: items to draw and calls to make (an effect pass).
/// The component keeps it and refills it each frame; the renderer only reads it.
struct CommandBuffer {
    std::vector<DrawItem> Items;
    std::vector<std::function<void(const RenderView& view)>> Calls;
    void Clear() {
        Items.clear();
        Calls.clear();
    }
};

/// Where a command buffer runs: after the opaque items of the main pass, before its transparent items,
/// or after the UI has been drawn.
enum class RenderStage { AfterOpaque, BeforeTransparent, AfterUi };

/// Draws a frame: every enabled camera in depth order into the main pass (a target with depth, at the
/// screen's render scale), or into its own target; then the main pass onto the screen, then the UI.
///
/// Collects renderers whose layer the camera draws, culls them against its view, tells them whether any
/// camera saw them, and counts draws and triangles. One per process; installed into the draw phase.
class SceneRenderer {
public:
    static SceneRenderer& Get();

    /// The folder shaders are read from; defaults to the cooked data beside the executable.
    void SetShaderFolder(const std::filesystem::path& folder);
    void SetShaderLibrary(std::unique_ptr<ShaderLibrary> library);
    ShaderLibrary& Shaders();
    /// A shared material of a built-in look: "Toon", "Unlit", "Sprite", "Line", "Particle",
    /// "ParticleAdditive".
    std::shared_ptr<Material> DefaultMaterial(const std::string& kind);

    void AddCommandBuffer(RenderStage stage, std::shared_ptr<const CommandBuffer> buffer);
    void RemoveCommandBuffer(RenderStage stage, const std::shared_ptr<const CommandBuffer>& buffer);

    /// Draws the UI over the finished picture (installed by the UI layer).
    std::function<void(const RenderView& screen, RenderStats& stats)> DrawUi;

    /// Draws one frame at the screen's size; the draw phase calls it while drawing is on.
    void Render(int screenWidth, int screenHeight);
    /// Adds Render to the frame's draw phase; frames then draw while `Drawing()` holds.
    void Install();
    bool Drawing() const { return _drawing; }
    void SetDrawing(bool drawing) { _drawing = drawing; }

    /// What the last drawn frame cost.
    const RenderStats& Stats() const { return _stats; }
    /// The main pass of the last frame (colour and depth), or null before the first.
    const std::shared_ptr<RenderTarget>& MainTarget() const { return _main; }
    RenderTexturePool& Pool();

private:
    SceneRenderer();
    void DrawCamera(Camera& camera, const RenderView& view, bool toMainPass);

    std::unique_ptr<ShaderLibrary> _shaders;
    std::map<std::string, std::shared_ptr<Material>> _defaults;
    std::map<RenderStage, std::vector<std::shared_ptr<const CommandBuffer>>> _buffers;
    std::unique_ptr<RenderTexturePool> _pool;
    std::shared_ptr<RenderTarget> _main;
    RenderStats _stats;
    bool _drawing = true;
    bool _installed = false;
    bool _handOverChosen = false;  // whether the first frame has looked at which renderer this is
};

}  // namespace engine
