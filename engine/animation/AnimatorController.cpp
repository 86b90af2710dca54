/*
 * Turns an animator's JSON into an AnimatorController in which names have become indexes. FromJson
 * reads the parameters before the layers, because conditions and speed parameters are looked up in
 * the controller while it is still being filled. Each layer then reads its states, and a
 * transition finds its destination by position in the layer's JSON list. A failed lookup gives -1,
 * which becomes 0 for enum values and destinations, while a condition without its parameter is
 * dropped.
 */
#include "engine/animation/AnimatorController.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/animation/JsonChecks.h"

namespace engine {

using namespace animation_detail;

namespace {

// Position is the value: each name stands at the index of its ParameterType enumerator, so "float"
// at 2 casts to ParameterType::Float. The two lists must be reordered together.
constexpr std::string_view ParameterTypeNames[] = {"bool", "int", "float", "trigger"};
// Same order as TransitionCondition::Mode, since ReadTransition casts the index: "less" is at 3,
// which is Mode::Less.
constexpr std::string_view ModeNames[] = {"true", "false", "greater", "less", "equals", "notEqual"};

template <size_t N>
int NameIndex(const std::string_view (&names)[N], std::string_view name) {
    for (size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

// Holds a default of any type as a float: true becomes 1, false or a missing key 0, and a number
// such as 3 becomes 3.0.
float ReadDefault(const Json& parameter) {
    if (!parameter.contains("default")) return 0;
    const Json& value = parameter["default"];
    return value.is_boolean() ? (value.get<bool>() ? 1.0f : 0.0f) : value.get<float>();
}

// Searches the raw JSON rather than the built states, so a transition may name a state listed
// later. The index also fits AnimatorLayer::States, because ReadLayer adds one state per entry in
// the same order.
int ReadStateIndex(const Json& states, const std::string& name) {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].value("name", std::string()) == name) return static_cast<int>(i);
    }
    return -1;
}

StateTransition ReadTransition(const Json& json, const Json& states, const AnimatorController& controller) {
    StateTransition transition;
    transition.Destination = std::max(0, ReadStateIndex(states, json.value("to", std::string())));
    for (const Json& c : json.value("conditions", Json::array())) {
        TransitionCondition condition;
        condition.Parameter = controller.ParameterIndex(c.value("parameter", std::string()));
        condition.Test = static_cast<TransitionCondition::Mode>(
            std::max(0, NameIndex(ModeNames, c.value("mode", std::string("true")))));
        condition.Threshold = c.value("value", 0.0f);
        // An unknown parameter has index -1 here, so no stored condition points outside
        // Parameters.
        if (condition.Parameter >= 0) transition.Conditions.push_back(condition);
    }
    // Presence of the key decides: "exitTime": 1 sets an exit time, while leaving it out gives the
    // same 1.0 with HasExitTime false.
    transition.HasExitTime = json.contains("exitTime");
    transition.ExitTime = json.value("exitTime", 1.0f);
    transition.FadeSeconds = std::max(0.0f, json.value("fade", 0.0f));
    transition.Offset = json.value("offset", 0.0f);
    transition.CanTransitionToSelf = json.value("canTransitionToSelf", false);
    return transition;
}

AnimatorState ReadState(const Json& json, const AnimatorController& controller,
                        const AnimatorController::ClipSource& clips) {
    AnimatorState state;
    state.Name = json.value("name", std::string());
    const std::string clip = json.value("clip", std::string());
    // Calling an empty std::function throws, so without a source the state simply keeps a null
    // clip.
    if (!clip.empty() && clips) state.Clip = clips(clip);
    state.Speed = json.value("speed", 1.0f);
    state.SpeedParameter = controller.ParameterIndex(json.value("speedParameter", std::string()));
    // Needs the clip resolved above, since its Looping is the default; a state without a clip
    // defaults to not looping.
    state.Looping = json.value("loop", state.Clip != nullptr && state.Clip->Looping);
    if (json.contains("tag")) state.Tags.push_back(json["tag"].get<std::string>());
    for (const Json& tag : json.value("tags", Json::array()))
        state.Tags.push_back(tag.get<std::string>());
    return state;
}

AnimatorLayer ReadLayer(const Json& json, const AnimatorController& controller,
                        const AnimatorController::ClipSource& clips) {
    AnimatorLayer layer;
    layer.Name = json.value("name", std::string());
    layer.Weight = Clamp01(json.value("weight", 1.0f));
    const Json states = json.value("states", Json::array());
    for (const Json& s : states) {
        AnimatorState state = ReadState(s, controller, clips);
        for (const Json& t : s.value("transitions", Json::array()))
            state.Transitions.push_back(ReadTransition(t, states, controller));
        layer.States.push_back(std::move(state));
    }
    for (const Json& t : json.value("anyState", Json::array()))
        layer.AnyState.push_back(ReadTransition(t, states, controller));
    // A missing or unknown name gives 0 even when the layer has no states, so check States before
    // indexing with it.
    layer.DefaultState = std::max(0, ReadStateIndex(states, json.value("default", std::string())));
    return layer;
}

}  // namespace

int AnimatorController::ParameterIndex(std::string_view name) const {
    for (size_t i = 0; i < Parameters.size(); ++i) {
        if (Parameters[i].Name == name) return static_cast<int>(i);
    }
    return -1;
}

// A layer out of range and an unknown state name both answer -1.
int AnimatorController::StateIndex(int layer, std::string_view name) const {
    if (layer < 0 || layer >= static_cast<int>(Layers.size())) return -1;
    const auto& states = Layers[layer].States;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].Name == name) return static_cast<int>(i);
    }
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const nlohmann::ordered_json& json,
                                                                       const ClipSource& clips) {
    auto controller = std::make_shared<AnimatorController>();
    controller->Name = json.value("name", std::string());
    controller->Relay = json.value("relay", std::string());
    for (const Json& p : json.value("parameters", Json::array())) {
        AnimatorParameter parameter;
        parameter.Name = p.value("name", std::string());
        parameter.Type = static_cast<ParameterType>(
            std::max(0, NameIndex(ParameterTypeNames, p.value("type", std::string("bool")))));
        parameter.Default = ReadDefault(p);
        controller->Parameters.push_back(parameter);
    }
    for (const Json& l : json.value("layers", Json::array()))
        controller->Layers.push_back(ReadLayer(l, *controller, clips));
    return controller;
}

}  // namespace engine
