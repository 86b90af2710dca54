#pragma once

#include <string>
#include <string_view>

namespace game {

/// The bundles the game names in code. A bundle's file is its member name in lower case; bundles named by
/// table rows follow the same rule.
enum class AssetsBundles {
    Config = 0,         ///< the tables, loaded at once when the game starts
    MonsterCommon = 1,  ///< queued at start-up
    Indicators = 2,     ///< queued on every battle entry; also the indicators' atlas
    DropItem1 = 3,      ///< queued on every battle entry
    HeroCommom = 4,     ///< queued at start-up
    UIPrefab = 5,       ///< queued at start-up
    Sounds = 6,         ///< queued at start-up; the interface sounds
    QualityEffect = 7,  ///< on first use: the quality glow of drops
    BingSkill = 8,      ///< on first use: ice skill effects
    WingSkill = 9,
    FireSkill = 10,
    TuSkill = 11,
    LeiSkill = 12,
};

/// The member name, as the bundle is called in code ("HeroCommom").
std::string_view BundleName(AssetsBundles bundle);
/// The lower-cased name that files and lookups use.
std::string BundleFileName(AssetsBundles bundle);
/// Lower-cases ASCII letters; bundle and asset names are compared this way.
std::string ToLowerName(std::string_view name);
/// The name of a bundle's main object: the lower-cased bundle name before its first ".".
std::string MainObjectName(std::string_view bundleName);

}  // namespace game
