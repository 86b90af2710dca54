/*
 * Declares the row type that holds one text per language, and its table; ConfigRecord picks up the
 * three constants by name to build import, export and copy.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/ACategory.h"

namespace game {

/// One text id in every language.
struct LanguageConfig final : ConfigRecord<LanguageConfig> {
    static constexpr std::string_view RecordClass = "LanguageConfig";
    // Nothing is skipped, so an authoring row needs all twelve cells present, though they may be
    // empty.
    static constexpr std::array<int, 0> UnreadCells{};
    static constexpr bool ExportEndsWithTab = false;

    std::string ChineseSimplified;
    std::string ChineseTraditional;
    std::string English;
    std::string German;
    std::string Italian;
    std::string Spanish;
    std::string French;
    std::string Portuguese;
    std::string Dutch;
    std::string Japanese;
    std::string Korean;

    void Fields(engine::FieldVisitor& visitor) override;
};

class LanguageConfigCategory final : public ACategoryOf<LanguageConfig> {};

}  // namespace game
