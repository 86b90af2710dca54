/*
 * Turns clip JSON into sorted key frames, samples them into bone poses, and checks the same JSON
 * for mistakes. FromJson sorts keys and events by time, and the binary search in Locate depends on
 * that order. Bind looks bone names up once and gives an index per track, so that Sample works
 * with indices alone on each frame. CheckClip reads the raw JSON instead of a finished clip and
 * gathers its findings in a list. It is meant to run before FromJson, whose typed reads throw when
 * a value has the wrong type.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/animation/JsonChecks.h"

namespace engine {

using namespace animation_detail;

namespace {

/// The index of the last key at or before `time`, and the blend towards the next one.
template <typename T>
std::pair<size_t, float> Locate(const std::vector<Key<T>>& keys, float time) {
    // The list must not be empty; BoneTrack::Sample tests that before calling. Outside the keys'
    // span the nearest end is held with a blend of 0.
    if (time <= keys.front().Time) return {0, 0};
    if (time >= keys.back().Time) return {keys.size() - 1, 0};
    // Finds the first key later than `time`; the one before it is the start of the span. With keys
    // at 0, 1 and 3 and time 1.5, next is index 2, i is 1, and the blend is 0.5 / 2 = 0.25. Of
    // several keys at the same time inside the track, the last one listed becomes the start, which
    // makes a sudden jump possible.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Key<T>& key) { return t < key.Time; });
    const size_t i = static_cast<size_t>(next - keys.begin()) - 1;
    const float span = keys[i + 1].Time - keys[i].Time;
    return {i, span > 0 ? (time - keys[i].Time) / span : 0};
}

Vec3 SampleVec3(const std::vector<Key<Vec3>>& keys, float time, KeyInterpolation mode) {
    auto [i, t] = Locate(keys, time);
    // A blend of 0 must return here: at the last key there is no keys[i + 1] to read.
    if (mode == KeyInterpolation::Stepped || t <= 0) return keys[i].Value;
    return Lerp(keys[i].Value, keys[i + 1].Value, t);
}

Quat SampleQuat(const std::vector<Key<Quat>>& keys, float time, KeyInterpolation mode) {
    auto [i, t] = Locate(keys, time);
    if (mode == KeyInterpolation::Stepped || t <= 0) return keys[i].Value;
    // Rotations are blended along the arc between them; a plain lerp would not keep them at unit
    // length.
    return glm::slerp(keys[i].Value, keys[i + 1].Value, t);
}

// Reads rows of [time, x, y, z] and passes the three numbers through `convert`, so positions,
// rotations and scales share one reader. A missing list gives no keys, which leaves that part of
// the pose alone.
template <typename T, typename Convert>
std::vector<Key<T>> ReadKeys(const Json& track, const char* name, Convert convert) {
    std::vector<Key<T>> keys;
    if (!track.contains(name)) return keys;
    for (const Json& k : track[name]) {
        keys.push_back(
            {k[0].get<float>(), convert(Vec3(k[1].get<float>(), k[2].get<float>(), k[3].get<float>()))});
    }
    // A stable sort keeps keys of equal time in the order written, and that order decides which
    // side of a jump each one is on.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key<T>& a, const Key<T>& b) { return a.Time < b.Time; });
    return keys;
}

// The first of "int", "float" and "text" that is present sets the argument's form; with none of
// them it stays None.
AnimationEvent ReadEvent(const Json& json) {
    AnimationEvent event;
    event.Time = json.value("time", 0.0f);
    event.Name = json.value("name", std::string());
    if (json.contains("int")) {
        event.Argument = EventArgument::Int;
        event.Int = json["int"].get<int>();
    } else if (json.contains("float")) {
        event.Argument = EventArgument::Float;
        event.Float = json["float"].get<float>();
    } else if (json.contains("text")) {
        event.Argument = EventArgument::Text;
        event.Text = json["text"].get<std::string>();
    }
    return event;
}

}  // namespace

std::string_view EventArgumentName(EventArgument argument) {
    switch (argument) {
        case EventArgument::None:
            return "none";
        case EventArgument::Int:
            return "int";
        case EventArgument::Float:
            return "float";
        case EventArgument::Text:
            return "text";
    }
    // Reached just for a value outside the enumerators. Leaving out a default case lets compilers
    // warn when a new form is not handled above.
    return "none";
}

// Writes just the parts that have keys, so the caller must fill `pose` first, with the rest pose
// or a lower layer's result.
void BoneTrack::Sample(float time, BonePose& pose) const {
    if (!Positions.empty()) pose.Position = SampleVec3(Positions, time, Interpolation);
    if (!Rotations.empty()) pose.Rotation = SampleQuat(Rotations, time, Interpolation);
    if (!Scales.empty()) pose.Scale = SampleVec3(Scales, time, Interpolation);
}

// The result runs parallel to Tracks. With bones {hip, spine, head}, a clip with tracks for head
// and tail gives {2, -1}.
std::vector<int> AnimationClip::Bind(const std::vector<std::string>& boneNames) const {
    std::vector<int> binding;
    binding.reserve(Tracks.size());
    for (const BoneTrack& track : Tracks) {
        const auto found = std::find(boneNames.begin(), boneNames.end(), track.Bone);
        binding.push_back(found == boneNames.end() ? -1 : static_cast<int>(found - boneNames.begin()));
    }
    return binding;
}

void AnimationClip::Sample(float clipTime, const std::vector<int>& binding,
                           std::vector<BonePose>& poses) const {
    // Tracks beyond the binding, unbound tracks and indices beyond `poses` are skipped, so a short
    // list means fewer bones moved and not a bad access.
    for (size_t i = 0; i < Tracks.size() && i < binding.size(); ++i) {
        const int bone = binding[i];
        if (bone >= 0 && bone < static_cast<int>(poses.size())) Tracks[i].Sample(clipTime, poses[bone]);
    }
}

AnimationClip AnimationClip::FromJson(const nlohmann::ordered_json& json) {
    AnimationClip clip;
    clip.Name = json.value("name", std::string());
    // The floor of one millisecond keeps Length usable as a divisor; the animator divides running
    // times by it.
    clip.Length = std::max(json.value("length", 1.0f), 1e-3f);
    clip.Looping = json.value("loop", false);
    for (const Json& t : json.value("tracks", Json::array())) {
        BoneTrack track;
        track.Bone = t.value("bone", std::string());
        if (t.value("interpolation", std::string("linear")) == "stepped")
            track.Interpolation = KeyInterpolation::Stepped;
        track.Positions = ReadKeys<Vec3>(t, "position", [](Vec3 v) { return v; });
        // Euler angles become quaternions once, at load, so sampling can slerp without converting
        // on each frame.
        track.Rotations = ReadKeys<Quat>(t, "rotation", [](Vec3 v) { return FromEuler(v); });
        track.Scales = ReadKeys<Vec3>(t, "scale", [](Vec3 v) { return v; });
        clip.Tracks.push_back(std::move(track));
    }
    for (const Json& e : json.value("events", Json::array()))
        clip.Events.push_back(ReadEvent(e));
    // Events at the same time keep their written order, which is also the order in which they are
    // collected for firing within a loop.
    std::stable_sort(clip.Events.begin(), clip.Events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.Time < b.Time; });
    return clip;
}

namespace {

// Times at exactly 0 and exactly `length` are accepted. A list that is present but empty is
// reported, although sampling would merely ignore it.
void CheckKeys(Issues& issues, const Json& track, const std::string& at, const char* name, float length) {
    if (!issues.Array(track, at, name)) return;
    const Json& keys = track[name];
    if (keys.empty()) issues.Add(Member(at, name), "has no keys");
    for (size_t i = 0; i < keys.size(); ++i) {
        const Json& key = keys[i];
        // The size and type tests come first because the time comparison below reads key[0] as a
        // number, which would throw on text.
        const bool ok = key.is_array() && key.size() == 4 &&
                        std::all_of(key.begin(), key.end(), [](const Json& n) { return n.is_number(); });
        if (!ok) {
            issues.Add(Item(at, name, i), "expected [time, x, y, z]");
        } else if (key[0].get<float>() < 0 || key[0].get<float>() > length) {
            issues.Add(Item(at, name, i), "time lies outside the clip");
        }
    }
}

void CheckEvent(Issues& issues, const Json& event, const std::string& at, float length,
                const AnimationEventCatalog& catalog) {
    if (!issues.IsObject(event, at)) return;
    issues.UnknownKeys(event, at, {"time", "name", "int", "float", "text"});
    if (issues.Number(event, at, "time", true)) {
        const float time = event["time"].get<float>();
        if (time < 0 || time > length) issues.Add(Member(at, "time"), "lies outside the clip");
    }
    // The comma operator counts each form before testing its type, so a wrongly typed argument
    // still counts towards the limit of one.
    int forms = 0;
    if (event.contains("int") && (++forms, !event["int"].is_number_integer()))
        issues.Add(Member(at, "int"), "expected a whole number");
    if (event.contains("float") && (++forms, !event["float"].is_number()))
        issues.Add(Member(at, "float"), "expected a number");
    if (event.contains("text") && (++forms, !event["text"].is_string()))
        issues.Add(Member(at, "text"), "expected text");
    if (forms > 1) issues.Add(at, "an event carries one argument at most");
    if (!issues.Text(event, at, "name", true)) return;
    const std::string name = event["name"].get<std::string>();
    const EventArgument form = ReadEvent(event).Argument;
    // One relay that takes the name with this form is enough, hence the early return. `known`
    // separates the two messages: if a relay binds "Hit" with an int and the event carries none,
    // the name is known and just the form is wrong.
    bool known = false;
    for (const auto& [relay, events] : catalog) {
        const auto found = events.find(name);
        if (found == events.end()) continue;
        known = true;
        if (found->second == form) return;
    }
    if (!known) {
        issues.Add(Member(at, "name"), "no relay handles an event of this name");
    } else {
        issues.Add(Member(at, "name"), std::string("no relay handles it with an argument of the form ") +
                                           std::string(EventArgumentName(form)));
    }
}

}  // namespace

std::vector<ContentIssue> CheckClip(const nlohmann::ordered_json& json,
                                    const AnimationEventCatalog& catalog) {
    Issues issues;
    if (!issues.IsObject(json, "")) return issues.List;
    issues.UnknownKeys(json, "", {"name", "length", "loop", "tracks", "events"});
    issues.Text(json, "", "name");
    // Without a readable length the checks go on with 1 second, the same default that FromJson
    // uses.
    float length = 1;
    if (issues.Number(json, "", "length", true)) {
        length = json["length"].get<float>();
        if (length <= 0) issues.Add("length", "must be above zero");
    }
    issues.Boolean(json, "", "loop");
    if (issues.Array(json, "", "tracks")) {
        for (size_t i = 0; i < json["tracks"].size(); ++i) {
            const Json& track = json["tracks"][i];
            const std::string at = Item("", "tracks", i);
            // The checks below look members up by name, which makes sense on an object alone; the
            // other tracks are still checked.
            if (!issues.IsObject(track, at)) continue;
            issues.UnknownKeys(track, at, {"bone", "interpolation", "position", "rotation", "scale"});
            issues.Text(track, at, "bone", true);
            if (issues.Text(track, at, "interpolation")) {
                const std::string mode = track["interpolation"].get<std::string>();
                if (mode != "linear" && mode != "stepped")
                    issues.Add(Member(at, "interpolation"), "expected \"linear\" or \"stepped\"");
            }
            for (const char* part : {"position", "rotation", "scale"})
                CheckKeys(issues, track, at, part, length);
        }
    }
    if (issues.Array(json, "", "events")) {
        for (size_t i = 0; i < json["events"].size(); ++i)
            CheckEvent(issues, json["events"][i], Item("", "events", i), length, catalog);
    }
    return issues.List;
}

}  // namespace engine
