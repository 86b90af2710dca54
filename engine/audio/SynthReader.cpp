/*
 * Reads and checks the JSON values from which layers are built. A bad value is noted under its key
 * path and replaced by a usable fallback, so reading carries on and one pass gathers the issues of
 * the whole recipe. The caller must therefore look at the collected issues, or call the throwing
 * method, before it trusts what was read.
 */
#include "engine/audio/SynthReader.h"

#include <algorithm>
#include <stdexcept>

namespace engine::synth {

bool Reader::Object(const Json& value, const std::string& path,
                    std::initializer_list<std::string_view> allowed) {
    if (!value.is_object()) {
        Fail(path, "expected an object");
        return false;
    }
    // Unknown keys are reported but do not make the result false, so the caller still reads the
    // keys it knows.
    for (const auto& [key, item] : value.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            Fail(Join(path, key), "unknown key \"" + key + "\"");
    }
    return true;
}

float Reader::Number(const Json& object, const std::string& path, std::string_view key, float fallback,
                     float min, float max) {
    // The fallback is returned without a range check, which lets callers pass a value outside the
    // range to mean "not given", as "crush" does with 0 against 2..16.
    const auto found = object.find(key);
    if (found == object.end()) return fallback;
    if (!found->is_number()) {
        Fail(Join(path, key), "expected a number");
        return fallback;
    }
    const float value = found->get<float>();
    if (value < min || value > max) {
        Fail(Join(path, key), "must be between " + std::to_string(min) + " and " + std::to_string(max));
        return fallback;
    }
    return value;
}

float Reader::Frequency(const Json& object, const std::string& path, std::string_view key, float fallback) {
    const auto found = object.find(key);
    // Anything but a string goes to Number, which deals with missing keys, plain Hz and wrong
    // types alike.
    if (found == object.end() || !found->is_string()) return Number(object, path, key, fallback, 0, 20000);
    const auto note = NoteNumber(found->get<std::string>());
    if (!note) {
        Fail(Join(path, key), "unknown note \"" + found->get<std::string>() + "\"");
        return fallback;
    }
    // No range check is needed here: the highest name NoteNumber accepts, B#9, is about 16744 Hz,
    // below the 20000 allowed for numbers.
    return NoteFrequency(*note);
}

// Unknown keys are not reported here, because the allowed list differs between kinds of layer; the
// caller passes its own list to Object.
Layer Reader::CommonLayer(const Json& object, const std::string& path) {
    Layer layer;
    const auto wave = object.find("wave");
    if (wave == object.end()) {
        Fail(Join(path, "wave"), "a layer needs a wave");
    } else if (!wave->is_string() || !WaveNamed(wave->get<std::string>())) {
        Fail(Join(path, "wave"), "unknown wave " + wave->dump() + " (sine, triangle, saw, square, noise)");
    } else {
        layer.Shape = *WaveNamed(wave->get<std::string>());
    }
    layer.Volume = Number(object, path, "volume", 1, 0, 4);
    layer.Duty = Number(object, path, "duty", 0.5f, 0.05f, 0.95f);
    layer.Lowpass = Number(object, path, "lowpass", 0, 0, 20000);
    layer.Highpass = Number(object, path, "highpass", 0, 0, 20000);
    layer.Drive = Number(object, path, "drive", 0, 0, 1);
    // A fraction is cut off, so 4.7 keeps 4 bits.
    layer.Crush = static_cast<int>(Number(object, path, "crush", 0, 2, 16));
    if (const auto sweep = object.find("sweep"); sweep != object.end()) {
        // A value that is not a string equals neither word, so it is reported as well.
        if (*sweep == "linear")
            layer.LinearSweep = true;
        else if (*sweep != "exp")
            Fail(Join(path, "sweep"), "sweep is \"exp\" or \"linear\"");
    }
    if (const auto env = object.find("envelope"); env != object.end()) {
        const std::string at = Join(path, "envelope");
        // Keys left out of the envelope keep the defaults of Envelope, so a recipe may change just
        // one of them.
        if (Object(*env, at, {"attack", "decay", "sustain", "release"})) {
            layer.Env.Attack = Number(*env, at, "attack", layer.Env.Attack, 0, 10);
            layer.Env.Decay = Number(*env, at, "decay", layer.Env.Decay, 0, 10);
            layer.Env.Sustain = Number(*env, at, "sustain", layer.Env.Sustain, 0, 1);
            layer.Env.Release = Number(*env, at, "release", layer.Env.Release, 0, 10);
        }
    }
    if (const auto vibrato = object.find("vibrato"); vibrato != object.end()) {
        const std::string at = Join(path, "vibrato");
        if (Object(*vibrato, at, {"rate", "depth"})) {
            // The depth falls back to 0, so a rate alone has no audible effect.
            layer.VibratoRate = Number(*vibrato, at, "rate", 5, 0, 50);
            layer.VibratoDepth = Number(*vibrato, at, "depth", 0, 0, 1200);
        }
    }
    return layer;
}

int Reader::Rate(const Json& object, const std::string& path) {
    const float rate = Number(object, path, "rate", 44100, 0, 1e6f);
    // Both rates are exact as floats, so comparing them directly works. A value Number has
    // rejected comes back as 44100 and is not reported twice.
    if (rate != 44100 && rate != 22050) {
        Fail(Join(path, "rate"), "rate is 44100 or 22050");
        return 44100;
    }
    return static_cast<int>(rate);
}

// Issues stand in the order they were noted, so the message names the first one met while reading,
// such as "layers[0].wave: a layer needs a wave".
void Reader::Throw() const {
    if (Issues.empty()) return;
    const ContentIssue& first = Issues.front();
    throw std::invalid_argument(first.Key + ": " + first.Message);
}

}  // namespace engine::synth
