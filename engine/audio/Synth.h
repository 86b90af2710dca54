#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/Pcm.h"
#include "engine/core/Prefab.h"

namespace engine {

/// Sound synthesis: every sound and piece of music of the game is made from a recipe at cook time.
///
/// **Sound recipe** (mono 16-bit): an object with
/// - `"rate"`: 44100 (default) or 22050; `"gain"`: peak level after normalising, 0..1 (default 0.8);
/// - `"fade"`: seconds of fade at both ends so that nothing clicks (default 0.004, at least 0.001);
/// - `"length"`: seconds (default: where the last layer ends); `"seed"`: noise seed (default 1);
/// - `"layers"`: a non-empty list of layers, each with
///   - `"wave"`: "sine", "triangle", "saw", "square" or "noise" (required);
///   - `"start"`, `"length"`: seconds (default 0 and 0.2); the length includes the release;
///   - `"pitch"`, `"pitchEnd"`: Hz or a note name ("A4"); a sweep from one to the other over the layer,
///     exponential unless `"sweep": "linear"`; noise uses pitch as a sample-and-hold rate (default white);
///   - `"volume"` (default 1), `"duty"` (square, 0.05..0.95, default 0.5);
///   - `"envelope"`: {"attack", "decay", "sustain", "release"} in seconds, sustain a level 0..1;
///   - `"lowpass"`, `"highpass"`: one-pole cut-offs in Hz; `"drive"`: soft saturation 0..1;
///     `"crush"`: bits kept, 2..16; `"vibrato"`: {"rate": Hz, "depth": cents}.
///
/// **Music score** (stereo 16-bit, loops seamlessly: tails past the end wrap round to the start):
/// - `"rate"`, `"gain"`, `"seed"` as above; `"tempo"`: beats a minute; `"bars"`, `"beatsPerBar"`
///   (default 4): the loop is bars × beatsPerBar beats long;
/// - `"instruments"`: name → {"layers": [...], "gate": fraction of a note's length it is held (default
///   0.9)}; instrument layers take the sound layer keys except start, length, pitch and pitchEnd, plus
///   `"detune"` (cents), `"octave"` (shift) and `"bend"` (semitones of sweep over the note);
/// - `"tracks"`: a list of {"instrument": name or "kit" for the drum kit, "volume" (default 1), "pan"
///   (-1 left .. 1 right), "octave", "notes"}. Notes are "C4:1" (name and beats), "C4+E4+G4:2" (a chord),
///   "R:0.5" (a rest); beats may be fractions ("1/3"). The kit plays "kick", "snare", "hat" and "openhat".
///   A track's notes repeat until the loop is full.
///
/// Check* list every unknown key, waveform, note, instrument or drum and every bad value with its key
/// path ("layers[2].wave"); Synthesize* throw std::invalid_argument naming the first such issue.
std::vector<ContentIssue> CheckSound(const nlohmann::ordered_json& recipe);
Pcm SynthesizeSound(const nlohmann::ordered_json& recipe);

std::vector<ContentIssue> CheckMusic(const nlohmann::ordered_json& score);
Pcm SynthesizeMusic(const nlohmann::ordered_json& score);

}  // namespace engine
