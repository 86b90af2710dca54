/*
 * Holds its object at the main camera's position plus offsetVector, using the handle Start took.
 */
#include "game/combat/camera/FollowToCamera.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"

namespace game {

void FollowToCamera::Fields(engine::FieldVisitor& visitor) {
    visitor.Visit("offsetVector", offsetVector);
}

void FollowToCamera::Start() {
    if (engine::Camera* camera = engine::Camera::Main())
        cameraPos = engine::Handle<engine::Transform>(camera->GetTransform());
}

// Runs after the frame's updates, so camera movement made in those is already included.
void FollowToCamera::LateUpdate() {
    if (engine::Transform* camera = cameraPos.Get())
        GetTransform().SetPosition(camera->Position() + offsetVector);
}

}  // namespace game
