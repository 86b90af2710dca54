#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Material;
class RenderTarget;

/// A ray in world space; `Direction` has length 1.
struct Ray {
    Vec3 Origin{0};
    Vec3 Direction{0, 0, 1};
    Vec3 At(float distance) const { return Origin + Direction * distance; }
};

/// A view into the world: where it looks from, how it projects, what it draws and what it clears.
///
/// Cameras draw in order of Depth, lower first. The camera looks along its transform's forward; its
/// scale is ignored. Viewport coordinates run 0..1 from the bottom left; screen points are pixels from the
/// bottom left with z the distance in front of the camera.
class Camera final : public Component {
public:
    enum class ClearMode { Color, Depth, Nothing };

    int Depth = 0;
    ClearMode Clear = ClearMode::Color;
    Color Background = Color::Hex(0x1E2438);
    /// The layer of objects shown inside the UI (through a wrapper), which draws them itself.
    static constexpr int UiLayer = 5;

    /// One bit a layer: objects on layers whose bit is off are not drawn by this camera. Every layer but
    /// the UI's unless set.
    int CullingMask = ~(1 << UiLayer);
    bool Orthographic = false;
    float OrthographicSize = 5;  ///< half the view's height, in world units
    float FieldOfView = 60;      ///< vertical, degrees
    float Near = 0.3f;
    float Far = 1000;
    Vec4 Rect{0, 0, 1, 1};  ///< x, y, width, height of the viewport, 0..1 of the target

    /// A camera drawing into a static target (baked shadows, the tile mask) draws only when told to: set
    /// this and call Redraw whenever what it sees has changed.
    bool OnDemand = false;
    /// The UI stage's own camera: the scene renderer leaves it out of the world's passes and draws the UI
    /// in its place, after every world camera; its culling mask says which layers wrapped 3D objects of
    /// the UI may be on.
    bool DrawsUiStage = false;
    void Redraw() { _redraw = true; }
    /// Whether the next frame should draw this camera (and forgets a pending Redraw once asked).
    bool TakeRedraw();

    /// Draws everything this camera sees with this one material instead of each renderer's own (a depth or
    /// normals pass); property blocks still apply. Null draws every renderer as it is.
    std::shared_ptr<Material> Replacement;

    void Fields(FieldVisitor& visitor) override;

    bool DrawsLayer(int layer) const { return (static_cast<unsigned>(CullingMask) >> layer) & 1u; }
    /// Width over height of what it draws into (the screen unless a target is set).
    float Aspect() const;
    /// The size in pixels of what it draws into.
    Vec2 PixelSize() const;
    /// Draws into this target instead of the screen's main pass; null draws to the screen again.
    void SetTarget(std::shared_ptr<RenderTarget> target) { _target = std::move(target); }
    const std::shared_ptr<RenderTarget>& Target() const { return _target; }

    Mat4 View() const;
    Mat4 Projection() const;
    Mat4 ViewProjection() const { return Projection() * View(); }

    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    /// The ray from the camera through a screen pixel (from the bottom left).
    Ray ScreenPointToRay(const Vec2& pixel) const;
    Vec3 ScreenToWorldPoint(const Vec3& pixelAndDistance) const;

    /// Enabled cameras on active objects, lowest Depth first (ties by age).
    static std::vector<Camera*> AllCameras();
    /// The enabled camera tagged "MainCamera", or null.
    static Camera* Main();

private:
    void OnEnable() override;
    void OnDisable() override;

    std::shared_ptr<RenderTarget> _target;
    bool _redraw = true;  // an on-demand camera draws once when it first comes up
};

void RegisterSceneComponents();

}  // namespace engine
