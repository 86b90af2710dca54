/*
 * Plays clips through OpenAL sources that are made on first use and remade when the device has
 * changed. Source() makes one and lists the component in Live; UpdateAll then walks that list at
 * the end of each frame, placing the sounds, rendering the device and reporting finished plays.
 * _started tells a play that is under way or has just run out from one ended by Stop, and
 * _pendingTime holds a start position until Play uses it. Levels are computed here from transform
 * and listener, as OpenAL's own distance model is off.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <exception>

#include <AL/al.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

AudioSource::ClipSource& Clips() {
    static AudioSource::ClipSource source;
    return source;
}

/// Sources that have an OpenAL source, walked each frame.
std::vector<Handle<AudioSource>>& Live() {
    static std::vector<Handle<AudioSource>> live;
    return live;
}

ALint StateOf(unsigned source) {
    ALint state = AL_INITIAL;
    if (source != 0) alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

}  // namespace

void AudioSource::SetClipSource(ClipSource source) {
    Clips() = std::move(source);
}

AudioSource::~AudioSource() {
    Release();
}

// Only the clip's key is visited, not the clip; Awake looks it up through the clip source.
void AudioSource::Fields(FieldVisitor& v) {
    v.Visit("Clip", _clipKey);
    v.Refers("Clip", "sound");
    v.Visit("PlayOnAwake", _playOnAwake);
    v.Visit("Loop", _loop);
    v.Visit("Mute", _mute);
    v.Visit("Volume", _volume);
    v.Visit("Pitch", _pitch);
    v.Visit("SpatialBlend", _spatialBlend);
    v.Visit("MinDistance", _minDistance);
    v.Visit("MaxDistance", _maxDistance);
}

void AudioSource::Awake() {
    if (_clip || _clipKey.empty()) return;
    if (Clips()) _clip = Clips()(_clipKey);
    if (!_clip) Log::Warning("audio source on \"{}\": no clip \"{}\"", Owner().Name(), _clipKey);
}

void AudioSource::OnEnable() {
    if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Release();
}

// Returns this component's source, making one if there is none or it belonged to another device. A
// new source starts with OpenAL's defaults, so loop, pitch, buffer and placement are all set
// again.
unsigned AudioSource::Source() {
    if (_source != 0 && _serial == AudioDevice::Serial()) return _source;
    AudioDevice::Get();
    ALuint source = 0;
    alGenSources(1, &source);
    _source = source;
    // ApplyPlacement below does nothing unless the source and its serial are both stored.
    _serial = AudioDevice::Serial();
    // Placement is worked out here against the listener, so OpenAL always hears it from the origin.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcei(source, AL_LOOPING, _loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_PITCH, _pitch);
    if (_clip) alSourcei(source, AL_BUFFER, static_cast<ALint>(_clip->Buffer()));
    // The entry stays until UpdateAll finds the component gone, so a remade source must not be
    // listed twice.
    if (!_listed) {
        _listed = true;
        Live().push_back(Handle<AudioSource>(this));
    }
    ApplyPlacement();
    return _source;
}

void AudioSource::Release() {
    if (_source != 0 && _serial == AudioDevice::Serial()) {
        ALuint source = _source;
        alSourceStop(source);
        // A buffer attached to a source cannot be deleted, so it is detached before the clip may
        // go.
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
    }
    _source = 0;
    _started = false;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // OpenAL refuses a new buffer on a playing or paused source, so it stops first.
    Stop();
    _clip = std::move(clip);
    _pendingTime = 0;
    if (_source != 0) alSourcei(Source(), AL_BUFFER, _clip ? static_cast<ALint>(_clip->Buffer()) : 0);
}

void AudioSource::Play() {
    if (!_clip || !IsActiveAndEnabled()) return;
    const unsigned source = Source();
    // Back to the initial state, so that a source already playing or paused starts over and the
    // offset set next applies to the new play.
    alSourceRewind(source);
    if (_pendingTime > 0)
        alSourcei(source, AL_SAMPLE_OFFSET, static_cast<ALint>(_pendingTime * _clip->Frequency()));
    ApplyPlacement();
    alSourcePlay(source);
    _pendingTime = 0;
    _started = true;
    _finished = false;
}

void AudioSource::Stop() {
    if (_source != 0 && _serial == AudioDevice::Serial()) alSourceStop(_source);
    _started = false;
    _pendingTime = 0;
}

void AudioSource::Pause() {
    if (_started && StateOf(_source) == AL_PLAYING) alSourcePause(_source);
}

void AudioSource::UnPause() {
    // Only from paused: alSourcePlay on a playing source would start it over.
    if (_started && StateOf(_source) == AL_PAUSED) alSourcePlay(_source);
}

bool AudioSource::IsPlaying() const {
    return _started && StateOf(_source) == AL_PLAYING;
}
bool AudioSource::IsPaused() const {
    return _started && StateOf(_source) == AL_PAUSED;
}

float AudioSource::Time() const {
    if (!_started || !_clip) return _pendingTime;
    const ALint state = StateOf(_source);
    if (state != AL_PLAYING && state != AL_PAUSED) return 0;  // ran to its end
    ALint offset = 0;
    alGetSourcei(_source, AL_SAMPLE_OFFSET, &offset);
    return static_cast<float>(offset) / static_cast<float>(_clip->Frequency());
}

void AudioSource::SetTime(float seconds) {
    const float length = _clip ? _clip->Length() : 0;
    seconds = std::clamp(seconds, 0.0f, length);
    const ALint state = StateOf(_source);
    if (_started && _clip && (state == AL_PLAYING || state == AL_PAUSED)) {
        // The last frame is the furthest seek: in a clip of 2 s at 44100 Hz, 5 s is cut to 2 s, or
        // frame 88200, then to 88199. An empty clip would give -1, which max raises to 0.
        const auto frame = std::min<ALint>(static_cast<ALint>(seconds * _clip->Frequency()),
                                           static_cast<ALint>(_clip->Frames()) - 1);
        alSourcei(_source, AL_SAMPLE_OFFSET, std::max<ALint>(frame, 0));
    } else {
        _pendingTime = seconds;
    }
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (_source != 0) alSourcei(Source(), AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    if (_source != 0) ApplyPlacement();
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_source != 0) ApplyPlacement();
}

void AudioSource::SetPitch(float pitch) {
    _pitch = std::clamp(pitch, 0.01f, 8.0f);  // OpenAL mixes no faster than this many times
    if (_source != 0) alSourcef(Source(), AL_PITCH, _pitch);
}

void AudioSource::SetSpatialBlend(float blend) {
    _spatialBlend = std::clamp(blend, 0.0f, 1.0f);
    if (_source != 0) ApplyPlacement();
}

void AudioSource::SetMinDistance(float distance) {
    // Kept above zero because ApplyPlacement divides by a distance that starts at this value; the
    // change is heard at the next placement.
    _minDistance = std::max(distance, 0.01f);
}
void AudioSource::SetMaxDistance(float distance) {
    _maxDistance = std::max(distance, 0.01f);
}

}  // namespace engine

namespace engine {

void AudioSource::ApplyPlacement() {
    if (_source == 0 || _serial != AudioDevice::Serial()) return;
    const float blend = Clamp01(_spatialBlend);
    float gain = _mute ? 0 : _volume;
    Vec3 direction{0, 0, 1};  // straight ahead is heard in the middle
    if (blend > 0) {
        Vec3 offset = GetTransform().Position();
        if (AudioListener* listener = AudioListener::Current()) {
            const Transform& ears = listener->GetTransform();
            offset = glm::inverse(ears.Rotation()) * (offset - ears.Position());
        }
        // Inverse-distance fall-off, clamped like OpenAL's, blended with the flat level.
        const float distance =
            std::clamp(glm::length(offset), _minDistance, std::max(_minDistance, _maxDistance));
        // At full blend with a minimum of 1, a distance of 2 gives 0.5; at half blend the same
        // spot gives 0.75.
        gain *= 1 + (_minDistance / distance - 1) * blend;
        // A half-blended sound leans toward its side instead of jumping there.
        const Vec3 toward = SafeNormalize(offset);
        const Vec3 leaned = SafeNormalize(direction + (toward - direction) * blend);
        // Nothing is left when the two cancel out, as for a half-blended sound straight behind; it
        // then stays in the middle.
        if (glm::length(leaned) > 0) direction = leaned;
    }
    // OpenAL's space is right-handed with -z ahead; ours has +z ahead.
    alSource3f(_source, AL_POSITION, direction.x, direction.y, -direction.z);
    alSourcef(_source, AL_GAIN, gain);
}

void AudioSource::CheckFinished() {
    if (!_started || StateOf(_source) != AL_STOPPED) return;
    // Cleared before the callback, which may call Play again and set it anew.
    _started = false;
    _finished = true;
    _pendingTime = 0;
    if (!_onFinished) return;
    auto finished = _onFinished;  // the callback may replace itself
    try {
        finished();
    } catch (const std::exception& error) {
        Log::Error("audio source on \"{}\": finished callback failed: {}", Owner().Name(), error.what());
    }
}

void AudioSource::UpdateAll(double seconds) {
    auto& live = Live();
    for (size_t i = 0; i < live.size();) {
        AudioSource* source = live[i].Get();
        if (source == nullptr) {
            // The last entry fills the gap and i stays, so the moved one is looked at next.
            live[i] = live.back();
            live.pop_back();
            continue;
        }
        source->ApplyPlacement();
        ++i;
    }
    // After placement, so this frame's levels are heard; before the finished check, as a loopback
    // source reaches its end only by rendering.
    AudioDevice::Get().Render(seconds);
    // By index and by handle: a callback may start, stop or destroy sources.
    for (size_t i = 0; i < live.size(); ++i) {
        // A copy, as a callback that starts a new source can make the list move in memory.
        const Handle<AudioSource> source = live[i];
        if (source) source->CheckFinished();
    }
}

void RegisterAudioComponents() {
    ClassRegistry::AddComponent<AudioSource>("AudioSource");
    ClassRegistry::AddComponent<AudioListener>("AudioListener");
}

}  // namespace engine
