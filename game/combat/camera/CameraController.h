#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

/// Moves the battle camera after each frame's updates: first a shake, when one of the three strengths is
/// running, then a glide after the target (the hero) at a fixed depth behind it, keeping the camera's
/// height. Skills and animation clips start and stop shakes over the bus (CameraShack, CancelCameraShack),
/// counted in rendered frames; the battle screen asks whether a point is in view.
///
/// Sits on an object of the first scene that survives every scene load; that object's height and pitch are
/// the camera rig from which the depth offset is measured. The camera moved is the current scene's main
/// camera, found again whenever the one held has gone; the target is held by handle, since the hero may be
/// recycled at any time.
class CameraController final : public engine::Component {
public:
    /// Shake strengths, as the bus's first argument gives them.
    static constexpr int SmallShake = 0;
    static constexpr int MiddleShake = 1;
    static constexpr int BigShake = 2;
    /// A shake's frame count that lasts until cancelled.
    static constexpr int Endless = -1;
    /// Share of the remaining gap the follow closes per second of game time.
    static constexpr float FollowRate = 3;

    /// The live controller, or null.
    static CameraController* Instance();

    /// The camera moved: the scene's main camera, or null when the scene has none.
    engine::Camera* Camera();
    bool IsHaveCamera() { return Camera() != nullptr; }

    /// Starts or lengthens a shake of `shackType` for `shackTimes` frames (Endless: until cancelled).
    void CameraShack(int shackType, int shackTimes);
    void CancelCameraShack(int shackType);

    /// Follows `target`, snapping the camera to `startPos` first.
    void SetTarget(engine::Handle<engine::Transform> target, engine::Vec3 startPos);
    /// Puts the camera over `startPos` at once, at its current height and the depth offset.
    void SetStartPos(engine::Vec3 startPos);
    /// Puts the camera over the target at once.
    void UpdatePos();

    /// Takes the camera's six view-volume planes; until the first call there are none and nothing is in view.
    void GetFrustumPlanes();
    /// Whether `point` is on the inner side of every plane last taken.
    bool IsPointInFrustum(engine::Vec3 point) const;

    /// Depth between target and camera along the world z axis, from the rig's height and pitch.
    float Distance() const { return _distance; }
    /// Remaining frames of each strength (0 off, Endless until cancelled).
    int RemainingFrames(int shackType) const;
    /// The shake offset now added to the camera's local position.
    engine::Vec3 ShakeOffset() const { return _shakePos; }

    void Fields(engine::FieldVisitor&) override {}

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    /// Adds (true) or removes (false) the two shake listeners.
    void Listen(bool on);
    void MeasureDistance();
    void ShakeStep(engine::Transform& camera);
    void FollowStep(engine::Transform& camera);
    /// The counter of a strength, or null for a value that names none.
    template <typename Self>
    static auto* CounterOf(Self& self, int shackType);

    engine::Handle<engine::Transform> _target;
    engine::Handle<engine::Camera> _camera;
    float _distance = 0;
    engine::Vec3 _postion{0};
    engine::Vec3 _moveTo{0};
    std::array<engine::Vec4, 6> planes{};
    engine::Vec3 _shakePos{0};
    int _cameraSmallShackTime = 0;
    int _cameraShackMiddleTime = 0;
    int _cameraBigShackTime = 0;
    bool _listening = false;
    bool _started = false;
};

}  // namespace game
