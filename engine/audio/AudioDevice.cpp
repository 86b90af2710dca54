/*
 * Opens one OpenAL device for the process, falling back from the default output to a loopback
 * device, and renders the loopback one in step with the frame. Open fills the handles through
 * OpenDefault or OpenLoopback, gives the device a new serial and hooks AudioSource::UpdateAll to
 * the end of the frame, which in turn calls Render. Clips and sources compare the serial to tell
 * whether their OpenAL names still belong to the open device.
 */
#include "engine/audio/AudioDevice.h"

#include <cstring>
#include <string>

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

std::unique_ptr<AudioDevice>& Instance() {
    static std::unique_ptr<AudioDevice> device;
    return device;
}

uint64_t& CurrentSerial() {
    static uint64_t serial = 0;
    return serial;
}

/// Renders every frame from its end, after routines have started and stopped sounds and cameras moved.
void InstallFrameSystem() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Runtime::Get().AddSystem(Phase::EndOfFrame, 1000, [] {
        // UpdateAll calls AudioDevice::Get, which would open a device again after Close, hence the
        // check.
        if (AudioDevice::IsOpen()) AudioSource::UpdateAll(Time::UnscaledDeltaTime());
    });
}

}  // namespace

struct AudioDevice::Handles {
    ALCdevice* Device = nullptr;
    ALCcontext* Context = nullptr;
};

namespace {

/// Makes `context` current and keeps both; on failure closes them and answers false.
bool Adopt(ALCdevice*& keptDevice, ALCcontext*& keptContext, ALCdevice* device, ALCcontext* context) {
    // A null context means that creation failed or was skipped on purpose; the device is closed
    // either way, so the caller must not use it after a false.
    if (context == nullptr || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    keptDevice = device;
    keptContext = context;
    return true;
}

}  // namespace

AudioDevice& AudioDevice::Open(Options options) {
    auto& instance = Instance();
    if (instance) return *instance;
    instance.reset(new AudioDevice());
    instance->_al = std::make_unique<Handles>();
    if (options.Loopback) {
        if (!instance->OpenLoopback(options.SampleRate))
            throw std::runtime_error("cannot open a loopback device");
    } else if (!instance->OpenDefault()) {
        Log::Warning("no sound device could be opened; sound is mixed off-line and not heard");
        if (!instance->OpenLoopback(options.SampleRate))
            throw std::runtime_error("cannot open a loopback device");
    }
    static uint64_t opened = 0;
    // The count outlives Close, which sets only the current serial to 0: open, close and open
    // again gives 1, 0, 2, so names from the first device do not match the second.
    CurrentSerial() = ++opened;
    InstallFrameSystem();
    return *instance;
}

AudioDevice& AudioDevice::Get() {
    return IsOpen() ? *Instance() : Open();
}
bool AudioDevice::IsOpen() {
    return Instance() != nullptr;
}
uint64_t AudioDevice::Serial() {
    return CurrentSerial();
}

void AudioDevice::Close() {
    Instance().reset();
    CurrentSerial() = 0;
}

AudioDevice::~AudioDevice() {
    // A context has to be let go before it is destroyed, and destroyed before its device closes.
    alcMakeContextCurrent(nullptr);
    if (_al->Context) alcDestroyContext(_al->Context);
    if (_al->Device) alcCloseDevice(_al->Device);
}

bool AudioDevice::OpenDefault() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) return false;
    // OpenAL's silent fallback plays in real time to nowhere; loopback at least follows the frame.
    const char* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    ALCcontext* context =
        name && std::strcmp(name, "No Output") != 0 ? alcCreateContext(device, nullptr) : nullptr;
    if (!Adopt(_al->Device, _al->Context, device, context)) return false;
    _loopback = false;
    ALCint rate = 44100;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    _sampleRate = rate;
    alDistanceModel(AL_NONE);  // sources compute their own fall-off, blended with their flat level
    Log::Info("sound on \"{}\" at {} Hz", name, rate);
    return true;
}

bool AudioDevice::OpenLoopback(int sampleRate) {
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (device == nullptr) return false;
    // Key and value pairs ended by 0. Stereo float must match _last, into which Render has the
    // samples written.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!Adopt(_al->Device, _al->Context, device, context)) return false;
    _loopback = true;
    _sampleRate = sampleRate;
    alDistanceModel(AL_NONE);
    return true;
}

void AudioDevice::Render(double seconds) {
    if (!_loopback || seconds <= 0) return;
    // At 44100 Hz a call for 0.0125 s owes 551.25 frames: 551 are rendered and 0.25 is carried
    // over, so the output does not drift behind the frame time.
    _owedFrames += seconds * _sampleRate;
    const auto frames = static_cast<ALCsizei>(_owedFrames);
    _owedFrames -= frames;
    // Two floats a frame. It is emptied even when no whole frame is due, so LastRendered does not
    // repeat the call before.
    _last.assign(static_cast<size_t>(frames) * 2, 0.0f);
    if (frames > 0) alcRenderSamplesSOFT(_al->Device, _last.data(), frames);
    _renderedFrames += static_cast<uint64_t>(frames);
    if (_capture) _captured.insert(_captured.end(), _last.begin(), _last.end());
}

}  // namespace engine
