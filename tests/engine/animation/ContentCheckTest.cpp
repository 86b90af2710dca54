/*
 * Checks the validators for animator, clip and skeleton JSON against a small catalog of events.
 * One valid animator and one valid clip must pass without issues and load. The rejection tests
 * then spoil a fresh copy in one place at a time and compare the path of the first issue reported
 * with the place that was spoiled. Paths are built from keys and indices, so the order of entries
 * in the valid samples matters.
 */
#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/Skeleton.h"

using namespace engine;
using Json = nlohmann::ordered_json;

namespace {

// Events by relay, with the argument form each one takes. HeroEvent belongs to the other relay
// alone, so it can stand for an event that is known but wrong for this animator.
const AnimationEventCatalog Catalog = {
    {"MonsterAnimatorEvent",
     {{"AttackEvent", EventArgument::Int},
      {"DieEvent", EventArgument::None},
      {"CameraShack", EventArgument::Text},
      {"AniSubHealthy", EventArgument::Float}}},
    {"HeroAnimatorEvent", {{"HeroEvent", EventArgument::None}}},
};

// Everything lies within the 0.8 s length, and each event carries the one argument form its
// catalog entry asks for. The spoiling cases reach events and keys by index.
Json AttackClip() {
    return Json::parse(R"({"name": "attack", "length": 0.8, "tracks": [
        {"bone": "Arm", "rotation": [[0, 0, 0, 0], [0.4, 0, 90, 0]]}],
        "events": [{"time": 0.4, "name": "AttackEvent", "int": 0},
                   {"time": 0.5, "name": "CameraShack", "text": "1:2"}]})");
}

// Cases address this by position: parameters are 0 IsMove, 1 IsAttack_0, 2 MoveSpeed and 3
// WinIndex, and states are 0 Idle and 1 Attack. Reordering or inserting entries shifts the
// expected paths.
Json GoodAnimator() {
    return Json::parse(R"({
        "name": "Slime", "relay": "MonsterAnimatorEvent",
        "parameters": [{"name": "IsMove", "type": "bool", "default": false},
                       {"name": "IsAttack_0", "type": "trigger"},
                       {"name": "MoveSpeed", "type": "float", "default": 1},
                       {"name": "WinIndex", "type": "int", "default": -1}],
        "layers": [{"name": "Base", "default": "Idle", "states": [
            {"name": "Idle", "tag": "Idle",
             "transitions": [{"to": "Attack", "conditions": [{"parameter": "IsAttack_0"}], "fade": 0.1},
                             {"to": "Idle", "conditions": [{"parameter": "WinIndex", "mode": "equals", "value": 1}]}]},
            {"name": "Attack", "clip": "slime/attack", "tags": ["IsAttack"], "speedParameter": "MoveSpeed",
             "transitions": [{"to": "Idle", "exitTime": 0.9, "fade": 0.1}]}],
          "anyState": [{"to": "Idle", "conditions": [{"parameter": "IsMove", "mode": "false"}],
                        "canTransitionToSelf": false}]}]})");
}

// Offers the clip under the single key the Attack state uses; a null answer stands for a clip that
// does not exist.
std::vector<ContentIssue> Check(const Json& animator, const Json& clip) {
    return CheckAnimatorController(
        animator,
        [&clip](const std::string& key) -> const Json* { return key == "slime/attack" ? &clip : nullptr; },
        Catalog);
}

// Comparing this text with an empty one makes a failed test print each issue, which a bare count
// would not.
std::string Describe(const std::vector<ContentIssue>& issues) {
    std::string text;
    for (const ContentIssue& issue : issues)
        text += issue.Key + ": " + issue.Message + "\n";
    return text;
}

}  // namespace

TEST(AnimationContent, GoodContentPassesAndLoads) {
    EXPECT_EQ(Describe(Check(GoodAnimator(), AttackClip())), "");
    EXPECT_EQ(Describe(CheckClip(AttackClip(), Catalog)), "");
    const Json clip = AttackClip();
    // Answers the same clip whatever key is asked for; Attack is the only state that names one.
    auto controller = AnimatorController::FromJson(GoodAnimator(), [&clip](const std::string&) {
        return std::make_shared<const AnimationClip>(AnimationClip::FromJson(clip));
    });
    ASSERT_EQ(controller->Layers.size(), 1u);
    // States keep the order of the JSON, so index 1 is Attack.
    const AnimatorState& attack = controller->Layers[0].States[1];
    EXPECT_EQ(controller->Relay, "MonsterAnimatorEvent");
    EXPECT_EQ(attack.Clip->Events.size(), 2u);
    // The parameter's name has been resolved to its index at loading.
    EXPECT_EQ(attack.SpeedParameter, controller->ParameterIndex("MoveSpeed"));
    EXPECT_EQ(controller->Parameters[3].Default, -1);
    EXPECT_TRUE(attack.Transitions[0].HasExitTime);
}

// Faults in names, types and links must each be reported at the key that holds them. Removing
// Attack's exit time leaves its transition with no condition either, so it would be taken on every
// frame, and the transition itself is named.
TEST(AnimationContent, BadAnimatorsAreRejectedNamingTheKey) {
    struct Case {
        const char* What;
        std::function<void(Json& animator, Json& clip)> Spoil;
        std::string Key;
    };
    // Event faults are made in the clip but expected at the state's clip key, because the path is
    // one in the animator's JSON.
    const Case cases[] = {
        {"unknown key", [](Json& a, Json&) { a["layers"][0]["state"] = 1; }, "layers[0].state"},
        {"unknown relay", [](Json& a, Json&) { a["relay"] = "NoSuchRelay"; }, "relay"},
        {"unknown parameter",
         [](Json& a, Json&) {
             a["layers"][0]["states"][0]["transitions"][0]["conditions"][0]["parameter"] = "Atack";
         },
         "layers[0].states[0].transitions[0].conditions[0].parameter"},
        {"unknown state",
         [](Json& a, Json&) { a["layers"][0]["states"][1]["transitions"][0]["to"] = "Walk"; },
         "layers[0].states[1].transitions[0].to"},
        {"unknown default", [](Json& a, Json&) { a["layers"][0]["default"] = "Sleep"; }, "layers[0].default"},
        {"unknown clip", [](Json& a, Json&) { a["layers"][0]["states"][1]["clip"] = "slime/atack"; },
         "layers[0].states[1].clip"},
        {"event the relay lacks", [](Json&, Json& c) { c["events"][0]["name"] = "HeroEvent"; },
         "layers[0].states[1].clip"},
        {"event argument of the wrong form",
         [](Json&, Json& c) { c["events"][1].erase("text"), c["events"][1]["int"] = 1; },
         "layers[0].states[1].clip"},
        {"wrong parameter type", [](Json& a, Json&) { a["parameters"][0]["type"] = "string"; },
         "parameters[0].type"},
        {"default of the wrong type", [](Json& a, Json&) { a["parameters"][3]["default"] = 1.5; },
         "parameters[3].default"},
        {"duplicate parameter", [](Json& a, Json&) { a["parameters"][1]["name"] = "IsMove"; },
         "parameters[1].name"},
        {"comparison on a bool",
         [](Json& a, Json&) { a["layers"][0]["anyState"][0]["conditions"][0]["mode"] = "greater"; },
         "layers[0].anyState[0].conditions[0].mode"},
        {"a number test without a value",
         [](Json& a, Json&) {
             // This is the equals test on the int WinIndex, which has nothing to compare with once
             // the value is gone.
             a["layers"][0]["states"][0]["transitions"][1]["conditions"][0].erase("value");
         },
         "layers[0].states[0].transitions[1].conditions[0].value"},
        {"transition taken every frame",
         [](Json& a, Json&) { a["layers"][0]["states"][1]["transitions"][0].erase("exitTime"); },
         "layers[0].states[1].transitions[0]"},
        {"speed from a bool",
         [](Json& a, Json&) { a["layers"][0]["states"][1]["speedParameter"] = "IsMove"; },
         "layers[0].states[1].speedParameter"},
        {"self flag on a state's own transition",
         [](Json& a, Json&) { a["layers"][0]["states"][1]["transitions"][0]["canTransitionToSelf"] = true; },
         "layers[0].states[1].transitions[0].canTransitionToSelf"},
        {"duplicate state", [](Json& a, Json&) { a["layers"][0]["states"][1]["name"] = "Idle"; },
         "layers[0].states[1].name"},
        {"no layers", [](Json& a, Json&) { a["layers"] = Json::array(); }, "layers"},
    };
    for (const Case& c : cases) {
        // Fresh copies keep one case's damage out of the next.
        Json animator = GoodAnimator();
        Json clip = AttackClip();
        c.Spoil(animator, clip);
        const auto issues = Check(animator, clip);
        ASSERT_FALSE(issues.empty()) << c.What;
        // Only the first issue is compared, as one change can cause several. Renaming Attack to
        // Idle also leaves Idle's transition without a target, yet the duplicate name must come
        // first.
        EXPECT_EQ(issues[0].Key, c.Key) << c.What << ": " << issues[0].Message;
    }
}

// Clips are checked here without an animator, so no single relay is given and an event is matched
// against the whole catalog. AttackEvent with a text fails because no relay in it takes that form.
// Times are held against the length of 0.8: an event at 2 and a key at 0.9 both lie beyond it.
TEST(AnimationContent, BadClipsAndSkeletonsAreRejectedNamingTheKey) {
    struct Case {
        const char* What;
        std::function<void(Json&)> Spoil;
        std::string Key;
    };
    const Case cases[] = {
        {"unknown event", [](Json& c) { c["events"][0]["name"] = "AttackEvnt"; }, "events[0].name"},
        {"float where an int is due", [](Json& c) { c["events"][0]["int"] = 0.5; }, "events[0].int"},
        {"argument form no relay takes",
         [](Json& c) { c["events"][0].erase("int"), c["events"][0]["text"] = "0"; }, "events[0].name"},
        {"two arguments", [](Json& c) { c["events"][1]["float"] = 1; }, "events[1]"},
        {"event after the end", [](Json& c) { c["events"][1]["time"] = 2; }, "events[1].time"},
        {"key after the end", [](Json& c) { c["tracks"][0]["rotation"][1][0] = 0.9; },
         "tracks[0].rotation[1]"},
        {"short key",
         [](Json& c) {
             // A rotation key needs a time and three angles; this one has a time and one angle.
             c["tracks"][0]["rotation"][0] = Json::array({0, 1});
         },
         "tracks[0].rotation[0]"},
        {"bad interpolation", [](Json& c) { c["tracks"][0]["interpolation"] = "cubic"; },
         "tracks[0].interpolation"},
        {"no length", [](Json& c) { c.erase("length"); }, "length"},
        {"zero length", [](Json& c) { c["length"] = 0; }, "length"},
    };
    for (const Case& c : cases) {
        Json clip = AttackClip();
        c.Spoil(clip);
        const auto issues = CheckClip(clip, Catalog);
        // Stops here when nothing was reported, since the next line reads the first issue.
        ASSERT_FALSE(issues.empty()) << c.What;
        EXPECT_EQ(issues[0].Key, c.Key) << c.What << ": " << issues[0].Message;
    }

    // Three faults in one rig, expected in bone order: Arm's parent Hand is not a bone, the second
    // Hip repeats a name, and its scale has two numbers. Its parent, Hip, does exist and adds no
    // fourth issue.
    const Json rig = Json::parse(R"({"bones": [{"name": "Hip"}, {"name": "Arm", "parent": "Hand"},
                                              {"name": "Hip", "parent": "Hip", "scale": [1, 1]}]})");
    const auto issues = CheckSkeleton(rig);
    ASSERT_EQ(issues.size(), 3u) << Describe(issues);
    EXPECT_EQ(issues[0].Key, "bones[1].parent");
    EXPECT_EQ(issues[1].Key, "bones[2].name");
    EXPECT_EQ(issues[2].Key, "bones[2].scale");
    const Skeleton loaded =
        Skeleton::FromJson(Json::parse(R"({"bones": [{"name": "Hip", "position": [0, 1, 0]},
                                                                          {"name": "Arm", "parent": "Hip"}]})"));
    // Parent names become indices: Hip has none and gets -1, Arm gets Hip's index 0.
    EXPECT_EQ(loaded.Parents, (std::vector<int>{-1, 0}));
    EXPECT_FLOAT_EQ(loaded.RestPoses[0].Position.y, 1);
}
