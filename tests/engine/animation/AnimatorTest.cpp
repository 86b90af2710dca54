/*
 * Runs animators through whole frames and checks which state is current, where the bones stand and
 * which events were heard. Most tests write a small controller as JSON, step time with the fixture
 * and compare against numbers that follow from clip lengths, fades and weights. Two tests work
 * below the animator, on clip sampling and skin matrices. The last two create the animator from
 * prefab JSON, with its controller or skeleton supplied by a source function set beforehand.
 */
#include <cmath>

#include "AnimationFixture.h"
#include "engine/animation/Skinning.h"
#include "engine/assets/MeshData.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"

#include <stdexcept>

using namespace engine;
using namespace animation_test;

namespace {

/// One state playing a looping one-second clip with an event half way, and a one-shot clip.
Json SwingController() {
    // The layer names no default state, so the first one, Swing, is where it starts. Only the
    // trigger leads out of it, and Once has no way back.
    return Json::parse(R"({
        "name": "Swing",
        "parameters": [{"name": "Once", "type": "trigger"}],
        "layers": [{"name": "Base", "states": [
            {"name": "Swing", "clip": "swing", "loop": true,
             "transitions": [{"to": "Once", "conditions": [{"parameter": "Once"}]}]},
            {"name": "Once", "clip": "once", "loop": false}]}]})");
}

// Both events sit at 0.5 s, so one crossing yields two names in the recorder, but only AttackEvent
// has a handler in the test. The loop flag is what differs between the two uses.
Json SwingClip(const char* name, bool loop) {
    Json clip = Json::parse(R"({"length": 1, "events": [
        {"time": 0.5, "name": "AttackEvent", "int": 3},
        {"time": 0.5, "name": "NobodyListens"}]})");
    clip["name"] = name;
    clip["loop"] = loop;
    return clip;
}

}  // namespace

TEST_F(AnimationTest, AClipEventFiresOncePerCrossing) {
    AddClip("swing", SwingClip("swing", true));
    AddClip("once", SwingClip("once", false));
    Animator& animator = MakeModel(SwingController());
    std::vector<int> hits;
    recorder->BindInt("AttackEvent", [&hits](int index) { hits.push_back(index); });

    // Twelve frames reach 0.4 s, short of the event at 0.5. The next six reach 0.6 and cross it,
    // and the second after that ends at 1.6, past the crossing at 1.5.
    Run(0.4);
    EXPECT_TRUE(hits.empty());
    Run(0.2);
    EXPECT_EQ(hits, std::vector<int>{3}) << "the unbound event beside it is ignored";
    Run(1.0);
    EXPECT_EQ(hits.size(), 2u) << "the loop crosses the event again";

    animator.SetSpeed(0);
    // Time that still crept forward at speed 0 would show here even if it crossed no event.
    const float frozen = animator.GetCurrentStateInfo(0).NormalizedTime;
    Run(3.0);
    EXPECT_EQ(hits.size(), 2u) << "speed 0 fires nothing";
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo(0).NormalizedTime, frozen);

    // One long frame (clamped to 1/3 s) at ten times the speed covers 3.33 s of the clip: three crossings.
    animator.SetSpeed(10);
    // The clip goes from 1.6 s to about 4.93 s in a single step, passing 2.5, 3.5 and 4.5. Two
    // hits become five, so a step longer than the clip must count each loop it covers.
    Runtime::Get().Frame(1.0);
    EXPECT_EQ(hits.size(), 5u);
    // Five crossings of two events; the recorder also lists the unbound one.
    EXPECT_EQ(recorder->Heard.size(), 10u) << "each crossing of each event once";

    animator.SetSpeed(1);
    // Swing stands near 4.93 s, well before its next event at 5.5, so the one further hit can only
    // come from the Once clip.
    animator.SetTrigger("Once");
    Run(5.0);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Once"));
    EXPECT_EQ(hits.size(), 6u) << "a clip that does not loop fires once, however long it is held";
}

// Follows a trigger through being taken, left waiting and taken later, then a bool that stays set
// on an any-state transition. The attack clip lasts half a second and does not loop, and its state
// leaves at exit time 1, which is the end of the clip.
TEST_F(AnimationTest, ATriggerCausesOneTransitionAndIsConsumed) {
    AddClip("idle", Hold("Arm", {0, 0, 1}));
    AddClip("attack", Hold("Arm", {0, 2, 0}, 0.5f, false));
    Animator& animator = MakeModel(Json::parse(R"({
        "parameters": [{"name": "Attack", "type": "trigger"}, {"name": "IsDie", "type": "bool"}],
        "layers": [{"name": "Base", "default": "Idle", "states": [
            {"name": "Idle", "clip": "idle", "tag": "Idle",
             "transitions": [{"to": "Attack", "conditions": [{"parameter": "Attack"}]}]},
            {"name": "Attack", "clip": "attack", "tags": ["IsAttack", "IsFastAttack"],
             "transitions": [{"to": "Idle", "exitTime": 1}]},
            {"name": "Die", "tag": "Die"}],
          "anyState": [{"to": "Die", "conditions": [{"parameter": "IsDie", "mode": "true"}]}]}]})"));
    Run(Frame);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsTag("Idle"));

    animator.SetTrigger("Attack");
    Run(Frame);
    AnimatorStateInfo info = animator.GetCurrentStateInfo(0);
    EXPECT_TRUE(info.IsName("Attack"));
    EXPECT_TRUE(info.IsTag("IsAttack") && info.IsTag("IsFastAttack") && !info.IsTag("Idle"));
    EXPECT_TRUE(animator.CurrentStateHasTag(0, "IsFastAttack") && !animator.CurrentStateHasTag(0, "Idle"));
    EXPECT_FALSE(animator.CurrentStateHasTag(1, "IsAttack")) << "no such layer";
    // With several tags, the single Tag field holds the first of the list.
    EXPECT_EQ(info.Tag, "IsAttack");
    EXPECT_FALSE(animator.IsTriggerSet("Attack")) << "taking the transition clears its trigger";
    // The transition has no fade, so the arm already shows the attack pose in the frame that took
    // the trigger.
    EXPECT_FLOAT_EQ(Bone(animator, "Arm").LocalPosition().y, 2);

    animator.SetTrigger("Attack");  // nothing leaves Attack on it, so it waits
    // Fifteen frames bring the half-second clip to its end. The state is then Idle and not yet
    // Attack again, so returning and taking the waiting trigger need separate steps.
    Run(0.5);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Idle")) << "the exit time brings it back";
    Run(Frame);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Attack")) << "the waiting trigger is taken in Idle";
    EXPECT_FALSE(animator.IsTriggerSet("Attack"));

    animator.SetBool("IsDie", true);
    Run(Frame);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Die"));
    // Die has no clip, yet its time runs as if it were one second long, so half a second gives
    // 0.5. Entering Die again on each frame would keep it near 0.
    Run(0.5);
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).NormalizedTime, 0.5f, 1e-4)
        << "a bool that stays set does not restart the state it led to";

    // IsDie is still true and would lead back to Die, so the checks follow with no frame in
    // between.
    animator.Play("Idle", 0, 0.25f);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo(0).NormalizedTime, 0.25f);
    animator.Play("Idle");
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo(0).NormalizedTime, 0.25f)
        << "playing the current state goes on";
}

// Fades once through a transition and once through a direct call. The two clips hold the arm at x
// 0 and x 10, so the arm's x reads as ten times the weight of Move.
TEST_F(AnimationTest, ACrossFadeBlendsAndTheDestinationIsCurrent) {
    AddClip("idle", Hold("Arm", {0, 0, 0}));
    AddClip("move", Hold("Arm", {10, 0, 0}));
    Animator& animator = MakeModel(Json::parse(R"({
        "parameters": [{"name": "IsMove", "type": "bool"}],
        "layers": [{"states": [
            {"name": "Idle", "clip": "idle", "tag": "Idle",
             "transitions": [{"to": "Move", "conditions": [{"parameter": "IsMove"}], "fade": 0.5}]},
            {"name": "Move", "clip": "move", "tag": "Move"}]}]})"));
    Run(Frame);
    animator.SetBool("IsMove", true);
    Run(Frame);  // the fade starts at the end of this step
    EXPECT_TRUE(animator.IsInTransition(0));
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Move")) << "the state faded to is current at once";
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsTag("Move"));
    EXPECT_TRUE(animator.GetPreviousStateInfo(0).IsName("Idle"));
    EXPECT_NEAR(Bone(animator, "Arm").LocalPosition().x, 0, 1e-4);

    // Six frames are 0.2 s of the 0.5 s fade, hence 0.4 of the way from 0 to 10.
    Run(0.2);
    EXPECT_NEAR(Bone(animator, "Arm").LocalPosition().x, 4, 1e-3) << "four tenths into the fade";
    // The fade has now had 0.6 s, more than its length, so Move stands alone and no previous state
    // is reported.
    Run(0.4);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_TRUE(animator.GetPreviousStateInfo(0).Name.empty());
    EXPECT_FLOAT_EQ(Bone(animator, "Arm").LocalPosition().x, 10);

    // Clearing the bool first keeps Idle's own transition from leading straight back to Move.
    animator.SetBool("IsMove", false);
    animator.CrossFade("Idle", 0.2f);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Idle"));
    // Called between frames, the fade gets the full 0.1 s of its 0.2 s, which puts the arm half
    // way back from 10 to 0.
    Run(0.1);
    EXPECT_NEAR(Bone(animator, "Arm").LocalPosition().x, 5, 1e-3);
    EXPECT_FLOAT_EQ(Bone(animator, "Hip").LocalPosition().y, 1) << "a bone no clip moves keeps its rest pose";
}

// The base layer moves both bones and the upper layer only the arm, so the arm shows the blend
// while the hip shows what a layer without a track for it must leave untouched.
TEST_F(AnimationTest, LayerWeightsBlendOverTheLayersBelow) {
    AddClip("stand", Json::parse(R"({"name": "stand", "length": 1, "loop": true, "tracks": [
        {"bone": "Hip", "position": [[0, 0, 3, 0]]}, {"bone": "Arm", "position": [[0, 0, 0, 0]]}]})"));
    Json wave = Hold("Arm", {20, 0, 0});
    wave["events"] = Json::parse(R"([{"time": 0, "name": "Wave"}])");
    AddClip("wave", wave);
    Animator& animator = MakeModel(Json::parse(R"({"layers": [
        {"name": "Base", "states": [{"name": "Stand", "clip": "stand"}]},
        {"name": "Upper", "weight": 0, "states": [{"name": "Wave", "clip": "wave"}]}]})"));
    Run(0.5);
    EXPECT_FLOAT_EQ(Bone(animator, "Arm").LocalPosition().x, 0);
    EXPECT_TRUE(recorder->Heard.empty()) << "a layer of weight 0 sends no events";

    animator.SetLayerWeight(animator.LayerIndex("Upper"), 0.5f);
    Run(Frame);
    // Half way from the base layer's 0 to the upper layer's 20.
    EXPECT_FLOAT_EQ(Bone(animator, "Arm").LocalPosition().x, 10);
    // The value is 3 from the Stand clip, not the rest pose's 1: the layer below shows through.
    EXPECT_FLOAT_EQ(Bone(animator, "Hip").LocalPosition().y, 3) << "the upper layer leaves the hip alone";
    animator.SetLayerWeight(1, 7);
    EXPECT_FLOAT_EQ(animator.LayerWeight(1), 1) << "weights are clamped";
    // The upper layer has carried weight for about 0.63 s, less than one loop of its clip, so a
    // single Wave is expected.
    Run(0.6);
    EXPECT_FLOAT_EQ(Bone(animator, "Arm").LocalPosition().x, 20);
    EXPECT_EQ(recorder->Heard, std::vector<std::string>{"Wave"});
}

// Samples a clip directly, with no animator. Keys are written as time and three numbers, rotations
// in degrees. The arm's keys blend, while the hip's stepped keys hold their value until the next
// key's time.
TEST_F(AnimationTest, KeysInterpolateLinearlyOrStep) {
    const AnimationClip clip = AnimationClip::FromJson(Json::parse(R"({"length": 2, "tracks": [
        {"bone": "Arm", "position": [[0, 0, 0, 0], [2, 4, 0, 0]], "rotation": [[0, 0, 0, 0], [2, 0, 90, 0]]},
        {"bone": "Hip", "interpolation": "stepped", "position": [[0, 0, 0, 0], [1, 0, 5, 0]]},
        {"bone": "Tail", "position": [[0, 9, 9, 9]]}]})"));
    const std::vector<std::string> bones = {"Hip", "Arm"};
    // Gives one entry per track, in track order: the index of its bone in the list, or -1.
    // Sampling then skips Tail, for which the two poses below have no place.
    const std::vector<int> binding = clip.Bind(bones);
    EXPECT_EQ(binding, (std::vector<int>{1, 0, -1})) << "a bone the rig lacks is left out";
    struct Case {
        float Time;
        float ArmX, ArmYaw, HipY;
    };
    // At 0.5 s the arm is a quarter of the way along its 2 s: x 1 of 4, yaw 22.5 of 90. At 1 s the
    // hip jumps to 5. At 3 s, past the end, the last keys hold and time does not wrap.
    for (const Case& c : {Case{0.5f, 1, 22.5f, 0}, Case{1, 2, 45, 5}, Case{3, 4, 90, 5}}) {
        std::vector<BonePose> poses(2);
        clip.Sample(c.Time, binding, poses);
        EXPECT_NEAR(poses[1].Position.x, c.ArmX, 1e-4) << c.Time;
        EXPECT_NEAR(ToEuler(poses[1].Rotation).y, c.ArmYaw, 1e-2) << c.Time;
        EXPECT_FLOAT_EQ(poses[0].Position.y, c.HipY) << c.Time;
    }
}

// A skin matrix takes a bind-pose vertex to where its bone now carries it, measured in the mesh's
// space. The model stands at x 100 so that a result left in world space would be far off.
TEST_F(AnimationTest, SkinMatricesFollowTheBonesInMeshSpace) {
    GameObject& model = Runtime::Get().CreateObject("Model");
    model.GetTransform().SetPosition({100, 0, 0});
    Skeleton rig;
    rig.BoneNames = {"Hip", "Arm"};
    rig.Parents = {-1, 0};
    rig.RestPoses = {{Vec3(0, 1, 0)}, {Vec3(1, 0, 0)}};
    rig.Build(model.GetTransform());
    MeshData mesh;
    mesh.BoneNames = {"Arm", "Wing"};
    // Hip and arm offsets add up to (1, 1, 0), the very place the first matrix inverts, so bone
    // and inverse cancel at rest. The quaternion is written w first and is the identity.
    mesh.InverseBindPoses = {glm::inverse(Compose({1, 1, 0}, Quat(1, 0, 0, 0), Vec3(1))), Mat4(1)};

    std::vector<Mat4> matrices;
    ComputeSkinMatrices(model.GetTransform(), model.GetTransform(), mesh, matrices);
    ASSERT_EQ(matrices.size(), 2u);
    const Vec4 vertex(1, 1, 0, 1);  // a bind-pose vertex at the arm
    EXPECT_NEAR(glm::length(Vec3(matrices[0] * vertex) - Vec3(vertex)), 0, 1e-5) << "at rest nothing moves";
    EXPECT_EQ(matrices[1], Mat4(1)) << "a bone the rig lacks stays at its bind pose";

    // The arm now stands at hip (0, 1, 0) plus (1, 2, 0), that is (1, 3, 0), so the vertex bound
    // at (1, 1, 0) rises by 2.
    model.GetTransform().FindDeep("Arm")->SetLocalPosition({1, 2, 0});
    SkinBinding binding;
    // Names are matched to bones in Bind, and Fill then reads the current pose. Wing is the one
    // name without a bone.
    binding.Bind(model.GetTransform(), mesh.BoneNames);
    EXPECT_EQ(binding.MissingCount(), 1u);
    binding.Fill(model.GetTransform(), mesh.InverseBindPoses, matrices);
    const Vec3 moved(matrices[0] * vertex);
    EXPECT_NEAR(moved.x, 1, 1e-4);
    EXPECT_NEAR(moved.y, 3, 1e-4);
}

// Creates the animator from content, as a prefab names it, and puts three relays on its object:
// one whose handler throws, one that only records and one disabled.
TEST_F(AnimationTest, AContentAnimatorFindsItsAssetAndSurvivesAThrowingHandler) {
    // Lets the prefab's JSON name the Animator class.
    RegisterAnimationComponents();
    const Json clip = Json::parse(R"({"name": "pulse", "length": 0.2, "loop": true,
                                      "events": [{"time": 0.1, "name": "Boom"}]})");
    Animator::SetControllerSource(
        [&clip](const std::string& key) -> std::shared_ptr<const AnimatorController> {
            if (key != "pulse") return nullptr;
            return AnimatorController::FromJson(
                Json::parse(R"({"layers": [{"states": [{"name": "Pulse", "clip": "p"}]}]})"),
                [&clip](const std::string&) {
                    // The clip's key is ignored, so "p" gets the pulse clip.
                    return std::make_shared<const AnimationClip>(AnimationClip::FromJson(clip));
                });
        });
    std::vector<std::string> errors;
    Log::SetListener([&errors](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    GameObject& model = Prefab::Instantiate(
        Json::parse(R"({"name": "Model", "components": [{"class": "Animator", "Controller": "pulse"}]})"),
        Runtime::Get().ActiveScene());
    auto& first = model.AddComponent<Recorder>();
    auto& second = model.AddComponent<Recorder>();
    // Added ahead of the recording relay, so the exception comes before the other's turn.
    first.BindVoid("Boom", [] { throw std::runtime_error("broken handler"); });
    auto& muted = model.AddComponent<Recorder>();
    muted.SetEnabled(false);

    Run(0.5);  // crosses 0.1 and 0.3
    ASSERT_NE(model.GetComponent<Animator>(), nullptr);
    EXPECT_TRUE(model.GetComponent<Animator>()->GetCurrentStateInfo(0).IsName("Pulse"));
    EXPECT_EQ(second.Heard.size(), 2u) << "the receiver after a throwing one still hears every event";
    // One logged error for each throw, matching the two events the second relay heard.
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_TRUE(muted.Heard.empty()) << "a disabled relay hears nothing";
    // The listener refers to a local vector and must not stay set after it is gone.
    Log::SetListener({});
}

// Creates an animator whose prefab holds only part of its skeleton and checks that the bones are
// completed and arranged as the rig says. No frame is run: the hierarchy is expected to be ready
// when Instantiate returns.
TEST_F(AnimationTest, AContentRigMakesTheBonesAPrefabLacks) {
    RegisterAnimationComponents();
    auto rig = std::make_shared<Skeleton>();
    rig->BoneNames = {"Hip", "Arm", "Hand"};
    rig->Parents = {-1, 0, 1};
    rig->RestPoses = {{Vec3(0, 1, 0)}, {Vec3(1, 0, 0)}, {Vec3(0, -1, 0)}};
    // Set before the prefab is made, because the animator gets its skeleton by asking for this
    // key.
    Animator::SetSkeletonSource([rig](const std::string& key) -> std::shared_ptr<const Skeleton> {
        return key == "Rigs/Biped.skeleton" ? rig : nullptr;
    });
    // The prefab spells out one bone, out of place, to hang a muzzle on; the rest come from the rig.
    GameObject& model = Prefab::Instantiate(Json::parse(R"({"name": "Model",
        "components": [{"class": "Animator", "Skeleton": "Rigs/Biped.skeleton"}],
        "children": [{"name": "Arm", "position": [5, 0, 0], "children": [{"name": "Muzzle"}]}]})"),
                                            Runtime::Get().ActiveScene());
    // Neither bone is in the prefab, so finding them shows they were made. The pointers are
    // checked before use, since a null one would end the whole test program.
    Transform* hip = model.GetTransform().FindDeep("Hip");
    Transform* hand = model.GetTransform().FindDeep("Hand");
    ASSERT_NE(hip, nullptr);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hip->LocalPosition(), Vec3(0, 1, 0));
    Transform* arm = model.GetTransform().FindDeep("Arm");
    EXPECT_EQ(arm->Parent(), hip) << "a bone the prefab made moves under its parent bone";
    // The prefab's x of 5 gives way to the rig's 1.
    EXPECT_EQ(arm->LocalPosition(), Vec3(1, 0, 0)) << "in its rest pose";
    EXPECT_EQ(hand->Parent(), arm) << "a made bone goes under its parent bone";
    EXPECT_NE(arm->FindDeep("Muzzle"), nullptr) << "what hangs on a bone goes with it";

    GameObject& lost = Prefab::Instantiate(
        Json::parse(R"({"name": "Lost", "components": [{"class": "Animator", "Skeleton": "Rigs/None"}]})"),
        Runtime::Get().ActiveScene());
    EXPECT_EQ(lost.GetTransform().ChildCount(), 0u) << "an unknown rig makes nothing";
    // The source is set on the class, not on one animator, so it is emptied for the tests that
    // follow.
    Animator::SetSkeletonSource({});
}
