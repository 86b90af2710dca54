#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

/// Plays one clip, flat (spatial blend 0) or from its transform as heard by the AudioListener (1),
/// or in between.
///
/// Lives on its object; its OpenAL source is made on first use and freed with the component. A source
/// whose object is deactivated stops. Time() is seconds into the clip; it reads 0 once a clip has ended,
/// and the finished callback runs in the frame the end is heard (not after Stop()). Pitch scales speed
/// and length alike. Muting silences it while time runs on.
class AudioSource final : public Component {
public:
    /// Turns a content clip key into a clip; set by the asset layer. Null means no such clip.
    using ClipSource = std::function<std::shared_ptr<AudioClip>(const std::string& key)>;
    static void SetClipSource(ClipSource source);

    ~AudioSource() override;
    void Fields(FieldVisitor& visitor) override;

    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    /// Stops whatever played and sets the clip to play next.
    void SetClip(std::shared_ptr<AudioClip> clip);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    /// Sounding now: false when stopped, finished or paused.
    bool IsPlaying() const;
    bool IsPaused() const;

    /// Seconds into the clip (at the clip's own rate, whatever the pitch).
    float Time() const;
    /// Seeks; before Play, sets where the next Play starts.
    void SetTime(float seconds);

    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);
    float SpatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float blend);
    /// Distance (units) within which a positioned sound is at full volume; it halves at twice that.
    float MinDistance() const { return _minDistance; }
    void SetMinDistance(float distance);
    /// Distance beyond which a positioned sound gets no quieter.
    float MaxDistance() const { return _maxDistance; }
    void SetMaxDistance(float distance);

    /// Runs when a play reaches the end of a clip that does not loop. Not run by Stop() or deactivation.
    void SetOnFinished(std::function<void()> finished) { _onFinished = std::move(finished); }
    /// Whether the last Play ran to its end (cleared by the next Play).
    bool Finished() const { return _finished; }

    /// Applies transforms and levels to every source, renders the loopback device for `seconds` and
    /// reports finished plays. The end of every frame calls it.
    static void UpdateAll(double seconds);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    unsigned Source();
    void Release();
    /// Position and gain from the transform, the listener, the volume, the mute and the blend.
    void ApplyPlacement();
    void CheckFinished();

    std::shared_ptr<AudioClip> _clip;
    std::string _clipKey;
    bool _playOnAwake = false;
    bool _loop = false;
    bool _mute = false;
    float _volume = 1;
    float _pitch = 1;
    float _spatialBlend = 0;
    float _minDistance = 1;
    float _maxDistance = 500;
    float _pendingTime = 0;  // where the next Play starts
    bool _started = false;   // a Play is under way (playing or paused) as far as we know
    bool _finished = false;
    bool _listed = false;
    unsigned _source = 0;
    uint64_t _serial = 0;  // the device the source belongs to
    std::function<void()> _onFinished;
};

/// Registers the audio components by class name.
void RegisterAudioComponents();

}  // namespace engine
