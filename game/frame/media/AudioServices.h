#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/frame/Singleton.h"

namespace game {

class AudioSourceBase;
struct SoundConfig;

/// Plays the game's music and sound effects by sound id (rows of the sound table).
///
/// A service for the run, made on first use and set up by InitData on the first entry into the home
/// scene; the main loop calls Update every frame after the battle step. One music source plays the home
/// loop or a battle loop; effects play on pooled sources, flat or at a world position, at most five of one
/// sound at a time. Music and effects are muted separately (the player's settings cells), effects pause
/// with the pause window and music with the loading window, and the end of every sound is found here,
/// each frame, from its playback time. Every completion a caller passes runs exactly once, whether the
/// sound played, was dropped by the limit or had no clip. Main thread only.
class AudioServices final : public Singleton<AudioServices> {
public:
    using Action = std::function<void()>;

    static constexpr int HomeMusicA = 10000;
    static constexpr int HomeMusicB = 10001;
    static constexpr int BattleMusicBase = 10000;  ///< plus 3 or 4
    static constexpr const char* BGMName = "BGM";

    /// Where idle effect sources are parked.
    static const engine::Vec3 DefaultPos;

    bool IsMute = false;     ///< sound effects muted
    bool IsBGMMute = false;  ///< music muted
    bool IsEffectPause = false;
    bool IsBGMPause = false;
    bool IsLoaded = false;  ///< InitData has run
    int lastPlayedIndex = 0;

    void InitData();
    void Update();

    /// 0: the home loop; 1: a battle loop; any other value changes no music.
    void ChangeLoopBGM(int isBattle);
    void PlayBGM(int id, Action action);
    /// An effect that is not placed in the world (windows, buttons, the battle flow).
    void Play2DSound(int id, Action action = {});
    /// An effect heard from `position` (when the player has positional sound on and the row asks).
    void PlaySound(int id, const engine::Vec3& position, Action action = {});

    /// Whether one more of this sound may start: a row with a priority always may; otherwise fewer than
    /// five sources may be playing it.
    bool CheckPlayingSound(const SoundConfig& config);
    std::shared_ptr<AudioSourceBase> GetEffectAudioSource();
    /// Ends an effect: stops it, runs `action`, and parks the source and its record.
    void ReturnToEffectPool(std::shared_ptr<AudioSourceBase> source, Action action);
    void AddToPlaying(std::shared_ptr<AudioSourceBase> source);

    void SetMute(bool mute);
    void SetBGMMute(bool mute);
    void PauseEffectAudioSource(bool isPause);
    void PauseBGMAudioSource(bool isPause);
    /// Both pauses; the action is not used.
    void PauseAllAudioSource(bool isPause, Action action);
    int GetCurrentVolume();
    /// Stores the volume setting; no source follows it.
    void SetVolume(int volume);
    /// Glides the music's pitch to `num` over 1.5 s.
    void SetAudioPlayPitch(float num);

    const std::shared_ptr<AudioSourceBase>& BgmAudioSource() const { return _bgmAudioSource; }
    const std::vector<std::shared_ptr<AudioSourceBase>>& PlayingAudio() const { return _playingAudio; }
    size_t IdleEffectSourceCount() const { return _effectAudioPool.size(); }
    int CurrentBGMIndex() const { return _currentBGMIndex; }

private:
    friend class Singleton<AudioServices>;
    AudioServices();

    void HomeStep();
    void BattleStep(int id);
    void StartEffect(int id, const engine::Vec3* position, Action action);
    /// Logs once per id that a music piece cannot start, and silences the music.
    void MusicMissing(int id, const std::string& why);
    void MuteAllAudioSource();
    static void Run(const Action& action);

    std::shared_ptr<AudioSourceBase> _bgmAudioSource;
    std::vector<std::shared_ptr<AudioSourceBase>> _effectAudioPool;
    std::vector<std::shared_ptr<AudioSourceBase>> _playingAudio;
    int _currentBGMIndex = 0;
    const int _playingIdenticalCount = 5;
    int _checkCount = 0;
    const SoundConfig* _tempConfig = nullptr;
    const std::string _soundsAbName = "Sounds";
    std::set<int> _missingMusic;  // music ids that could not start, logged once each
};

}  // namespace game
