/*
 * Reads a music score from JSON and renders it into a seamless stereo loop. ReadScore builds the
 * Score through its helper readers, which report problems to a shared Reader and carry on, so
 * CheckMusic can list several at once. SynthesizeMusic reads the same way, then has MixTrack
 * repeat each track's notes across the loop, with RenderVoice making the sound of each pitch from
 * instrument layers or the built-in drum kit. One seeded noise generator runs through all voices,
 * so the order of tracks and notes can matter to the result.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "engine/audio/Synth.h"
#include "engine/audio/SynthReader.h"

namespace engine {
namespace {

using synth::Json;

/// The reserved instrument name of the drum kit.
constexpr std::string_view KitName = "kit";
// A drum's place here is its pitch number and its row in KitLayers, so both lists must keep the
// same order.
constexpr std::string_view Drums[] = {"kick", "snare", "hat", "openhat"};

struct InstrumentLayer {
    synth::Layer Voice;
    float Detune = 0;  // cents
    int Octave = 0;
    float Bend = 0;  // semitones over the note
};

struct Instrument {
    std::vector<InstrumentLayer> Layers;
    // Share of a note's length for which it is held: at 120 beats a minute a one-beat note lasts
    // 0.5 s and is held for 0.45 s.
    float Gate = 0.9f;
};

struct Note {
    std::vector<int> Pitches;  // MIDI numbers, or indices into Drums on the kit; empty for a rest
    double Beats = 1;
};

struct Track {
    std::string InstrumentName;
    float Volume = 1;
    float Pan = 0;
    int Octave = 0;
    std::vector<Note> Notes;
};

struct Score {
    int Rate = 44100;
    float Gain = 0.8f;
    uint64_t Seed = 1;
    float Tempo = 120;
    int Bars = 8;
    int BeatsPerBar = 4;
    std::map<std::string, Instrument> Instruments;
    std::vector<Track> Tracks;
};

// On a problem the instrument comes back partly filled and ReadScore still stores it, so a track
// naming it is not reported as well for an unknown name.
Instrument ReadInstrument(synth::Reader& reader, const Json& json, const std::string& path) {
    Instrument instrument;
    if (!reader.Object(json, path, {"layers", "gate"})) return instrument;
    instrument.Gate = reader.Number(json, path, "gate", 0.9f, 0.05f, 1);
    const auto layers = json.find("layers");
    if (layers == json.end() || !layers->is_array() || layers->empty()) {
        reader.Fail(synth::Reader::Join(path, "layers"), "an instrument needs a list of layers");
        return instrument;
    }
    for (size_t i = 0; i < layers->size(); ++i) {
        const std::string at = synth::Reader::At(synth::Reader::Join(path, "layers"), i);
        const Json& layer = (*layers)[i];
        if (!reader.Object(layer, at, {NORVANE_SYNTH_LAYER_KEYS, "detune", "octave", "bend"})) continue;
        InstrumentLayer read{reader.CommonLayer(layer, at)};
        read.Detune = reader.Number(layer, at, "detune", 0, -1200, 1200);
        read.Octave = static_cast<int>(reader.Number(layer, at, "octave", 0, -4, 4));
        read.Bend = reader.Number(layer, at, "bend", 0, -48, 48);
        instrument.Layers.push_back(read);
    }
    return instrument;
}

/// "4", "0.5" or "1/3" beats; negative when it is none of these.
double ParseBeats(const std::string& text) {
    // For "1/3", stod stops after the 1, so used points at the slash, and the rest gives the
    // divisor. Empty or non-numeric text makes stod throw, which ends as -1. A zero or negative
    // length can be returned as it is; ReadNote reports it.
    try {
        size_t used = 0;
        const double value = std::stod(text, &used);
        if (used == text.size()) return value;
        if (text[used] != '/') return -1;
        const std::string rest = text.substr(used + 1);
        const double divisor = std::stod(rest, &used);
        return used == rest.size() && divisor > 0 ? value / divisor : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

std::optional<int> DrumIndex(std::string_view name) {
    for (size_t i = 0; i < std::size(Drums); ++i) {
        if (Drums[i] == name) return static_cast<int>(i);
    }
    return std::nullopt;
}

Note ReadNote(synth::Reader& reader, const Json& json, const std::string& path, bool kit) {
    Note note;
    const std::string text = json.is_string() ? json.get<std::string>() : "";
    const size_t colon = text.find(':');
    if (colon == std::string::npos) {
        reader.Fail(path, "a note is \"NAME:BEATS\", such as \"C4:1\" or \"R:0.5\"");
        return note;
    }
    note.Beats = ParseBeats(text.substr(colon + 1));
    if (note.Beats <= 0) reader.Fail(path, "bad length in \"" + text + "\"");
    const std::string names = text.substr(0, colon);
    // A rest has no pitches but keeps its length, so MixTrack still moves on by its beats.
    if (names == "R" || names == "r") return note;
    // Splits a chord at each plus: "C4+E4" gives C4 from 0, then E4 from 3. The test is <= so that
    // a trailing plus leaves an empty last name: "kick+" is reported as an unknown drum.
    for (size_t start = 0; start <= names.size();) {
        const size_t plus = std::min(names.find('+', start), names.size());
        const std::string name = names.substr(start, plus - start);
        const auto pitch = kit ? DrumIndex(name) : synth::NoteNumber(name);
        if (pitch)
            note.Pitches.push_back(*pitch);
        else
            reader.Fail(path, std::string(kit ? "unknown drum \"" : "unknown note \"") + name + "\"");
        start = plus + 1;
    }
    return note;
}

Track ReadTrack(synth::Reader& reader, const Json& json, const std::string& path, const Score& score) {
    Track track;
    if (!reader.Object(json, path, {"instrument", "volume", "pan", "octave", "notes"})) return track;
    const auto instrument = json.find("instrument");
    if (instrument == json.end() || !instrument->is_string()) {
        reader.Fail(synth::Reader::Join(path, "instrument"), "a track needs an instrument name");
    } else {
        track.InstrumentName = instrument->get<std::string>();
        // Needs score.Instruments filled already, which is why ReadScore reads the instruments
        // before the tracks.
        if (track.InstrumentName != KitName && !score.Instruments.count(track.InstrumentName))
            reader.Fail(synth::Reader::Join(path, "instrument"),
                        "unknown instrument \"" + track.InstrumentName + "\"");
    }
    track.Volume = reader.Number(json, path, "volume", 1, 0, 4);
    track.Pan = reader.Number(json, path, "pan", 0, -1, 1);
    track.Octave = static_cast<int>(reader.Number(json, path, "octave", 0, -4, 4));
    const auto notes = json.find("notes");
    const std::string at = synth::Reader::Join(path, "notes");
    if (notes == json.end() || !notes->is_array() || notes->empty()) {
        reader.Fail(at, "a track needs a list of notes");
        return track;
    }
    double beats = 0;
    for (size_t i = 0; i < notes->size(); ++i) {
        track.Notes.push_back(
            ReadNote(reader, (*notes)[i], synth::Reader::At(at, i), track.InstrumentName == KitName));
        beats += track.Notes.back().Beats;
    }
    const double loop = static_cast<double>(score.Bars) * score.BeatsPerBar;
    // With 8 bars of 4 beats the loop is 32 beats: notes lasting 4 beats fit 8 times, while 5
    // beats would fit 6.4 times and are refused. The tolerance lets sums of thirds through despite
    // rounding.
    const double repeats = loop / beats;
    if (beats > 0 && std::abs(repeats - std::round(repeats)) > 1e-6)
        reader.Fail(at, "the notes last " + std::to_string(beats) + " beats, which do not fill the loop of " +
                            std::to_string(loop) + " beats evenly");
    return track;
}

Score ReadScore(synth::Reader& reader, const Json& json) {
    Score score;
    if (!reader.Object(json, "",
                       {"rate", "gain", "seed", "tempo", "bars", "beatsPerBar", "instruments", "tracks"}))
        return score;
    score.Rate = reader.Rate(json, "");
    score.Gain = reader.Number(json, "", "gain", 0.8f, 0.01f, 1);
    score.Seed = static_cast<uint64_t>(reader.Number(json, "", "seed", 1, 0, 1e9f));
    score.Tempo = reader.Number(json, "", "tempo", 120, 20, 400);
    score.Bars = static_cast<int>(reader.Number(json, "", "bars", 8, 1, 256));
    score.BeatsPerBar = static_cast<int>(reader.Number(json, "", "beatsPerBar", 4, 1, 16));
    if (const auto instruments = json.find("instruments"); instruments != json.end()) {
        if (!instruments->is_object())
            reader.Fail("instruments", "expected an object of instruments by name");
        else {
            for (const auto& [name, value] : instruments->items()) {
                if (name == KitName) reader.Fail("instruments." + name, "\"kit\" is the drum kit's name");
                score.Instruments[name] = ReadInstrument(reader, value, "instruments." + name);
            }
        }
    }
    const auto tracks = json.find("tracks");
    if (tracks == json.end() || !tracks->is_array() || tracks->empty()) {
        reader.Fail("tracks", "a score needs a list of tracks");
        return score;
    }
    for (size_t i = 0; i < tracks->size(); ++i)
        score.Tracks.push_back(ReadTrack(reader, (*tracks)[i], synth::Reader::At("tracks", i), score));
    return score;
}

}  // namespace

// Runs the same reading as SynthesizeMusic but renders nothing; the score itself is dropped.
std::vector<ContentIssue> CheckMusic(const nlohmann::ordered_json& score) {
    synth::Reader reader;
    ReadScore(reader, score);
    return reader.Issues;
}

}  // namespace engine

namespace engine {
namespace {

synth::Layer Drum(synth::Wave wave, float volume, float from, float to, float decay, float high, float low) {
    synth::Layer layer;
    layer.Shape = wave;
    layer.Volume = volume;
    layer.Frequency = from;
    layer.FrequencyEnd = to;
    layer.Env = {0.001f, decay, 0, 0.01f};
    layer.Highpass = high;
    layer.Lowpass = low;
    return layer;
}

/// The kit: a kick that drops from a thump into a low sine, a snare of a short tone body under bright
/// noise, and closed and open hats of high noise.
const std::vector<synth::Layer>& KitLayers(int drum) {
    using synth::Wave;
    static const std::vector<synth::Layer> kit[] = {
        {Drum(Wave::Sine, 1, 150, 42, 0.28f, 0, 0), Drum(Wave::Noise, 0.15f, 0, 0, 0.012f, 1500, 0)},
        {Drum(Wave::Triangle, 0.5f, 200, 150, 0.08f, 0, 0), Drum(Wave::Noise, 0.7f, 0, 0, 0.16f, 1200, 9000)},
        {Drum(Wave::Noise, 0.7f, 0, 0, 0.04f, 7000, 0)},
        {Drum(Wave::Noise, 0.5f, 0, 0, 0.3f, 6500, 0)},
    };
    return kit[drum];
}

// Renders one pitch of a note as a single channel, each layer on its own and then summed. The gate
// passed in is the note's full length in seconds, which the instrument's own gate shortens; on the
// kit neither it nor the track's octave is used.
std::vector<float> RenderVoice(const Score& score, const Track& track, int pitch, double gate,
                               Random& noise) {
    std::vector<float> voice;
    auto add = [&](const std::vector<float>& layer) {
        if (layer.size() > voice.size()) voice.resize(layer.size());
        synth::MixInto(voice, layer, 0, 1);
    };
    if (track.InstrumentName == KitName) {
        // A drum is struck, not held: its gate lasts its attack and decay, down to silence.
        for (const synth::Layer& layer : KitLayers(pitch))
            add(synth::RenderLayer(layer, layer.Env.Attack + layer.Env.Decay, score.Rate, noise));
        return voice;
    }
    const Instrument& instrument = score.Instruments.at(track.InstrumentName);
    for (const InstrumentLayer& layer : instrument.Layers) {
        synth::Layer playing = layer.Voice;
        const int shifted = pitch + 12 * (track.Octave + layer.Octave);
        // 1200 cents make an octave, so a detune of 1200 doubles the frequency and 10 raises it by
        // about 0.6 percent.
        playing.Frequency = synth::NoteFrequency(shifted) * std::pow(2.0f, layer.Detune / 1200);
        // A bend of 12 semitones ends an octave up, at twice the start. Without a bend the layer's
        // own end frequency stays as read.
        if (layer.Bend != 0) playing.FrequencyEnd = playing.Frequency * std::pow(2.0f, layer.Bend / 12);
        // Must follow the lines above, which set a pitch for every shape; noise goes in with 0 for
        // both, as in the kit.
        if (layer.Voice.Shape == synth::Wave::Noise) playing.Frequency = playing.FrequencyEnd = 0;
        add(synth::RenderLayer(playing, gate * instrument.Gate, score.Rate, noise));
    }
    return voice;
}

/// Mixes one track into the stereo loop; what rings past the end wraps round to the start.
void MixTrack(const Score& score, const Track& track, std::vector<float>& left, std::vector<float>& right,
              Random& noise) {
    const double secondsPerBeat = 60.0 / score.Tempo;
    const double loopBeats = static_cast<double>(score.Bars) * score.BeatsPerBar;
    const size_t frames = left.size();
    // Constant-power panning keeps a track equally loud wherever it sits.
    const double angle = (track.Pan + 1) * std::numbers::pi / 4;
    // Pan -1 gives an angle of 0, all left; pan 0 gives a quarter of pi and about 0.707 on each
    // side. Before the volume, the squares of the two factors sum to 1.
    const float toLeft = static_cast<float>(std::cos(angle) * track.Volume);
    const float toRight = static_cast<float>(std::sin(angle) * track.Volume);
    double beat = 0;
    // Starts the notes again until the loop is full. The small margin keeps a sum of beats that
    // rounds to just under the end from starting one note too many.
    for (size_t i = 0; beat < loopBeats - 1e-9; i = (i + 1) % track.Notes.size()) {
        const Note& note = track.Notes[i];
        // Worked out from the beat each time, so rounding does not add up: at 120 beats a minute
        // and 44100 Hz, beat 3 starts at frame 66150. The modulo covers a start that rounds up to
        // the very end.
        const size_t start = static_cast<size_t>(std::llround(beat * secondsPerBeat * score.Rate)) % frames;
        for (int pitch : note.Pitches) {
            const auto voice = RenderVoice(score, track, pitch, note.Beats * secondsPerBeat, noise);
            for (size_t s = 0; s < voice.size(); ++s) {
                left[(start + s) % frames] += voice[s] * toLeft;
                right[(start + s) % frames] += voice[s] * toRight;
            }
        }
        beat += note.Beats;
    }
}

void RemoveMean(std::vector<float>& samples) {
    // Summed in double, as a float total would lose precision over so many samples. With no
    // samples the mean is 0 instead of 0 / 0.
    double sum = 0;
    for (float sample : samples)
        sum += sample;
    const float mean = samples.empty() ? 0 : static_cast<float>(sum / samples.size());
    for (float& sample : samples)
        sample -= mean;
}

}  // namespace

Pcm SynthesizeMusic(const nlohmann::ordered_json& json) {
    synth::Reader reader;
    const Score score = ReadScore(reader, json);
    // Rendering relies on what ReadScore checks: MixTrack takes notes modulo their count and steps
    // by their beats, so an empty list or a zero length must not get past this point.
    reader.Throw();
    const double seconds = static_cast<double>(score.Bars) * score.BeatsPerBar * 60.0 / score.Tempo;
    // 8 bars of 4 beats at 120 make 16 s, or 705600 frames at 44100 Hz.
    const size_t frames = static_cast<size_t>(std::llround(seconds * score.Rate));
    std::vector<float> left(frames), right(frames);
    Random noise(score.Seed);
    for (const Track& track : score.Tracks)
        MixTrack(score, track, left, right, noise);
    // A loop has no edges to fade, so its offset comes out as a plain mean rather than a filter.
    RemoveMean(left);
    RemoveMean(right);
    std::vector<float> interleaved(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        interleaved[2 * i] = left[i];
        interleaved[2 * i + 1] = right[i];
    }
    Pcm pcm;
    pcm.SampleRate = score.Rate;
    pcm.Channels = 2;
    pcm.Samples = synth::Normalise(interleaved, score.Gain);
    return pcm;
}

}  // namespace engine
