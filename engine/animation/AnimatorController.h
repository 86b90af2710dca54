#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Prefab.h"

namespace engine {

enum class ParameterType { Bool, Int, Float, Trigger };

/// A parameter an animator asset declares, with its starting value (bools and triggers use `Default` != 0).
struct AnimatorParameter {
    std::string Name;
    ParameterType Type = ParameterType::Bool;
    float Default = 0;
};

/// A test on one parameter. Bools and triggers hold when set (`IsTrue`) or clear (`IsFalse`); numbers
/// compare with `Threshold`.
struct TransitionCondition {
    enum class Mode { IsTrue, IsFalse, Greater, Less, Equals, NotEqual };
    int Parameter = 0;  ///< Index into AnimatorController::Parameters.
    Mode Test = Mode::IsTrue;
    float Threshold = 0;
};

/// A way out of a state (or out of any state). It is taken when every condition holds and, if it has an
/// exit time, once the state's normalized time has reached it; on a looping state an exit time below 1 is a
/// point in every loop, passed in one frame each loop. A layer takes at most one transition a frame,
/// any-state ones first, then the current state's, each list in order; triggers the taken one tests are
/// cleared.
struct StateTransition {
    int Destination = 0;  ///< Index into the layer's states.
    std::vector<TransitionCondition> Conditions;
    bool HasExitTime = false;
    float ExitTime = 1;
    float FadeSeconds = 0;
    float Offset = 0;  ///< Normalized time the destination starts at.
    /// Any-state transitions only: may restart the state the layer is already in.
    bool CanTransitionToSelf = false;
};

struct AnimatorState {
    std::string Name;
    std::shared_ptr<const AnimationClip> Clip;  ///< May be null: the state holds the pose for a second.
    float Speed = 1;
    /// Index of a float parameter that multiplies Speed, or -1.
    int SpeedParameter = -1;
    bool Looping = false;
    std::vector<std::string> Tags;
    std::vector<StateTransition> Transitions;
};

struct AnimatorLayer {
    std::string Name;
    float Weight = 1;
    int DefaultState = 0;
    std::vector<AnimatorState> States;
    std::vector<StateTransition> AnyState;
};

/// An animator asset: parameters, layers, states and transitions, with its clips resolved.
///
/// Immutable shared data once built; every animator that uses it keeps it alive through a shared_ptr.
struct AnimatorController {
    std::string Name;
    /// The component class on the model that receives the clips' events; may be empty.
    std::string Relay;
    std::vector<AnimatorParameter> Parameters;
    std::vector<AnimatorLayer> Layers;

    int ParameterIndex(std::string_view name) const;
    int StateIndex(int layer, std::string_view name) const;

    /// Finds a clip by key; null when there is none. Supplied by whoever loads the asset.
    using ClipSource = std::function<std::shared_ptr<const AnimationClip>(const std::string& key)>;

    /// From JSON, content that CheckAnimatorController accepted:
    ///
    ///     {"name": "Slime", "relay": "MonsterAnimatorEvent",
    ///      "parameters": [{"name": "IsMove", "type": "bool", "default": false}, {"name": "IsHit", "type":
    ///      "trigger"}], "layers": [{"name": "Base", "weight": 1, "default": "Idle",
    ///        "states": [{"name": "Idle", "clip": "slime/idle", "speed": 1, "speedParameter": "MoveSpeed",
    ///                    "tags": ["Idle"], "loop": true,
    ///                    "transitions": [{"to": "Move", "conditions": [{"parameter": "IsMove", "mode":
    ///                    "true"}],
    ///                                     "exitTime": 0.9, "fade": 0.1, "offset": 0}]}],
    ///        "anyState": [{"to": "Hit", "conditions": [{"parameter": "IsHit"}], "fade": 0.05,
    ///                      "canTransitionToSelf": true}]}]}
    ///
    /// Condition modes are "true", "false" (bools and triggers; "true" when left out), "greater", "less",
    /// "equals", "notEqual" (numbers, with "value"). "tag" may stand for a one-tag "tags"; "loop" defaults to
    /// the clip's own looping; "default" to the first state; "fade" is in seconds. A clip the source cannot
    /// find leaves its state without a clip.
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::ordered_json& json,
                                                              const ClipSource& clips);
};

/// Answers the clip's JSON for a key, or null when there is none; used by the checks.
using ClipLookup = std::function<const nlohmann::ordered_json*(const std::string& key)>;

/// Problems in an animator's JSON: syntax and unknown keys, parameters, states or clips that are named but
/// do not exist, a relay class the catalog lacks, and clip events the relay does not answer in that form.
std::vector<ContentIssue> CheckAnimatorController(const nlohmann::ordered_json& json, const ClipLookup& clips,
                                                  const AnimationEventCatalog& catalog);

}  // namespace engine
