#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/SynthVoice.h"
#include "engine/core/Prefab.h"

namespace engine::synth {

using Json = nlohmann::ordered_json;

/// Reads recipe and score JSON into the synthesiser's structures, noting every problem with its key
/// path instead of stopping at the first, so that one cook run reports them all.
class Reader {
public:
    std::vector<ContentIssue> Issues;

    void Fail(const std::string& key, std::string message) { Issues.push_back({key, std::move(message)}); }
    static std::string Join(const std::string& path, std::string_view key) {
        return path.empty() ? std::string(key) : path + "." + std::string(key);
    }
    static std::string At(const std::string& path, size_t index) {
        return path + "[" + std::to_string(index) + "]";
    }

    /// Whether `value` is an object; reports keys not in `allowed`.
    bool Object(const Json& value, const std::string& path, std::initializer_list<std::string_view> allowed);
    /// An optional number in [min, max]; `fallback` when absent or bad.
    float Number(const Json& object, const std::string& path, std::string_view key, float fallback, float min,
                 float max);
    /// An optional frequency: Hz or a note name.
    float Frequency(const Json& object, const std::string& path, std::string_view key, float fallback);
    /// The keys shared by sound and instrument layers (wave, volume, duty, envelope, filters, vibrato).
    Layer CommonLayer(const Json& object, const std::string& path);
    int Rate(const Json& object, const std::string& path);

    void Throw() const;
};

/// Keys every layer may have, for Reader::Object lists.
#define NORVANE_SYNTH_LAYER_KEYS \
    "wave", "volume", "duty", "envelope", "lowpass", "highpass", "drive", "crush", "vibrato", "sweep"

}  // namespace engine::synth
