#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// A sound as plain 16-bit samples: what synthesis makes, what the cook stores and what a clip plays.
///
/// Stereo samples are interleaved left, right. Only 44100 and 22050 Hz, mono or stereo, are used.
struct Pcm {
    int SampleRate = 44100;
    int Channels = 1;
    std::vector<int16_t> Samples;

    /// Sample frames (one sample per channel).
    size_t Frames() const { return Channels > 0 ? Samples.size() / static_cast<size_t>(Channels) : 0; }
    double Seconds() const { return SampleRate > 0 ? static_cast<double>(Frames()) / SampleRate : 0; }
};

/// The bytes of a canonical RIFF/WAVE file (PCM, 16-bit) holding `pcm`.
std::vector<uint8_t> EncodeWav(const Pcm& pcm);
/// Reads what EncodeWav writes (and any 16-bit PCM WAVE file); throws std::runtime_error on anything else.
Pcm DecodeWav(const std::vector<uint8_t>& bytes);

}  // namespace engine
