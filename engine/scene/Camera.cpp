/*
 * Converts between world space, viewport and screen pixels, and keeps the list of enabled cameras
 * from which the draw order and the main camera are found. Matrices are computed on each call from
 * the transform and the public fields, so changing a field needs no update call. The conversions
 * rest on PixelSize, which measures just the Rect part of the target or screen. The component
 * types of the scene are registered here as well.
 */
#include "engine/scene/Camera.h"

#include <algorithm>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Renderers.h"

namespace engine {
namespace {

std::vector<Handle<Camera>>& EnabledCameras() {
    static std::vector<Handle<Camera>> cameras;
    return cameras;
}

}  // namespace

void Camera::Fields(FieldVisitor& v) {
    v.Visit("Depth", Depth);
    // The names follow the order of ClearMode's enumerators; keep the two in step.
    v.Visit("Clear", Clear, {"Color", "Depth", "Nothing"});
    v.Visit("Background", Background);
    v.Visit("CullingMask", CullingMask);
    v.Visit("Orthographic", Orthographic);
    v.Visit("OrthographicSize", OrthographicSize);
    v.Visit("FieldOfView", FieldOfView);
    v.Visit("Near", Near);
    v.Visit("Far", Far);
    v.Visit("Rect", Rect);
    v.Visit("OnDemand", OnDemand);
}

void Camera::OnEnable() {
    EnabledCameras().emplace_back(this);
}

void Camera::OnDisable() {
    auto& cameras = EnabledCameras();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), Handle<Camera>(this)), cameras.end());
}

bool Camera::TakeRedraw() {
    // Without a target the camera draws every frame, whatever OnDemand says, and a pending Redraw
    // is kept for later.
    if (!OnDemand || !_target) return true;
    const bool redraw = _redraw;
    _redraw = false;
    return redraw;
}

Vec2 Camera::PixelSize() const {
    const float w = static_cast<float>(_target ? _target->Width() : Screen::Width());
    const float h = static_cast<float>(_target ? _target->Height() : Screen::Height());
    return {w * Rect.z, h * Rect.w};
}

float Camera::Aspect() const {
    const Vec2 size = PixelSize();
    return size.y > 0 ? size.x / size.y : 1.0f;
}

Mat4 Camera::View() const {
    const Transform& t = GetTransform();
    // The inverse of the camera's pose without its scale.
    return glm::inverse(Compose(t.Position(), t.Rotation(), Vec3(1)));
}

Mat4 Camera::Projection() const {
    // The qualifier is needed because the member Orthographic hides the function of that name.
    if (Orthographic) return engine::Orthographic(OrthographicSize, Aspect(), Near, Far);
    return Perspective(FieldOfView, Aspect(), Near, Far);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec4 clip = ViewProjection() * Vec4(world, 1);
    const Vec3 view = Vec3(View() * Vec4(world, 1));
    // In perspective, w is zero in the plane through the eye, where no projection exists; the
    // viewport's centre stands in, with the depth still right.
    if (std::abs(clip.w) < 1e-9f) return {0.5f, 0.5f, view.z};
    const Vec3 ndc = Vec3(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 viewport = WorldToViewportPoint(world);
    const Vec2 size = PixelSize();
    // Dividing by Rect recovers the size of the whole target. With x and width both 0.5 on 800
    // pixels, size.x is 400 and full.x 800, so a viewport x of 0.5 lands on 400 + 200 = 600.
    const Vec2 full = size / Vec2(Rect.z, Rect.w);
    return {Rect.x * full.x + viewport.x * size.x, Rect.y * full.y + viewport.y * size.y, viewport.z};
}

Ray Camera::ScreenPointToRay(const Vec2& pixel) const {
    const Vec2 size = PixelSize();
    const Vec2 full = size / Vec2(Rect.z, Rect.w);
    // Undoes WorldToScreenPoint: pixel 600 in that example gives (600 - 400) / 400 = 0.5, which is
    // 0 in NDC.
    const Vec2 viewport = (pixel - Vec2(Rect.x * full.x, Rect.y * full.y)) / size;
    const Vec2 ndc = viewport * 2.0f - 1.0f;
    const Mat4 inverse = glm::inverse(ViewProjection());
    Vec4 nearPoint = inverse * Vec4(ndc, -1, 1);
    Vec4 farPoint = inverse * Vec4(ndc, 1, 1);
    // The inverse of a perspective matrix leaves w other than 1, so both points must be divided
    // before they are subtracted.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {Vec3(nearPoint), SafeNormalize(Vec3(farPoint - nearPoint))};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& p) const {
    const Ray ray = ScreenPointToRay({p.x, p.y});
    // z is the distance along the view axis, not along the ray.
    const float along = glm::dot(ray.Direction, GetTransform().Forward());
    const float nearDistance = glm::dot(ray.Origin - GetTransform().Position(), GetTransform().Forward());
    // The ray starts on the near plane, so that distance comes off first. For a p.z of 10, a near
    // distance of 0.3 and a cosine of 0.8, the ray is followed for 9.7 / 0.8 = 12.125.
    return ray.At(along > 1e-6f ? (p.z - nearDistance) / along : 0.0f);
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> cameras;
    for (const auto& handle : EnabledCameras()) {
        if (Camera* camera = handle.Get(); camera != nullptr && camera->IsActiveAndEnabled())
            cameras.push_back(camera);
    }
    // Stable, so cameras of equal Depth stay in the order they were enabled.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth < b->Depth; });
    return cameras;
}

Camera* Camera::Main() {
    // If several cameras carry the tag, the one with the lowest Depth wins. The list is built and
    // sorted anew on each call.
    for (Camera* camera : AllCameras()) {
        if (camera->Owner().CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

void RegisterSceneComponents() {
    ClassRegistry::AddComponent<Camera>("Camera");
    ClassRegistry::AddComponent<MeshRenderer>("MeshRenderer");
    ClassRegistry::AddComponent<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    ClassRegistry::AddComponent<LineRenderer>("LineRenderer");
    ClassRegistry::AddComponent<TrailRenderer>("TrailRenderer");
    ClassRegistry::AddComponent<SpriteRenderer>("SpriteRenderer");
    ClassRegistry::AddComponent<ParticleRenderer>("ParticleRenderer");
}

}  // namespace engine
