// The camera rig of the real first scene: its controller survives into home and into the battle, measures
// its depth offset from the rig's height and pitch, and moves whichever main camera the scene has.

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "game/combat/camera/CameraController.h"
#include "game/start/GameController.h"
#include "game/start/SceneServices.h"
#include "tests/game/start/StartFixture.h"

namespace {

using starttest::StartFixture;

TEST_F(StartFixture, TheCameraRigSurvivesEveryScene) {
    Start();
    ASSERT_TRUE(RunUntil(Home)) << Problems;
    auto* controller = game::CameraController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(&controller->Owner().GetScene(), &engine::Runtime::Get().PersistentScene());
    const engine::Transform& rig = controller->GetTransform();
    const float expected = 2 * rig.Position().y * std::sin(glm::radians((90 - rig.LocalEulerAngles().x) / 2));
    EXPECT_GT(expected, 0);
    EXPECT_NEAR(controller->Distance(), expected, 1e-4f);
    EXPECT_EQ(controller->Camera(), engine::Camera::Main()) << "home's own camera";

    game::GameController::Instance()->IdleIntoBattleScene(10000);
    ASSERT_TRUE(RunUntil([] { return !game::GameController::Instance()->IsSwitching(); })) << Problems;
    EXPECT_EQ(game::SceneServices::Instance().CurScene(), game::SceneEnum::Scene_2);
    EXPECT_EQ(game::CameraController::Instance(), controller);
    EXPECT_EQ(controller->Camera(), engine::Camera::Main()) << "found again in the new scene";
}

}  // namespace
