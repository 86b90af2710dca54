#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Material;
struct CommandBuffer;
struct RenderView;
}  // namespace engine

namespace game {

/// A soft glow over the UI camera's finished picture: the bright parts of a window (3D element balls, gold
/// buttons, icons) bleed into the dark around them. Windows that show 3D content switch it on while open.
///
/// One lives on each UI stage camera: the game adds it by code when that camera is made, and publishes it
/// as `ScreenEffects`. Init runs on its first frame and takes private copies of the three materials of the
/// bundle "ScreenEffects". The pass runs at the scene renderer's after-UI stage, only while the switch is
/// on; every texture it uses comes from the renderer's temporary pool for that one pass. The switch has no
/// owner count: the last window to write it wins. Without its bundle or one of its materials the pass is
/// skipped for the component's whole life (logged once, at Init).
class SE_Bloom final : public engine::Component {
public:
    static constexpr const char* BundleName = "ScreenEffects";
    static constexpr const char* FilterMaterialName = "Game_Screen_Filter";
    static constexpr const char* BloomMaterialName = "Game_Screen_Bloom";
    static constexpr const char* CompMaterialName = "Game_Screen_Comp";
    /// The layer of role models, which windows show through the UI camera.
    static constexpr const char* RoleLayerName = "Role";
    /// The blur material receives this many times BloomStr.
    static constexpr float BloomStrScale = 5;

    std::shared_ptr<engine::Material> FilterMat;  ///< private copy of the bundle's filter material
    float FilterStr = 1.8f;                       ///< strength of the bright pass
    std::shared_ptr<engine::Material> BloomMat;   ///< private copy of the bundle's blur material
    float BloomStr = 0.32f;                       ///< reach of the blur, in source texels / BloomStrScale
    std::shared_ptr<engine::Material> CompMat;    ///< private copy of the bundle's composite material
    float GlowStr = 0.44f;                        ///< how strongly the glow is laid over the picture

    /// Switches the glow on or off from the next drawn frame.
    void Actity(bool actity) { m_isActity = actity; }
    bool IsActity() const { return m_isActity; }
    /// Whether Init found all three materials.
    bool Ready() const { return FilterMat && BloomMat && CompMat; }

    /// Loads the materials, reads the screen size the blur chain is sized from, and lets the UI camera
    /// draw role models.
    void Init();
    /// The pass over `uiTarget`, the view the UI camera has just drawn into; nothing when `active` is false.
    void OnBloom(bool active, const engine::RenderView& uiTarget);

    /// Puts one SE_Bloom on every UI stage camera made from now on and publishes it as ScreenEffects.
    static void AddToStageCameras();

private:
    void Start() override { Init(); }
    void OnEnable() override;
    void OnDisable() override;

    bool m_isActity = false;
    int m_filterStrID = 0;
    int m_bloomStrID = 0;
    int m_compBloomTexID = 0;
    int m_compGlowStrID = 0;
    int m_filterWid = 0;  // screen pixels when Init ran; the chain keeps these sizes for the run
    int m_filterhig = 0;
    engine::Handle<engine::Camera> m_uiCam;
    std::shared_ptr<engine::CommandBuffer> _afterUi;  // registered while enabled
};

/// The bloom of the UI stage camera made last: set each time one is made, never cleared (it tests false
/// once that camera is gone). Every window that wants the glow switches it through here.
inline engine::Handle<SE_Bloom> ScreenEffects;

}  // namespace game
