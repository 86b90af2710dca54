#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"

/// The building blocks that sound recipes and music scores share: one oscillator layer with its pitch
/// sweep, envelope, filters and distortion, rendered to floats. Internal to the audio module.
namespace engine::synth {

enum class Wave { Sine, Triangle, Saw, Square, Noise };

/// Seconds for attack, decay and release; Sustain is a level 0..1 held until the note is let go.
struct Envelope {
    float Attack = 0.005f;
    float Decay = 0.1f;
    float Sustain = 0.7f;
    float Release = 0.08f;
};

struct Layer {
    Wave Shape = Wave::Sine;
    float Volume = 1;
    float Frequency = 440;     ///< Hz at the start (noise: sample-and-hold rate, 0 for white noise)
    float FrequencyEnd = 0;    ///< Hz at the end of the layer; 0 keeps Frequency
    bool LinearSweep = false;  ///< otherwise the sweep is exponential (even in pitch)
    float Duty = 0.5f;         ///< square waves: the high part of each period
    Envelope Env;
    float Lowpass = 0;       ///< one-pole cut-off in Hz; 0 is off
    float Highpass = 0;      ///< one-pole cut-off in Hz; 0 is off
    float Drive = 0;         ///< 0..1 soft saturation
    int Crush = 0;           ///< bits kept (2..16); 0 is off
    float VibratoRate = 0;   ///< Hz
    float VibratoDepth = 0;  ///< cents
};

/// Shortest attack and release, in seconds, so that no layer starts or ends on a step.
constexpr float MinEdge = 0.0015f;

std::optional<Wave> WaveNamed(std::string_view name);
/// "C4", "F#3", "Bb5" as a MIDI note number (C4 = 60, A4 = 69); empty when it is not a note.
std::optional<int> NoteNumber(std::string_view name);
float NoteFrequency(int midi);

/// The envelope's level `t` seconds in, for a note held `gate` seconds.
float EnvelopeAt(const Envelope& env, double t, double gate);

/// Renders a layer held for `gate` seconds, followed by its release, at `rate` samples a second.
std::vector<float> RenderLayer(const Layer& layer, double gate, int rate, Random& noise);

/// Adds `source` into `target` from `at`, scaled by `gain`; samples past the end are dropped.
void MixInto(std::vector<float>& target, const std::vector<float>& source, size_t at, float gain);

}  // namespace engine::synth

namespace engine::synth {

/// Scales `samples` so that the loudest reaches `peak` (0..1 of full scale) and rounds them to 16 bits.
std::vector<int16_t> Normalise(const std::vector<float>& samples, float peak);

}  // namespace engine::synth
