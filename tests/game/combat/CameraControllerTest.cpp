// The camera controller on the real runtime: the depth offset from the rig, the shake counters and what a
// shake does to the camera frame by frame, the follow with its smoothing, and the view test.

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "game/combat/camera/CameraController.h"
#include "game/combat/camera/FollowToCamera.h"
#include "tests/game/combat/CombatFixture.h"

using game::CameraController;
using game::CustomEventType;
using game::EventServices;

namespace {

/// A rig 20 units up pitched 60 degrees down, and a main camera standing at the same height and pitch.
class CameraTest : public combattest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        auto& runtime = engine::Runtime::Get();
        auto& rig = runtime.CreateObject("[Camera]");
        rig.GetTransform().SetPosition({0, Height, 0});
        rig.GetTransform().SetLocalEulerAngles({Pitch, 0, 0});
        Controller = &rig.AddComponent<CameraController>();
        auto& camera = runtime.CreateObject("Camera");
        camera.SetTag("MainCamera");
        camera.GetTransform().SetPosition(CameraStart);
        camera.GetTransform().SetLocalEulerAngles({Pitch, 0, 0});
        camera.AddComponent<engine::Camera>();
        Camera = &camera.GetTransform();
        Frame();  // the controller starts: it measures the offset and listens
    }

    static void Shake(int strength, int frames) {
        EventServices::Broadcast<int, int>(CustomEventType::CameraShack, strength, frames);
    }
    static void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, float within = 1e-4f) {
        EXPECT_NEAR(actual.x, expected.x, within);
        EXPECT_NEAR(actual.y, expected.y, within);
        EXPECT_NEAR(actual.z, expected.z, within);
    }

    static constexpr float Height = 20;
    static constexpr float Pitch = 60;
    const engine::Vec3 CameraStart{2, Height, -5};
    CameraController* Controller = nullptr;
    engine::Transform* Camera = nullptr;
};

}  // namespace

TEST_F(CameraTest, MeasuresTheDepthOffsetFromTheRig) {
    EXPECT_EQ(CameraController::Instance(), Controller);
    EXPECT_NEAR(Controller->Distance(), 2 * Height * std::sin(glm::radians((90 - Pitch) / 2)), 1e-4f);
    EXPECT_TRUE(Controller->IsHaveCamera());
    EXPECT_EQ(&Controller->Camera()->GetTransform(), Camera);
}

// Each strength keeps the longest shake asked for; -1 runs until cancelled and outlasts any count.
TEST_F(CameraTest, ShakeCountersKeepTheLongestAsked) {
    struct Step {
        char Call;  // s: shake, c: cancel
        int Strength, Frames, Expected;
    };
    const Step steps[] = {{'s', 1, 20, 20}, {'s', 1, 10, 20}, {'s', 1, 30, 30}, {'s', 1, -1, -1},
                          {'s', 1, 50, -1}, {'c', 1, 0, 0},   {'s', 5, 10, 0},  {'c', 7, 0, 0}};
    for (const Step& step : steps) {
        if (step.Call == 's')
            Shake(step.Strength, step.Frames);
        else
            EventServices::Broadcast<int>(CustomEventType::CancelCameraShack, step.Strength);
        EXPECT_EQ(Controller->RemainingFrames(1), step.Expected)
            << step.Call << step.Strength << " " << step.Frames;
    }
    EXPECT_EQ(Controller->RemainingFrames(0), 0);
    EXPECT_EQ(Controller->RemainingFrames(2), 0);
}

// A shake of n frames moves the camera in exactly n rendered frames; when it ends the camera is back where it
// stood.
TEST_F(CameraTest, AShakeMovesTheCameraForItsFramesAndThenLeavesIt) {
    Shake(0, 5);
    int moved = 0;
    for (int i = 0; i < 8; ++i) {
        Frame();
        const engine::Vec3 offset = Camera->LocalPosition() - CameraStart;
        if (glm::length(offset) > 0) {
            ++moved;
            EXPECT_LE(glm::length(offset), 1.0f / 7 + 1e-5f) << "a small shake stays within 1/7";
            ExpectNear(Controller->ShakeOffset(), offset);
        }
    }
    EXPECT_EQ(moved, 5);
    ExpectNear(Camera->LocalPosition(), CameraStart, 1e-5f);
    EXPECT_EQ(Controller->ShakeOffset(), engine::Vec3(0));
}

// A big and a small shake at once: only the big one shows (up and down, a little sideways, never along z),
// while both count down.
TEST_F(CameraTest, TheStrongestShakeShowsAndAllCountDown) {
    Shake(2, 4);
    Shake(0, 6);
    for (int frame = 1; frame <= 4; ++frame) {
        Frame();
        const engine::Vec3 offset = Controller->ShakeOffset();
        EXPECT_EQ(offset.z, 0);
        EXPECT_LE(std::abs(offset.x), 0.3f);
        EXPECT_LE(std::abs(offset.y), 3.0f);
        EXPECT_EQ(Controller->RemainingFrames(2), 4 - frame);
        EXPECT_EQ(Controller->RemainingFrames(0), 6 - frame);
    }
    Frame();
    EXPECT_NE(Controller->ShakeOffset().z, 0) << "the small one shows once the big one is over";
    EXPECT_LE(glm::length(Controller->ShakeOffset()), 1.0f / 7 + 1e-5f);
}

// The offset belongs to the camera it was added to: a new scene's camera starts from where it stands.
TEST_F(CameraTest, AShakeCarriesNothingToTheNextScenesCamera) {
    Shake(2, -1);
    Frame();
    ASSERT_GT(glm::length(Controller->ShakeOffset()), 0);
    engine::GameObject::Destroy(Camera->Owner());
    Frame();
    auto& next = engine::Runtime::Get().CreateObject("Next camera");
    next.SetTag("MainCamera");
    next.GetTransform().SetPosition({7, Height, 3});
    next.AddComponent<engine::Camera>();
    Frame();
    ExpectNear(next.GetTransform().LocalPosition() - Controller->ShakeOffset(), {7, Height, 3}, 1e-5f);
}

// SetTarget snaps the camera over the start at once, keeping its height; then each frame closes 3 × frame
// time of the gap to the target.
TEST_F(CameraTest, FollowsTheTargetSmoothly) {
    auto& hero = engine::Runtime::Get().CreateObject("Hero").GetTransform();
    hero.SetPosition({10, 0, 10});
    Controller->SetTarget(engine::Handle<engine::Transform>(hero), {4, 0, 6});
    const float d = Controller->Distance();
    ExpectNear(Camera->Position(), {4, Height, 6 - d});
    engine::Vec3 expected = Camera->Position();
    for (int i = 0; i < 3; ++i) {
        Frame();
        expected += (engine::Vec3(10, Height, 10 - d) - expected) * (3.0f / 30);
        ExpectNear(Camera->Position(), expected);
    }
    Controller->UpdatePos();
    ExpectNear(Camera->Position(), {10, Height, 10 - d});
    // A target that is gone leaves the camera where it is.
    engine::GameObject::Destroy(hero.Owner());
    Frame();
    const engine::Vec3 after = Camera->Position();
    Frame();
    ExpectNear(Camera->Position(), after, 0);
}

// At a time scale of 0 the follow stands still while shakes go on counting rendered frames.
TEST_F(CameraTest, AtTimeScaleZeroTheFollowStopsAndShakesRun) {
    auto& hero = engine::Runtime::Get().CreateObject("Hero").GetTransform();
    Controller->SetTarget(engine::Handle<engine::Transform>(hero), {0, 0, 0});
    hero.SetPosition({8, 0, 0});
    engine::Time::SetTimeScale(0);
    const engine::Vec3 stood = Camera->Position();
    Frames(3);
    ExpectNear(Camera->Position(), stood, 0);
    Shake(1, 2);
    Frame();
    EXPECT_GT(glm::length(Controller->ShakeOffset()), 0);
    EXPECT_EQ(Controller->RemainingFrames(1), 1);
    Frame();
    EXPECT_EQ(Controller->RemainingFrames(1), 0);
    Frame();
    ExpectNear(Camera->Position(), stood, 1e-5f);
}

TEST_F(CameraTest, TellsWhetherAPointIsInView) {
    const engine::Vec3 ahead = CameraStart + Camera->Forward() * 10.0f;
    const engine::Vec3 behind = CameraStart - Camera->Forward() * 10.0f;
    EXPECT_FALSE(Controller->IsPointInFrustum(ahead)) << "no planes are known before they are taken";
    Controller->GetFrustumPlanes();
    EXPECT_TRUE(Controller->IsPointInFrustum(ahead));
    EXPECT_FALSE(Controller->IsPointInFrustum(behind));
    EXPECT_FALSE(Controller->IsPointInFrustum(ahead + Camera->Right() * 1000.0f));
}

// Switched off, the controller hears no shakes; switched on again it does.
TEST_F(CameraTest, HearsShakesOnlyWhileEnabled) {
    Controller->SetEnabled(false);
    Shake(2, 5);
    EXPECT_EQ(Controller->RemainingFrames(2), 0);
    Controller->SetEnabled(true);
    Shake(2, 5);
    EXPECT_EQ(Controller->RemainingFrames(2), 5);
}

// FollowToCamera keeps its object at the camera plus its offset.
TEST_F(CameraTest, AFollowerKeepsItsOffsetFromTheCamera) {
    auto& follower = engine::Runtime::Get().CreateObject("Sky").AddComponent<game::FollowToCamera>();
    follower.offsetVector = {0, 5, 30};
    Frame();
    ExpectNear(follower.GetTransform().Position(), CameraStart + engine::Vec3(0, 5, 30));
}
