/*
 * Turns a JSON sound recipe into mono 16-bit samples. Checking and synthesis read the recipe
 * through the same function, so they find the same issues; synthesis then refuses to go on if
 * there are any. Each layer is rendered by itself and added to one float mix, which is cleaned of
 * offset, faded at both ends and only then scaled to 16 bits.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/SynthReader.h"

namespace engine {
namespace {

using synth::Json;

struct SoundLayer {
    synth::Layer Voice;
    double Start = 0;
    double Length = 0.2;
};

struct Recipe {
    int Rate = 44100;
    float Gain = 0.8f;
    float Fade = 0.004f;
    double Length = 0;  // 0: up to the end of the last layer
    uint64_t Seed = 1;
    std::vector<SoundLayer> Layers;
};

// A value that is not an object yields a default layer, with the problem already noted in the
// reader, so the layers after it are still checked.
SoundLayer ReadLayer(synth::Reader& reader, const Json& object, const std::string& path) {
    SoundLayer layer;
    if (!reader.Object(object, path, {NORVANE_SYNTH_LAYER_KEYS, "start", "length", "pitch", "pitchEnd"}))
        return layer;
    layer.Voice = reader.CommonLayer(object, path);
    layer.Start = reader.Number(object, path, "start", 0, 0, 60);
    layer.Length = reader.Number(object, path, "length", 0.2f, 0.001f, 60);
    // The waveform decides the default pitch, so the common keys must be read first: noise without
    // a pitch gets 0, which means white noise, and the others get 440 Hz.
    const bool noise = layer.Voice.Shape == synth::Wave::Noise;
    layer.Voice.Frequency = reader.Frequency(object, path, "pitch", noise ? 0 : 440);
    layer.Voice.FrequencyEnd = reader.Frequency(object, path, "pitchEnd", 0);
    return layer;
}

Recipe ReadRecipe(synth::Reader& reader, const Json& json) {
    Recipe recipe;
    if (!reader.Object(json, "", {"rate", "gain", "fade", "length", "seed", "layers"})) return recipe;
    recipe.Rate = reader.Rate(json, "");
    recipe.Gain = reader.Number(json, "", "gain", 0.8f, 0.01f, 1);
    recipe.Fade = reader.Number(json, "", "fade", 0.004f, 0.001f, 1);
    // The fallback of 0 lies outside the allowed range on purpose: it marks a missing length,
    // while a written 0 is reported.
    recipe.Length = reader.Number(json, "", "length", 0, 0.01f, 60);
    recipe.Seed = static_cast<uint64_t>(reader.Number(json, "", "seed", 1, 0, 1e9f));
    const auto layers = json.find("layers");
    if (layers == json.end() || !layers->is_array() || layers->empty()) {
        reader.Fail("layers", "a sound needs a list of layers");
        return recipe;
    }
    for (size_t i = 0; i < layers->size(); ++i)
        recipe.Layers.push_back(ReadLayer(reader, (*layers)[i], synth::Reader::At("layers", i)));
    return recipe;
}

/// Removes any offset that saturation or an uneven wave left, with a gentle 20 Hz high-pass.
void BlockDc(std::vector<float>& samples, int rate) {
    // At 44100 Hz this is about 0.00285, so `low` follows only the slow drift of the signal, which
    // is then subtracted.
    const double pole = 1 - std::exp(-2 * std::numbers::pi * 20 / rate);
    double low = 0;
    for (float& sample : samples) {
        low += pole * (sample - low);
        sample = static_cast<float>(sample - low);
    }
}

/// Raised-cosine fades over `seconds` at both ends.
void FadeEdges(std::vector<float>& samples, double seconds, int rate) {
    // Half the samples at most, so the two fades never overlap. The default 0.004 s at 44100 Hz
    // gives 176 samples, and a count of 0 skips the loop and its division.
    const size_t count = std::min(static_cast<size_t>(seconds * rate), samples.size() / 2);
    for (size_t i = 0; i < count; ++i) {
        const float gain = static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / count));
        samples[i] *= gain;
        samples[samples.size() - 1 - i] *= gain;
    }
}

}  // namespace

std::vector<ContentIssue> CheckSound(const nlohmann::ordered_json& recipe) {
    synth::Reader reader;
    ReadRecipe(reader, recipe);
    return reader.Issues;
}

Pcm SynthesizeSound(const nlohmann::ordered_json& json) {
    synth::Reader reader;
    const Recipe recipe = ReadRecipe(reader, json);
    // Must come before any rendering, since a recipe with issues holds fallbacks in place of the
    // bad values.
    reader.Throw();
    double length = recipe.Length;
    if (length <= 0) {
        for (const SoundLayer& layer : recipe.Layers)
            length = std::max(length, layer.Start + layer.Length);
    }
    std::vector<float> mix(static_cast<size_t>(std::ceil(length * recipe.Rate)));
    // One generator serves the layers in order, so adding or moving a noise layer changes the
    // noise of those after it.
    Random noise(recipe.Seed);
    for (const SoundLayer& layer : recipe.Layers) {
        // The release is part of the layer's length: 0.2 s with a release of 0.08 s is held for
        // 0.12 s. Capping it at the length keeps the held time from going negative.
        const double release =
            std::min<double>(std::max(layer.Voice.Env.Release, synth::MinEdge), layer.Length);
        synth::Layer voice = layer.Voice;
        voice.Env.Release = static_cast<float>(release);
        const auto rendered = synth::RenderLayer(voice, layer.Length - release, recipe.Rate, noise);
        synth::MixInto(mix, rendered, static_cast<size_t>(std::lround(layer.Start * recipe.Rate)), 1);
    }
    // Fading follows the offset filter, which would otherwise shift the silent ends again.
    BlockDc(mix, recipe.Rate);
    FadeEdges(mix, recipe.Fade, recipe.Rate);
    Pcm pcm;
    pcm.SampleRate = recipe.Rate;
    pcm.Channels = 1;
    pcm.Samples = synth::Normalise(mix, recipe.Gain);
    return pcm;
}

}  // namespace engine
