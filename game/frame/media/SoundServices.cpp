#include "game/frame/media/SoundServices.h"

#include <exception>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Pcm.h"
#include "game/frame/LogHelper.h"
#include "game/frame/assets/ResourcesService.h"

namespace game {

std::shared_ptr<engine::AudioClip> SoundServices::TryGetAudioClip(const std::string& name) {
    if (auto cached = _audioClips.find(name); cached != _audioClips.end()) return cached->second;
    const size_t at = name.find('@');
    if (at == std::string::npos) {
        _audioClips.emplace(name, nullptr);  // names no bundle: it can never be found
        return nullptr;
    }
    std::shared_ptr<engine::AudioClip> clip;
    try {
        clip = Load(name.substr(0, at), name.substr(at + 1));
    } catch (const std::exception& error) {
        // The bundle is not loaded (yet): say so, and look again next time.
        LogHelper::LogError(error);
        return nullptr;
    }
    _audioClips.emplace(name, clip);
    return clip;
}

std::shared_ptr<engine::AudioClip> SoundServices::Load(const std::string& bundle, const std::string& clip) {
    ResourcesService* resources = ResourcesService::Instance();
    if (resources == nullptr)
        throw std::runtime_error("no resource service to find sound " + bundle + "@" + clip);
    auto main = resources->GetAsset(bundle);
    auto bytes = main->Bundle ? main->Bundle->GetBytes(clip) : nullptr;
    if (!bytes) return nullptr;
    try {
        return engine::AudioClip::Make(engine::DecodeWav(*bytes));
    } catch (const std::exception& error) {
        LogHelper::LogError(error);  // damaged content: cached as missing
        return nullptr;
    }
}

std::shared_ptr<SoundData> SoundServices::GetSoundData() {
    if (_soundPool.empty()) return std::make_shared<SoundData>();
    auto data = std::move(_soundPool.front());
    _soundPool.erase(_soundPool.begin());
    return data;
}

void SoundServices::ReturnToSoundPool(std::shared_ptr<SoundData> data) {
    if (!data) return;
    data->ResetData();
    // Handed back twice, a record would later serve two sources at once.
    for (const auto& idle : _soundPool) {
        if (idle == data) return;
    }
    _soundPool.push_back(std::move(data));
}

}  // namespace game
