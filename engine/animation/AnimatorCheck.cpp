/*
 * Walks an animator asset's JSON and gathers each problem it finds as an issue tied to a path in
 * the file, rather than stopping at the first. The walk goes from the root to parameters, then to
 * layers, their states and the transitions, with one context handed down by reference. Parameters
 * must be read before layers, because conditions and speed parameters are looked up in the type
 * map that step fills. Clips and the relay's event table come from the caller, so clip events can
 * be compared with what the relay handles.
 */
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/JsonChecks.h"

namespace engine {

using namespace animation_detail;

namespace {

/// What the checks of one animator file know while they walk it.
struct Context {
    // These three are references to the caller's objects, so a context must not outlive the check
    // that made it.
    Issues& Found;
    const ClipLookup& Clips;
    const AnimationEventCatalog& Catalog;
    // Empty when the file names no relay; clip events are then not compared with anything.
    std::string Relay;
    std::map<std::string, std::string> ParameterTypes;  // name -> "bool", "int", "float", "trigger"
};

// Fills ParameterTypes while checking. A parameter without a usable name is left out of the map,
// so conditions that refer to it are reported as well.
void CheckParameters(Context& c, const Json& json) {
    if (!c.Found.Array(json, "", "parameters")) return;
    static const std::set<std::string> types = {"bool", "int", "float", "trigger"};
    for (size_t i = 0; i < json["parameters"].size(); ++i) {
        const Json& p = json["parameters"][i];
        const std::string at = Item("", "parameters", i);
        if (!c.Found.IsObject(p, at)) continue;
        c.Found.UnknownKeys(p, at, {"name", "type", "default"});
        // A parameter that leaves its type out counts as a bool, so a default of 1 on it is
        // reported while true is accepted.
        std::string type = "bool";
        if (c.Found.Text(p, at, "type")) {
            type = p["type"].get<std::string>();
            if (!types.contains(type)) {
                c.Found.Add(Member(at, "type"), "expected bool, int, float or trigger");
                type.clear();  // already reported: its default and uses are not checked against it
            }
        }
        // An int takes only whole-number JSON, so 1.0 is refused there; a float takes both 1 and
        // 1.0.
        if (p.contains("default") && !type.empty()) {
            const Json& d = p["default"];
            const bool ok = (type == "bool" || type == "trigger") ? d.is_boolean()
                            : type == "int"                       ? d.is_number_integer()
                                                                  : d.is_number();
            if (!ok) c.Found.Add(Member(at, "default"), "does not fit the parameter's type");
        }
        // The name comes last so that a nameless parameter still has its type and default checked.
        if (!c.Found.Text(p, at, "name", true)) continue;
        // emplace keeps the first entry, so with a duplicate name later conditions are judged by
        // the first declaration's type. A type cleared above is stored as "", which marks the name
        // as declared but of no known type.
        if (!c.ParameterTypes.emplace(p["name"].get<std::string>(), type).second)
            c.Found.Add(Member(at, "name"), "a parameter of that name is declared already");
    }
}

/// The parameter's type, or "" with an issue when it is not declared.
std::string ParameterType(Context& c, const Json& object, const std::string& at, const char* key) {
    // "" can also come back for a declared parameter whose own type was bad. Callers treat it as
    // already reported and skip their type tests.
    if (!c.Found.Text(object, at, key, true)) return "";
    const auto found = c.ParameterTypes.find(object[key].get<std::string>());
    if (found != c.ParameterTypes.end()) return found->second;
    c.Found.Add(Member(at, key), "names no declared parameter");
    return "";
}

// Tests that the mode suits the parameter's declared type and that a comparison value is there
// exactly when the type is a number.
void CheckCondition(Context& c, const Json& condition, const std::string& at) {
    if (!c.Found.IsObject(condition, at)) return;
    c.Found.UnknownKeys(condition, at, {"parameter", "mode", "value"});
    const std::string type = ParameterType(c, condition, at, "parameter");
    // With no mode the condition tests for true, which suits bools and triggers. An int or float
    // parameter has to spell its mode out, since "true" is in neither of their sets.
    std::string mode = "true";
    if (condition.contains("mode")) {
        if (!c.Found.Text(condition, at, "mode")) return;
        mode = condition["mode"].get<std::string>();
    }
    static const std::set<std::string> flags = {"true", "false"};
    static const std::set<std::string> ints = {"greater", "less", "equals", "notEqual"};
    static const std::set<std::string> floats = {"greater", "less"};
    // Floats have no equality modes: "equals" passes for an int and is reported for a float. A
    // trigger can be tested only for being set.
    const bool ok = type.empty() || (type == "trigger" && mode == "true") ||
                    (type == "bool" && flags.contains(mode)) || (type == "int" && ints.contains(mode)) ||
                    (type == "float" && floats.contains(mode));
    if (!ok) c.Found.Add(Member(at, "mode"), fmt::format("\"{}\" cannot test a {} parameter", mode, type));
    const bool numeric = type == "int" || type == "float";
    if (numeric) c.Found.Number(condition, at, "value", true);
    if (!numeric && condition.contains("value"))
        c.Found.Add(Member(at, "value"), "only numbers compare with a value");
}

// `states` holds the names of the transition's own layer, so a target in another layer is
// reported. Only transitions from any state may carry canTransitionToSelf.
void CheckTransition(Context& c, const Json& t, const std::string& at, const std::set<std::string>& states,
                     bool fromAnyState) {
    if (!c.Found.IsObject(t, at)) return;
    if (fromAnyState) {
        c.Found.UnknownKeys(t, at, {"to", "conditions", "exitTime", "fade", "offset", "canTransitionToSelf"});
        c.Found.Boolean(t, at, "canTransitionToSelf");
    } else {
        c.Found.UnknownKeys(t, at, {"to", "conditions", "exitTime", "fade", "offset"});
    }
    if (c.Found.Text(t, at, "to", true) && !states.contains(t["to"].get<std::string>()))
        c.Found.Add(Member(at, "to"), "names no state of this layer");
    for (const char* key : {"exitTime", "fade", "offset"}) {
        // The type test runs first, so the conversion to float only sees a number. 0 passes and
        // -0.1 is reported.
        if (c.Found.Number(t, at, key) && t[key].get<float>() < 0)
            c.Found.Add(Member(at, key), "must not be negative");
    }
    // An empty conditions array counts as no conditions, so such a transition still needs an
    // exitTime.
    const bool conditions = c.Found.Array(t, at, "conditions") && !t["conditions"].empty();
    if (conditions) {
        for (size_t i = 0; i < t["conditions"].size(); ++i)
            CheckCondition(c, t["conditions"][i], Item(at, "conditions", i));
    }
    if (!conditions && !t.contains("exitTime"))
        c.Found.Add(at, "needs a condition or an exit time, or it would be taken on every frame");
}

// Compares a clip's events with the relay's table by name and argument form. Malformed events are
// passed over here, and the issues land on the state's clip member, because the same clip may suit
// another animator's relay.
void CheckClipEvents(Context& c, const Json& clip, const std::string& at, const std::string& key) {
    if (c.Relay.empty() || !c.Catalog.contains(c.Relay) || !clip.is_object() || !clip.contains("events"))
        return;
    const auto& answers = c.Catalog.find(c.Relay)->second;
    const Json& events = clip["events"];
    for (size_t i = 0; events.is_array() && i < events.size(); ++i) {
        const Json& e = events[i];
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string())
            continue;  // the clip's own check
        const std::string name = e["name"].get<std::string>();
        // The first key present decides the form, in the order int, float, text. An event with
        // both int and text counts as Int, and one with none of them as None.
        const EventArgument form = e.contains("int")     ? EventArgument::Int
                                   : e.contains("float") ? EventArgument::Float
                                   : e.contains("text")  ? EventArgument::Text
                                                         : EventArgument::None;
        const auto found = answers.find(name);
        if (found == answers.end()) {
            c.Found.Add(at, fmt::format("clip {} sends {} (events[{}]), which {} does not handle", key, name,
                                        i, c.Relay));
        } else if (found->second != form) {
            c.Found.Add(
                at, fmt::format("clip {} sends {} (events[{}]) with a {} argument; {} expects {}", key, name,
                                i, EventArgumentName(form), c.Relay, EventArgumentName(found->second)));
        }
    }
}

// Expects `s` to be an object, which CheckLayer makes sure of. Name and transitions are accepted
// as keys here but checked by CheckLayer, which knows the layer's other states.
void CheckState(Context& c, const Json& s, const std::string& at) {
    c.Found.UnknownKeys(s, at,
                        {"name", "clip", "speed", "speedParameter", "tag", "tags", "loop", "transitions"});
    if (c.Found.Text(s, at, "clip")) {
        const std::string key = s["clip"].get<std::string>();
        // An empty lookup finds nothing, so every clip a state names is then reported.
        const Json* clip = c.Clips ? c.Clips(key) : nullptr;
        if (clip == nullptr) {
            c.Found.Add(Member(at, "clip"), "names no clip");
        } else {
            CheckClipEvents(c, *clip, Member(at, "clip"), key);
        }
    }
    c.Found.Number(s, at, "speed");
    if (s.contains("speedParameter")) {
        const std::string type = ParameterType(c, s, at, "speedParameter");
        if (!type.empty() && type != "float")
            c.Found.Add(Member(at, "speedParameter"), "must name a float parameter");
    }
    c.Found.Text(s, at, "tag");
    if (c.Found.Array(s, at, "tags")) {
        for (size_t i = 0; i < s["tags"].size(); ++i) {
            if (!s["tags"][i].is_string()) c.Found.Add(Item(at, "tags", i), "expected text");
        }
    }
    c.Found.Boolean(s, at, "loop");
}

// Goes over the states twice: first to collect their names, then to check their contents. A
// transition in the first state may therefore lead to the last one.
void CheckLayer(Context& c, const Json& layer, const std::string& at) {
    if (!c.Found.IsObject(layer, at)) return;
    c.Found.UnknownKeys(layer, at, {"name", "weight", "default", "states", "anyState"});
    c.Found.Text(layer, at, "name");
    if (c.Found.Number(layer, at, "weight")) {
        const float w = layer["weight"].get<float>();
        if (w < 0 || w > 1) c.Found.Add(Member(at, "weight"), "must lie in 0..1");
    }
    if (!c.Found.Array(layer, at, "states") || layer["states"].empty()) {
        c.Found.Add(Member(at, "states"), "a layer needs at least one state");
        // Without states there is nothing for the default or the transitions to name, so the rest
        // of the layer is skipped.
        return;
    }
    const Json& states = layer["states"];
    std::set<std::string> names;
    for (size_t i = 0; i < states.size(); ++i) {
        const std::string sat = Item(at, "states", i);
        if (!c.Found.IsObject(states[i], sat) || !c.Found.Text(states[i], sat, "name", true)) continue;
        if (!names.insert(states[i]["name"].get<std::string>()).second)
            c.Found.Add(Member(sat, "name"), "a state of that name is in this layer already");
    }
    if (c.Found.Text(layer, at, "default") && !names.contains(layer["default"].get<std::string>()))
        c.Found.Add(Member(at, "default"), "names no state of this layer");
    for (size_t i = 0; i < states.size(); ++i) {
        const std::string sat = Item(at, "states", i);
        // The first pass has reported this entry already. A state that only lacks a name is still
        // checked in full.
        if (!states[i].is_object()) continue;
        CheckState(c, states[i], sat);
        if (!c.Found.Array(states[i], sat, "transitions")) continue;
        for (size_t t = 0; t < states[i]["transitions"].size(); ++t)
            CheckTransition(c, states[i]["transitions"][t], Item(sat, "transitions", t), names, false);
    }
    if (c.Found.Array(layer, at, "anyState")) {
        for (size_t t = 0; t < layer["anyState"].size(); ++t)
            CheckTransition(c, layer["anyState"][t], Item(at, "anyState", t), names, true);
    }
}

}  // namespace

// Returns the issues in the order they were found. Only a root that is not an object, or missing
// layers, ends the check early.
std::vector<ContentIssue> CheckAnimatorController(const nlohmann::ordered_json& json, const ClipLookup& clips,
                                                  const AnimationEventCatalog& catalog) {
    Issues issues;
    if (!issues.IsObject(json, "")) return issues.List;
    Context c{issues, clips, catalog, {}, {}};
    issues.UnknownKeys(json, "", {"name", "relay", "parameters", "layers"});
    issues.Text(json, "", "name");
    if (issues.Text(json, "", "relay")) {
        c.Relay = json["relay"].get<std::string>();
        // An unknown relay is reported once here; CheckClipEvents then skips its comparison
        // instead of reporting each event.
        if (!catalog.contains(c.Relay)) issues.Add("relay", "names no event relay class");
    }
    CheckParameters(c, json);
    if (!issues.Array(json, "", "layers") || json["layers"].empty()) {
        issues.Add("layers", "an animator needs at least one layer");
        return issues.List;
    }
    for (size_t i = 0; i < json["layers"].size(); ++i)
        CheckLayer(c, json["layers"][i], Item("", "layers", i));
    return issues.List;
}

}  // namespace engine
