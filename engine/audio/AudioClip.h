#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/Pcm.h"

namespace engine {

/// Playable sound data: 16-bit PCM uploaded once into an OpenAL buffer on the open device.
///
/// Shared: sources hold a shared_ptr, so a clip lives while anything plays it. Clips must be released
/// before the device closes (a clip that outlives it frees nothing, as the device took its buffers along).
class AudioClip {
public:
    /// Uploads `pcm`, opening the default device if none is open.
    static std::shared_ptr<AudioClip> Make(Pcm pcm);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const Pcm& Data() const { return _pcm; }
    /// Seconds at normal pitch.
    float Length() const { return static_cast<float>(_pcm.Seconds()); }
    int Frequency() const { return _pcm.SampleRate; }
    int Channels() const { return _pcm.Channels; }
    size_t Frames() const { return _pcm.Frames(); }
    /// The OpenAL buffer name.
    uint32_t Buffer() const { return _buffer; }

private:
    explicit AudioClip(Pcm pcm) : _pcm(std::move(pcm)) {}
    Pcm _pcm;
    uint32_t _buffer = 0;
    uint64_t _deviceSerial = 0;
};

}  // namespace engine
