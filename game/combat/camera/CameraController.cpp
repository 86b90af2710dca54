#include "game/combat/camera/CameraController.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Frustum.h"
#include "engine/scene/Camera.h"
#include "game/frame/EventServices.h"

namespace game {

namespace {

engine::Handle<CameraController> g_instance;

/// How far each strength throws the camera, world units at most from where it stands.
constexpr float BigShakeReach = 3;
constexpr float MiddleShakeReach = 1.0f / 2;
constexpr float SmallShakeReach = 1.0f / 7;
/// A big blow jolts the view up and down, hardly sideways and never along its depth.
constexpr engine::Vec3 BigShakeAxes{0.1f, 1, 0};

/// A point evenly spread inside the unit ball, from the engine's own random source.
engine::Vec3 InsideUnitSphere() {
    engine::Random& random = engine::Random::Engine();
    return random.OnUnitSphere() * std::cbrt(random.Value());
}

}  // namespace

CameraController* CameraController::Instance() {
    return g_instance.Get();
}

void CameraController::Awake() {
    g_instance = engine::Handle<CameraController>(this);
    engine::Runtime::Get().DontDestroyOnLoad(Owner());
}

void CameraController::OnDestroy() {
    if (g_instance.Get() == this) g_instance.Reset();
    Listen(false);
}

void CameraController::Start() {
    MeasureDistance();
    _started = true;
    Listen(true);
}

void CameraController::OnEnable() {
    // The listeners are added at start; a controller switched off and on again takes them back.
    if (_started) Listen(true);
}

void CameraController::OnDisable() {
    Listen(false);
}

void CameraController::Listen(bool on) {
    if (_listening == on) return;
    _listening = on;
    // Listeners made anew from this object and method equal the ones added, so removing finds them.
    EventCallBack<int, int> shake(*this, &CameraController::CameraShack);
    EventCallBack<int> cancel(*this, &CameraController::CancelCameraShack);
    if (on) {
        EventServices::AddListener(CustomEventType::CameraShack, shake);
        EventServices::AddListener(CustomEventType::CancelCameraShack, cancel);
    } else {
        EventServices::RemoveListener(CustomEventType::CameraShack, shake);
        EventServices::RemoveListener(CustomEventType::CancelCameraShack, cancel);
    }
}

void CameraController::MeasureDistance() {
    // The chord swept by the rig's height vector turned from the pitch to straight down: 2h·sin((90 − p)/2)
    // for a level rig.
    const engine::Transform& rig = GetTransform();
    const float h = rig.Position().y;
    const float p = rig.LocalEulerAngles().x;
    const engine::Vec3 v(0, h, 0);
    const engine::Quat turn = glm::angleAxis(glm::radians(90 - p), rig.Right());
    _distance = glm::length(v - turn * v);
}

engine::Camera* CameraController::Camera() {
    if (engine::Camera* held = _camera.Get()) return held;
    engine::Camera* found = engine::Camera::Main();
    if (found != nullptr) {
        // The offset was added to a camera that has gone with its scene.
        _shakePos = engine::Vec3(0);
        _camera = engine::Handle<engine::Camera>(found);
    }
    return found;
}

template <typename Self>
auto* CameraController::CounterOf(Self& self, int shackType) {
    switch (shackType) {
        case SmallShake:
            return &self._cameraSmallShackTime;
        case MiddleShake:
            return &self._cameraShackMiddleTime;
        case BigShake:
            return &self._cameraBigShackTime;
        default:
            return static_cast<decltype(&self._cameraBigShackTime)>(nullptr);
    }
}

int CameraController::RemainingFrames(int shackType) const {
    const int* counter = CounterOf(*this, shackType);
    return counter != nullptr ? *counter : 0;
}

void CameraController::CameraShack(int shackType, int shackTimes) {
    int* counter = CounterOf(*this, shackType);
    if (counter == nullptr) return;
    if (shackTimes == Endless) {
        *counter = Endless;
        return;
    }
    if (*counter == Endless || *counter >= shackTimes) return;
    *counter = shackTimes;
}

void CameraController::CancelCameraShack(int shackType) {
    if (int* counter = CounterOf(*this, shackType)) *counter = 0;
}

void CameraController::SetTarget(engine::Handle<engine::Transform> target, engine::Vec3 startPos) {
    _target = target;
    SetStartPos(startPos);
}

void CameraController::SetStartPos(engine::Vec3 startPos) {
    engine::Camera* camera = Camera();
    if (camera == nullptr) return;
    engine::Transform& at = camera->GetTransform();
    _postion = at.Position();
    at.SetPosition({startPos.x, _postion.y, startPos.z - _distance});
}

void CameraController::UpdatePos() {
    engine::Camera* camera = Camera();
    engine::Transform* target = _target.Get();
    if (camera == nullptr || target == nullptr) return;
    engine::Transform& at = camera->GetTransform();
    _postion = at.Position();
    const engine::Vec3 goal = target->Position();
    at.SetPosition({goal.x, _postion.y, goal.z - _distance});
}

void CameraController::GetFrustumPlanes() {
    engine::Camera* camera = Camera();
    if (camera == nullptr) return;
    const engine::Frustum frustum = engine::Frustum::FromMatrix(camera->ViewProjection());
    for (size_t i = 0; i < planes.size(); ++i)
        planes[i] = frustum.Planes[i];
}

bool CameraController::IsPointInFrustum(engine::Vec3 point) const {
    // Strictly inside: the empty planes held before the first GetFrustumPlanes keep every point out.
    for (const engine::Vec4& plane : planes) {
        if (!(glm::dot(engine::Vec3(plane), point) + plane.w > 0)) return false;
    }
    return true;
}

void CameraController::LateUpdate() {
    engine::Camera* camera = Camera();
    if (camera == nullptr) return;
    ShakeStep(camera->GetTransform());
    FollowStep(camera->GetTransform());
}

void CameraController::ShakeStep(engine::Transform& camera) {
    auto running = [](int frames) { return frames > 0 || frames == Endless; };
    float scale = 0;
    engine::Vec3 axes(1);
    if (running(_cameraBigShackTime)) {
        scale = BigShakeReach;
        axes = BigShakeAxes;
    } else if (running(_cameraShackMiddleTime)) {
        scale = MiddleShakeReach;
    } else if (running(_cameraSmallShackTime)) {
        scale = SmallShakeReach;
    }
    if (scale > 0) {
        camera.SetLocalPosition(camera.LocalPosition() - _shakePos);
        _shakePos = InsideUnitSphere() * scale * axes;
        camera.SetLocalPosition(camera.LocalPosition() + _shakePos);
    } else if (_shakePos != engine::Vec3(0)) {
        // The shake is over: the camera goes back where it would be without it.
        camera.SetLocalPosition(camera.LocalPosition() - _shakePos);
        _shakePos = engine::Vec3(0);
    }
    for (int* counter : {&_cameraSmallShackTime, &_cameraShackMiddleTime, &_cameraBigShackTime}) {
        if (*counter >= 1) --*counter;
    }
}

void CameraController::FollowStep(engine::Transform& camera) {
    engine::Transform* target = _target.Get();
    if (target == nullptr) return;
    _postion = camera.Position();
    const engine::Vec3 goal = target->Position();
    _moveTo = {goal.x, _postion.y, goal.z - _distance};
    _postion = engine::Lerp(_postion, _moveTo, engine::Time::DeltaTime() * FollowRate);
    camera.SetPosition(_postion);
}

}  // namespace game
