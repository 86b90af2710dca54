#include "game/frame/media/AudioServices.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "game/battle/PlayerDataServices.h"
#include "game/config/ConfigService.h"
#include "game/config/ProgressTables.h"
#include "game/frame/LogHelper.h"
#include "game/frame/RandomHelper.h"
#include "game/frame/TimerService.h"
#include "game/frame/media/AudioSourceBase.h"
#include "game/frame/media/SoundServices.h"

namespace game {

namespace {

// The pitch glide: 1.5 s in steps of 0.025 s, sixty of them.
constexpr float PitchGlideSeconds = 1.5f;
constexpr float PitchGlideInterval = 0.025f;
constexpr float PitchGlideSteps = 60;

const SoundConfig* Row(int id) {
    return ConfigService::sharedInstance().TryGet<SoundConfig>(id);
}

}  // namespace

const engine::Vec3 AudioServices::DefaultPos{0, 0, 0};

AudioServices::AudioServices() : _bgmAudioSource(std::make_shared<AudioSourceBase>()) {}

void AudioServices::InitData() {
    _bgmAudioSource->GO().SetName(BGMName);
    // The music source is the first entry of the playing list for the rest of the run.
    if (std::find(_playingAudio.begin(), _playingAudio.end(), _bgmAudioSource) == _playingAudio.end())
        _playingAudio.insert(_playingAudio.begin(), _bgmAudioSource);
    auto& player = PlayerDataServices::Instance();
    IsMute = player.IsEffectMute.Value() == 1;
    IsBGMMute = player.IsBGMMute.Value() == 1;
    SetMute(IsMute);
    SetBGMMute(IsBGMMute);
    ChangeLoopBGM(0);
    IsLoaded = true;
}

void AudioServices::Update() {
    // By index, holding the current source: a source that finishes leaves the list during the walk.
    for (size_t i = 0; i < _playingAudio.size(); ++i) {
        std::shared_ptr<AudioSourceBase> source = _playingAudio[i];
        source->Update();
    }
}

void AudioServices::ChangeLoopBGM(int isBattle) {
    lastPlayedIndex = isBattle;
    if (isBattle == 0) {
        _currentBGMIndex = 2;
        HomeStep();
    } else if (isBattle == 1) {
        const int index = RandomHelper::RandomNumber(3, 5);
        _currentBGMIndex = index;
        BattleStep(BattleMusicBase + index);
    }
}

void AudioServices::HomeStep() {
    // 10000, 10001, 10000, 10001, ... : each piece's end moves the index on by one.
    int id = HomeMusicB;
    if (_currentBGMIndex < 1) {
        _currentBGMIndex = 1;
    } else if (_currentBGMIndex > 1) {
        _currentBGMIndex = 0;
        id = HomeMusicA;
    }
    PlayBGM(id, [this] {
        ++_currentBGMIndex;
        HomeStep();
    });
}

void AudioServices::BattleStep(int id) {
    PlayBGM(id, [this, id] { BattleStep(id); });
}

void AudioServices::PlayBGM(int id, Action action) {
    const SoundConfig* row = Row(id);
    _tempConfig = row;
    if (row == nullptr) return MusicMissing(id, "no row in the sound table");
    // A piece that cannot start would run its completion at once and start the next piece of its loop
    // at once, for ever if no piece of the loop has a clip: the loop stops here instead.
    if (!SoundServices::Instance().TryGetAudioClip(row->ABName + "@" + row->ClipName))
        return MusicMissing(id, "no clip " + row->ABName + "@" + row->ClipName);
    auto record = SoundServices::Instance().GetSoundData();
    record->SetData(row, std::move(action));
    _bgmAudioSource->PlaySound(record);
}

void AudioServices::MusicMissing(int id, const std::string& why) {
    _bgmAudioSource->Stop();
    if (_missingMusic.insert(id).second)
        LogHelper::LogError("music " + std::to_string(id) + " cannot play: " + why + "; the music stops");
}

void AudioServices::Play2DSound(int id, Action action) {
    StartEffect(id, nullptr, std::move(action));
}

void AudioServices::PlaySound(int id, const engine::Vec3& position, Action action) {
    StartEffect(id, &position, std::move(action));
}

void AudioServices::StartEffect(int id, const engine::Vec3* position, Action action) {
    const SoundConfig* row = Row(id);
    _tempConfig = row;
    // A sound that does not start still ends for its caller: callers chain work on the completion.
    if (row == nullptr || !CheckPlayingSound(*row)) return Run(action);
    std::shared_ptr<AudioSourceBase> source = GetEffectAudioSource();
    auto record = SoundServices::Instance().GetSoundData();
    std::weak_ptr<AudioSourceBase> weak = source;
    record->SetData(row, [this, weak, action] { ReturnToEffectPool(weak.lock(), action); });
    if (!source->PlaySound(record)) return;  // no clip: the completion has run and parked the source
    if (position != nullptr) source->SetPos(*position);
    AddToPlaying(source);
    // A battle sound started behind the pause window waits for it to close; interface sounds play on.
    if (IsEffectPause && row->ABName != _soundsAbName) source->Pause(true);
}

bool AudioServices::CheckPlayingSound(const SoundConfig& config) {
    if (config.Priority > 0) return true;
    _checkCount = 0;
    for (const auto& playing : _playingAudio) {
        const auto& data = playing->SoundData();
        if (data && data->Config != nullptr && data->Config->Id == config.Id) ++_checkCount;
    }
    return _checkCount < _playingIdenticalCount;
}

std::shared_ptr<AudioSourceBase> AudioServices::GetEffectAudioSource() {
    std::shared_ptr<AudioSourceBase> source;
    if (_effectAudioPool.empty()) {
        source = std::make_shared<AudioSourceBase>();
    } else {
        source = _effectAudioPool.front();
        _effectAudioPool.erase(_effectAudioPool.begin());
    }
    if (source->IsMute() != IsMute) source->SetMute(IsMute);
    return source;
}

void AudioServices::ReturnToEffectPool(std::shared_ptr<AudioSourceBase> source, Action action) {
    if (!source) return;
    source->Stop();
    Run(action);
    std::erase(_playingAudio, source);
    source->SetPos(DefaultPos);
    SoundServices::Instance().ReturnToSoundPool(source->SoundData());
    if (std::find(_effectAudioPool.begin(), _effectAudioPool.end(), source) == _effectAudioPool.end())
        _effectAudioPool.push_back(source);
}

void AudioServices::AddToPlaying(std::shared_ptr<AudioSourceBase> source) {
    _playingAudio.push_back(std::move(source));
}

void AudioServices::SetMute(bool mute) {
    IsMute = mute;
    PlayerDataServices::Instance().IsEffectMute.SetValue(mute ? 1 : 0);
    MuteAllAudioSource();
}

void AudioServices::MuteAllAudioSource() {
    // The music source is skipped by identity, so this holds before InitData puts it first too.
    for (const auto& source : _playingAudio) {
        if (source != _bgmAudioSource) source->SetMute(IsMute);
    }
}

void AudioServices::SetBGMMute(bool mute) {
    IsBGMMute = mute;
    PlayerDataServices::Instance().IsBGMMute.SetValue(mute ? 1 : 0);
    _bgmAudioSource->SetMute(mute);
}

void AudioServices::PauseEffectAudioSource(bool isPause) {
    if (isPause == IsEffectPause) return;
    for (const auto& source : _playingAudio) {
        if (source == _bgmAudioSource) continue;
        const auto& data = source->SoundData();
        if (data && data->Config != nullptr && data->Config->ABName != _soundsAbName) source->Pause(isPause);
    }
    IsEffectPause = isPause;
}

void AudioServices::PauseBGMAudioSource(bool isPause) {
    if (isPause == IsBGMPause) return;
    IsBGMPause = isPause;
    _bgmAudioSource->Pause(isPause);
}

void AudioServices::PauseAllAudioSource(bool isPause, Action) {
    PauseEffectAudioSource(isPause);
    PauseBGMAudioSource(isPause);
}

int AudioServices::GetCurrentVolume() {
    return PlayerDataServices::Instance().CurrentVolume.Value();
}

void AudioServices::SetVolume(int volume) {
    PlayerDataServices::Instance().CurrentVolume.SetValue(volume);
}

void AudioServices::SetAudioPlayPitch(float num) {
    const float step = (num - _bgmAudioSource->Pitch()) / PitchGlideSteps;
    std::shared_ptr<AudioSourceBase> music = _bgmAudioSource;
    TimerService::Instance().Decrease(
        PitchGlideSeconds, [music, num] { music->SetPitch(num); }, PitchGlideInterval,
        [music, step] {
            music->SetPitch(music->Pitch() + step);
            return false;
        });
}

void AudioServices::Run(const Action& action) {
    if (!action) return;
    try {
        action();
    } catch (const std::exception& error) {
        // The caller's follow-up failed; the sound's own bookkeeping must still finish.
        LogHelper::LogError(error);
    }
}

}  // namespace game
