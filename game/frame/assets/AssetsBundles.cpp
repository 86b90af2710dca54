/*
 * Maps bundle enum values to names and lowers names to the form used for files and lookups.
 */
#include "game/frame/assets/AssetsBundles.h"

#include <array>

namespace game {

std::string_view BundleName(AssetsBundles bundle) {
    // Indexed by the enum value, so order and count must follow `AssetsBundles`; a value outside
    // gives an empty name.
    static constexpr std::array<std::string_view, 13> names = {
        "Config",        "MonsterCommon", "Indicators", "DropItem1", "HeroCommom", "UIPrefab", "Sounds",
        "QualityEffect", "BingSkill",     "WingSkill",  "FireSkill", "TuSkill",    "LeiSkill"};
    const auto index = static_cast<size_t>(bundle);
    return index < names.size() ? names[index] : std::string_view();
}

std::string BundleFileName(AssetsBundles bundle) {
    return ToLowerName(BundleName(bundle));
}

std::string ToLowerName(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

std::string MainObjectName(std::string_view bundleName) {
    std::string lower = ToLowerName(bundleName);
    // Without a dot `find` gives npos and the whole name stays; "UIPrefab.x" gives "uiprefab".
    return lower.substr(0, lower.find('.'));
}

}  // namespace game
