#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/assets/SpriteAtlas.h"
#include "game/frame/Singleton.h"

namespace game {

/// Serves sprites out of atlas bundles, loading the bundle on first use.
///
/// Sprites are cached for the run by bundle, atlas and sprite name, so two atlases that both hold a
/// sprite of one name each give their own. Unloading a bundle forgets its sprites. Main thread only.
class AltasServices final : public Singleton<AltasServices> {
public:
    /// The sprite `textrueName` of atlas `altasName` in `bundleName`, or null. A bundle whose main object
    /// is no atlas logs an error; a sprite the atlas lacks gives null quietly. Needs a live ResourcesService.
    std::shared_ptr<const engine::Sprite> GetSprite(const std::string& textrueName,
                                                    const std::string& bundleName,
                                                    const std::string& altasName);
    void ForgetBundle(const std::string& lowerBundleName);

private:
    friend class Singleton<AltasServices>;
    AltasServices() = default;

    using Key = std::tuple<std::string, std::string, std::string>;  // lower bundle, lower atlas, sprite
    std::map<Key, std::shared_ptr<const engine::Sprite>> _sprites;
};

}  // namespace game
