/*
 * Plays one clip at a time on an engine audio source and finds its end by watching the playback
 * time. PlaySound takes over a record, sets the clip and resets the clock; Update, called each
 * frame by the owner, runs the record's completion once enough of the clip has played. Access to
 * the engine goes through GO(), which makes the object when there is no live one.
 */
#include "game/frame/media/AudioSourceBase.h"

#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/battle/PlayerDataServices.h"
#include "game/config/ProgressTables.h"
#include "game/frame/Define.h"
#include "game/frame/media/SoundData.h"
#include "game/frame/media/SoundServices.h"

namespace game {

AudioSourceBase::AudioSourceBase() {
    GO();
}

engine::GameObject& AudioSourceBase::GO() {
    if (engine::GameObject* live = _go.Get(); live != nullptr && !live->Destroying()) return *live;
    engine::GameObject& made = engine::Runtime::Get().CreateObject("Sound", &Define::Sound().GetTransform());
    _go = made;
    _audioSource = made.AddComponent<engine::AudioSource>();
    return made;
}

engine::AudioSource& AudioSourceBase::AudioSource() {
    // Called for its effect: if the object was destroyed, this makes a new one and refreshes
    // _audioSource before it is dereferenced.
    GO();
    return *_audioSource;
}

bool AudioSourceBase::PlaySound(std::shared_ptr<game::SoundData> soundData) {
    _soundData = std::move(soundData);
    const SoundConfig* row = _soundData ? _soundData->Config : nullptr;
    auto clip = row != nullptr ? SoundServices::Instance().TryGetAudioClip(row->ABName + "@" + row->ClipName)
                               : nullptr;
    engine::AudioSource& source = AudioSource();
    source.SetClip(clip);
    if (!clip) {
        // A copy: the completion may clear the record it belongs to while it runs.
        if (_soundData && _soundData->Complete) std::function<void()>(_soundData->Complete)();
        return false;
    }
    _length = clip->Length();
    // Below any real time, so the first reading is accepted. If 30 were left from the previous
    // piece, a first reading of 0 would count as a fall back, store the full length and end the
    // new piece at once.
    _currentTime = -1;
    SetSpatialBlend(static_cast<float>(row->SpatialBlend));
    source.Play();
    return true;
}

void AudioSourceBase::SetMute(bool mute) {
    AudioSource().SetMute(mute);
}

bool AudioSourceBase::IsMute() {
    return AudioSource().Mute();
}

void AudioSourceBase::Pause(bool pause) {
    if (pause)
        AudioSource().Pause();
    else
        AudioSource().UnPause();
}

void AudioSourceBase::Stop() {
    AudioSource().Stop();
}

float AudioSourceBase::Pitch() {
    return AudioSource().Pitch();
}

void AudioSourceBase::SetPitch(float pitch) {
    AudioSource().SetPitch(pitch);
}

void AudioSourceBase::SetPos(const engine::Vec3& position) {
    GO().GetTransform().SetPosition(position);
}

void AudioSourceBase::SetSpatialBlend(float value) {
    const bool spatial = PlayerDataServices::Instance().IsOpenSpatialBlend.Value() == 1;
    AudioSource().SetSpatialBlend(spatial ? value : 0);
}

void AudioSourceBase::Update() {
    if (!_soundData || _soundData->Config == nullptr || _length <= 0) return;
    // With a 2 s clip and Duration 1, readings of 1.95 and then 0 store 1.95 and then 2, and 2 / 2
    // reaches 1.
    SetcurrentTime(AudioSource().Time());
    // Duration is the fraction of the clip after which the sound counts as finished.
    if (_soundData->Config->Duration <= _currentTime / _length && _soundData->Complete) {
        // A copy: the completion may hand the record back (clearing it) or start another piece.
        std::function<void()> complete = _soundData->Complete;
        // Nothing here marks the sound as finished, so the completion must start another piece or
        // take the source out of the update list, or it runs again next frame.
        complete();
    }
}

}  // namespace game
