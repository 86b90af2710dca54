#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/Skeleton.h"
#include "engine/core/Prefab.h"
#include "engine/math/Math.h"

namespace engine {

/// The form of the single argument a clip event carries.
enum class EventArgument { None, Int, Float, Text };

/// A named moment in a clip; the animator sends it to the relay on its object when play crosses it.
struct AnimationEvent {
    float Time = 0;  ///< Seconds from the start of the clip.
    std::string Name;
    EventArgument Argument = EventArgument::None;
    int Int = 0;
    float Float = 0;
    std::string Text;
    /// The clip it came from; filled when the animator fires it.
    std::string Clip;
};

/// How a track moves between two keys.
enum class KeyInterpolation { Linear, Stepped };

/// One key of a track: a time in seconds and a value.
template <typename T>
struct Key {
    float Time = 0;
    T Value{};
};

/// The keys of one bone. Empty key lists leave that part of the pose alone.
struct BoneTrack {
    std::string Bone;
    KeyInterpolation Interpolation = KeyInterpolation::Linear;
    std::vector<Key<Vec3>> Positions;
    std::vector<Key<Quat>> Rotations;
    std::vector<Key<Vec3>> Scales;

    /// Overwrites the animated parts of `pose` with the value at `time` (clamped to the keys' span).
    void Sample(float time, BonePose& pose) const;
};

/// Key frames for some bones of a rig, with events.
///
/// Plain shared data: like monsters share one clip, which binds to each skeleton by bone name (a track
/// for a bone the skeleton lacks is ignored). Keys are sorted by time; `Events` too.
struct AnimationClip {
    std::string Name;
    float Length = 1;  ///< Seconds; always above zero.
    bool Looping = false;
    std::vector<BoneTrack> Tracks;
    std::vector<AnimationEvent> Events;

    /// For each track, the index of its bone in `boneNames`, or -1.
    std::vector<int> Bind(const std::vector<std::string>& boneNames) const;
    /// Writes the pose at `clipTime` seconds (0..Length) into `poses`, through a binding from Bind().
    void Sample(float clipTime, const std::vector<int>& binding, std::vector<BonePose>& poses) const;

    /// From JSON: {"name", "length", "loop", "tracks": [{"bone", "interpolation": "linear"|"stepped",
    /// "position": [[t, x, y, z]...], "rotation": [[t, ex, ey, ez]...] (Euler degrees), "scale": [...]}],
    /// "events": [{"time", "name", "int"|"float"|"text": value}]}. Expects content CheckClip accepted.
    static AnimationClip FromJson(const nlohmann::ordered_json& json);
};

/// The events a relay class answers and the argument form of each, filled by the game and handed to the
/// content checks: relay class name -> event name -> argument form.
using AnimationEventCatalog = std::map<std::string, std::map<std::string, EventArgument>, std::less<>>;

/// Problems in a clip's JSON: syntax, unknown keys, bad keys or lengths, and events whose name no relay in
/// `catalog` answers or whose argument has another form than the relay expects.
std::vector<ContentIssue> CheckClip(const nlohmann::ordered_json& json, const AnimationEventCatalog& catalog);

/// The argument form's name in content: "none", "int", "float", "text".
std::string_view EventArgumentName(EventArgument argument);

}  // namespace engine
