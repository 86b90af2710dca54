/*
 * Looks a sprite up in the cache first and, on a miss, gets the bundle loaded if needed, takes the
 * atlas from its asset and searches that. Only a found sprite is cached, so a missing one is
 * searched for again on the next call.
 */
#include "game/frame/assets/AltasServices.h"

#include <stdexcept>

#include "game/frame/LogHelper.h"
#include "game/frame/assets/AssetsBundles.h"
#include "game/frame/assets/ResourcesService.h"

namespace game {

std::shared_ptr<const engine::Sprite> AltasServices::GetSprite(const std::string& textrueName,
                                                               const std::string& bundleName,
                                                               const std::string& altasName) {
    // Bundle and atlas names match in either letter case, the sprite name exactly.
    const Key key{ToLowerName(bundleName), ToLowerName(altasName), textrueName};
    if (auto cached = _sprites.find(key); cached != _sprites.end()) return cached->second;
    ResourcesService* resources = ResourcesService::Instance();
    if (resources == nullptr) throw std::logic_error("no ResourcesService to load " + bundleName);
    if (!resources->IsABLoaded(bundleName)) resources->LoadBundle(bundleName);
    auto main = resources->GetAsset(bundleName, altasName);
    if (!main->Atlas) {
        LogHelper::LogError("图集中没有" + textrueName + "精灵");
        return nullptr;
    }
    auto sprite = main->Atlas->Find(textrueName);
    if (sprite) _sprites.emplace(key, sprite);
    return sprite;
}

void AltasServices::ForgetBundle(const std::string& lowerBundleName) {
    // Compares with the lowered name in the key, so an argument with capitals matches nothing.
    for (auto it = _sprites.begin(); it != _sprites.end();) {
        it = std::get<0>(it->first) == lowerBundleName ? _sprites.erase(it) : std::next(it);
    }
}

}  // namespace game
