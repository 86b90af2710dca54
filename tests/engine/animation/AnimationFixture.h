/*
 * Builds an animated model on the real runtime and steps it in fixed frames, so tests can compare
 * bone positions and heard events with hand-worked numbers. A test adds its clips first, then
 * makes the model from controller JSON whose clip keys are looked up among them, then runs time
 * forward. Teardown shuts the runtime down, so no object outlives its test.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimationEventRelay.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace animation_test {

using Json = nlohmann::ordered_json;
constexpr double Frame = 1.0 / 30.0;

/// A relay that writes down every event it hears, bound or not.
class Recorder final : public engine::AnimationEventRelay {
public:
    std::vector<std::string> Heard;
    // The name is stored before the base class handles the event, so it stays listed even if a
    // bound handler throws.
    void OnAnimationEvent(const engine::AnimationEvent& event) override {
        Heard.push_back(event.Name);
        AnimationEventRelay::OnAnimationEvent(event);
    }
};

/// A model with a two-bone rig ("Hip", "Hip/Arm") under an animator, on the real runtime.
class AnimationTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Runtime::Get().Shutdown(); }

    /// Clips by key, made from JSON.
    void AddClip(const std::string& key, const Json& json) {
        _clips[key] = std::make_shared<engine::AnimationClip>(engine::AnimationClip::FromJson(json));
    }

    /// A constant pose of one bone for `length` seconds.
    static Json Hold(const std::string& bone, engine::Vec3 at, float length = 1, bool loop = true) {
        // The track has a single key at time 0, written as time, x, y, z.
        return Json{{"name", bone},
                    {"length", length},
                    {"loop", loop},
                    {"tracks", Json::array({{{"bone", bone}, {"position", {{0, at.x, at.y, at.z}}}}})}};
    }

    engine::Animator& MakeModel(const Json& controller) {
        engine::GameObject& model = engine::Runtime::Get().CreateObject("Model");
        engine::Skeleton rig;
        // Parents are indices into the names, -1 marking a root. Tests count on the hip resting at
        // y 1.
        rig.BoneNames = {"Hip", "Arm"};
        rig.Parents = {-1, 0};
        rig.RestPoses = {{engine::Vec3(0, 1, 0)}, {engine::Vec3(0, 0, 1)}};
        rig.Build(model.GetTransform());
        auto& animator = model.AddComponent<engine::Animator>();
        animator.SetSkeleton(std::make_shared<engine::Skeleton>(rig));
        animator.SetController(
            engine::AnimatorController::FromJson(controller, [this](const std::string& key) {
                auto found = _clips.find(key);
                return found == _clips.end() ? nullptr : found->second;
            }));
        // Sits on the animator's own object, where the clip events arrive.
        recorder = engine::Handle<Recorder>(model.AddComponent<Recorder>());
        return animator;
    }

    static engine::Transform& Bone(engine::Animator& animator, const char* name) {
        return *animator.GetTransform().FindDeep(name);
    }

    static void Run(double seconds) {
        // Rounds to the nearest whole frame, so 0.1 s is 3 frames even if the division lands just
        // under 3.
        const int frames = static_cast<int>(seconds / Frame + 0.5);
        for (int i = 0; i < frames; ++i)
            engine::Runtime::Get().Frame(Frame);
    }

    // Assigned by MakeModel alone; tests that build their own model must not use it.
    engine::Handle<Recorder> recorder;

private:
    std::map<std::string, std::shared_ptr<const engine::AnimationClip>> _clips;
};

}  // namespace animation_test
