#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class Transform;
}

namespace game {

/// Keeps its object at the main camera's position plus a fixed offset (a sky dome, weather, a light).
///
/// A scene component; the camera is found at start and held by handle, so a camera that goes leaves the
/// object where it was.
class FollowToCamera final : public engine::Component {
public:
    engine::Vec3 offsetVector{0};  ///< from the camera, world units

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Handle<engine::Transform> cameraPos;
};

}  // namespace game
