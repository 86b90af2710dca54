#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine {
class AudioSource;
}

namespace game {

struct SoundData;

/// One engine audio source on an object of its own under the persistent "[Sound]" root, and the play
/// record it is playing.
///
/// Made and kept for the run by AudioServices (shared, never destroyed after use). The object is held by
/// handle; if something destroys it (a runtime shutdown), it is made again on the next use. Ends are found
/// by Update, which watches the playback time: a time that falls back counts as the clip's whole length.
class AudioSourceBase {
public:
    AudioSourceBase();

    /// Plays the record's clip; false, after running the record's completion, when there is no clip.
    bool PlaySound(std::shared_ptr<game::SoundData> soundData);
    void SetMute(bool mute);
    void Pause(bool pause);
    void SetPos(const engine::Vec3& position);
    /// The row's blend while the player has positional sound switched on, else flat.
    void SetSpatialBlend(float value);
    /// Runs the record's completion once the row's fraction of the clip has played.
    void Update();

    void Stop();
    bool IsMute();
    float Pitch();
    void SetPitch(float pitch);

    engine::GameObject& GO();
    engine::AudioSource& AudioSource();
    const std::shared_ptr<game::SoundData>& SoundData() const { return _soundData; }
    float Length() const { return _length; }
    float currentTime() const { return _currentTime; }
    /// Stores a time not below the last one; a smaller one (the clip ended or wrapped) stores the length.
    void SetcurrentTime(float value) { _currentTime = value >= _currentTime ? value : _length; }

private:
    engine::Handle<engine::GameObject> _go;
    engine::Handle<engine::AudioSource> _audioSource;
    std::shared_ptr<game::SoundData> _soundData;
    float _length = 0;        // seconds
    float _currentTime = -1;  // seconds; -1 right after a start
};

}  // namespace game
