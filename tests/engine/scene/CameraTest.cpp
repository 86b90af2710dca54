/*
 * Checks a Camera's mapping between world and screen, and how the set of cameras is ordered and
 * searched. Cameras are components on objects made in the shared Runtime, so the fixture sets the
 * screen size first and shuts the Runtime down after each test to keep one test's cameras out of
 * the next.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"

using namespace engine;

namespace {
class Cameras : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(750, 1624); }
    void TearDown() override { Runtime::Get().Shutdown(); }
};
}  // namespace

TEST_F(Cameras, ProjectAndUnprojectThroughTheScreen) {
    GameObject& object = Runtime::Get().CreateObject("Camera");
    Camera& camera = object.AddComponent<Camera>();
    object.GetTransform().SetPosition({0, 20, -14});
    object.GetTransform().SetEulerAngles({55, 0, 0});  // the diorama's look, down at 55 degrees
    const Vec3 target(2, 0, 3);
    const Vec3 screen = camera.WorldToScreenPoint(target);
    EXPECT_GT(screen.z, 0) << "in front";
    EXPECT_GT(screen.x, 375) << "right of the centre is right on screen";
    const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
    // The ray meets y = 0 where Origin.y + t * Direction.y = 0. This camera looks down, so
    // Direction.y isn't zero.
    const float t = -ray.Origin.y / ray.Direction.y;  // hit the ground plane
    EXPECT_NEAR(glm::distance(ray.At(t), target), 0, 1e-3);
    // The z of the screen point carries the depth, which lets the way back work without a plane to
    // hit.
    EXPECT_NEAR(glm::distance(camera.ScreenToWorldPoint(screen), target), 0, 1e-3);
    const Vec3 centre = camera.WorldToViewportPoint(object.GetTransform().Position() +
                                                    object.GetTransform().Forward() * 10.0f);
    EXPECT_NEAR(centre.x, 0.5, 1e-4);
    EXPECT_NEAR(centre.y, 0.5, 1e-4);
    EXPECT_NEAR(centre.z, 10, 1e-3);
}

TEST_F(Cameras, OrderByDepthAndFindTheMainOne) {
    GameObject& ui = Runtime::Get().CreateObject("UiCamera");
    ui.AddComponent<Camera>().Depth = 10;
    GameObject& main = Runtime::Get().CreateObject("Main");
    main.SetTag("MainCamera");
    Camera& mainCamera = main.AddComponent<Camera>();
    // Clears bit 5 and leaves the other layers on.
    mainCamera.CullingMask = ~(1 << 5);
    auto all = Camera::AllCameras();
    ASSERT_EQ(all.size(), 2u);
    // The main camera was created second but comes first, as its depth is below 10.
    EXPECT_EQ(all[0], &mainCamera);
    EXPECT_EQ(Camera::Main(), &mainCamera);
    EXPECT_FALSE(mainCamera.DrawsLayer(5));
    EXPECT_TRUE(mainCamera.DrawsLayer(9));
    main.SetActive(false);
    // The UI camera is still active but lacks the tag, so it doesn't stand in.
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::AllCameras().size(), 1u);
}
