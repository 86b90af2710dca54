/*
 * Turns a text id into the text of one language. The chosen language comes from a saved cell that
 * is built on first use from the device language; the row is then fetched from ConfigService and
 * Column picks the field. The switching cycle in UseLanguage is narrower than the set of columns
 * that can be shown.
 */
#include "game/config/LanguageHelper.h"

#include <array>
#include <string_view>

#include <fmt/format.h>

#include "engine/host/Device.h"
#include "game/config/ConfigService.h"
#include "game/config/LanguageConfig.h"
#include "game/frame/LogHelper.h"
#include "game/frame/save/LocalData.h"
#include "game/frame/save/PlayerDataKey.h"

namespace game {
namespace {

/// The languages the settings button cycles through, in its order. English closes the cycle, so a
/// player who tries the button can always come back to the texts they started with.
constexpr std::array<int, 3> UseLanguage{static_cast<int>(LanguageNumber::ChineseTraditional),
                                         static_cast<int>(LanguageNumber::ChineseSimplified),
                                         static_cast<int>(LanguageNumber::English)};

// English and any value outside the cases share the final return.
int DeviceLanguage() {
    switch (engine::Device::Facts().SystemLanguage) {
        case engine::Language::ChineseSimplified:
            return static_cast<int>(LanguageNumber::ChineseSimplified);
        case engine::Language::ChineseTraditional:
            return static_cast<int>(LanguageNumber::ChineseTraditional);
        case engine::Language::English:
            break;
    }
    return static_cast<int>(LanguageNumber::English);
}

// Built on the first call rather than at program start, so the device facts must be ready by then.
// The initializer calls IsHaveLanguage, which must never come back here: re-entering a static's
// initialization is undefined.
LocalDataInt& LanguageCell() {
    static LocalDataInt cell = [] {
        const int device = DeviceLanguage();
        const int fallback =
            LanguageHelper::IsHaveLanguage(device) ? device : static_cast<int>(LanguageNumber::English);
        return LocalDataInt(std::string(PlayerDataKey::SystemLanguage), fallback);
    }();
    return cell;
}

// Answers a reference into `row`, valid only as long as the row is. Numbers 6 and 40 both read the
// simplified column, and an unknown number falls to English.
const std::string& Column(const LanguageConfig& row, int language) {
    switch (static_cast<LanguageNumber>(language)) {
        case LanguageNumber::Chinese:
        case LanguageNumber::ChineseSimplified:
            return row.ChineseSimplified;
        case LanguageNumber::ChineseTraditional:
            return row.ChineseTraditional;
        case LanguageNumber::French:
            return row.French;
        case LanguageNumber::German:
            return row.German;
        case LanguageNumber::Italian:
            return row.Italian;
        case LanguageNumber::Japanese:
            return row.Japanese;
        case LanguageNumber::Korean:
            return row.Korean;
        case LanguageNumber::Spanish:
            return row.Spanish;
        default:  // Portuguese and Dutch texts are kept but never shown
            return row.English;
    }
}

}  // namespace

int LanguageHelper::SystemLanguage() {
    return LanguageCell().Value();
}

void LanguageHelper::SetSystemLanguage(int language) {
    // Any number is stored as given. With 14, French is shown although it is outside the cycle,
    // and GetNextLanguage then answers 41.
    LanguageCell().SetValue(language);
}

std::string LanguageHelper::GetLanguage(int id) {
    return GetLanguage(id, SystemLanguage());
}

std::string LanguageHelper::GetLanguage(int id, int chooseLanguage) {
    const auto* row = ConfigService::sharedInstance().Get<LanguageConfig>(id);
    if (row == nullptr) {
        LogHelper::LogError(fmt::format("LanguageConfig未找到Id : {}", id));
        return "";
    }
    return Column(*row, chooseLanguage);
}

// Runs 41, 40, 10 and back to 41. The loop stops one short of the end so that `at + 1` stays in
// range. Nothing is stored; that takes a call to SetSystemLanguage.
int LanguageHelper::GetNextLanguage() {
    const int chosen = SystemLanguage();
    for (size_t at = 0; at + 1 < UseLanguage.size(); ++at)
        if (UseLanguage[at] == chosen) return UseLanguage[at + 1];
    return UseLanguage.front();
}

bool LanguageHelper::IsHaveLanguage(int systemLanguage) {
    for (int language : UseLanguage)
        if (language == systemLanguage) return true;
    return false;
}

}  // namespace game
