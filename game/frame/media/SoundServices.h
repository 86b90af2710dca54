#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/frame/Singleton.h"
#include "game/frame/media/SoundData.h"

namespace engine {
class AudioClip;
}

namespace game {

/// The audio clips of the game's sounds, cached by "Bundle@Clip" for the run, and a pool of play records.
///
/// A clip is the cooked sound (WAV bytes) stored under its name in an already loaded bundle. Misses are
/// cached too, so a missing clip costs one lookup. Clips are shared with the sources that play them.
/// Main thread only.
class SoundServices final : public Singleton<SoundServices> {
public:
    /// The clip named "Bundle@Clip", or null when the bundle does not hold it. A bundle that is not loaded
    /// logs the asset layer's error and gives null without caching, so a later load still finds it.
    std::shared_ptr<engine::AudioClip> TryGetAudioClip(const std::string& name);

    /// An idle record, or a new one when none is idle.
    std::shared_ptr<SoundData> GetSoundData();
    /// Clears the record and keeps it for the next play.
    void ReturnToSoundPool(std::shared_ptr<SoundData> data);

    size_t IdleSoundDataCount() const { return _soundPool.size(); }

private:
    friend class Singleton<SoundServices>;
    SoundServices() = default;

    std::shared_ptr<engine::AudioClip> Load(const std::string& bundle, const std::string& clip);

    std::map<std::string, std::shared_ptr<engine::AudioClip>> _audioClips;
    std::vector<std::shared_ptr<SoundData>> _soundPool;
};

}  // namespace game
