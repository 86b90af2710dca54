/*
 * Uploads PCM into an OpenAL buffer on the open device and frees that buffer with the clip.
 */
#include "engine/audio/AudioClip.h"

#include <AL/al.h>

#include "engine/audio/AudioDevice.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Make(Pcm pcm) {
    AudioDevice::Get();
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(pcm)));
    const Pcm& data = clip->_pcm;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, data.Channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, data.Samples.data(),
                 static_cast<ALsizei>(data.Samples.size() * sizeof(int16_t)), data.SampleRate);
    clip->_buffer = buffer;
    clip->_deviceSerial = AudioDevice::Serial();
    return clip;
}

AudioClip::~AudioClip() {
    // Another device may give out the same buffer name, so the buffer is deleted only while the
    // device it was made on is open.
    if (_buffer != 0 && _deviceSerial == AudioDevice::Serial()) {
        ALuint buffer = _buffer;
        alDeleteBuffers(1, &buffer);
    }
}

}  // namespace engine
