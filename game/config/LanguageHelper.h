#pragma once

#include <string>

namespace game {

/// Language numbers as the device reports a language; saves store them, so they never change.
enum class LanguageNumber {
    Chinese = 6,
    English = 10,
    French = 14,
    German = 15,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Portuguese = 28,
    Spanish = 34,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
};

/// The texts the player sees, by text id, in the chosen language.
///
/// The chosen language lives in the save (key "108") in a cell this helper owns for the run; before the
/// player picks one it is the device's language when that is one the player can switch between (the
/// two Chinese scripts), else English. The device language is read once, when the cell is first used.
class LanguageHelper {
public:
    static int SystemLanguage();
    /// Writes through to the save object; the file is written later with the rest of the save.
    static void SetSystemLanguage(int language);

    /// The text in the chosen language; "" (logged) for an id the table lacks. An empty cell stays empty.
    static std::string GetLanguage(int id);
    static std::string GetLanguage(int id, int chooseLanguage);
    /// The language after the chosen one in the switching cycle; the first of the cycle when the chosen
    /// one is the last or not in it.
    static int GetNextLanguage();
    /// Whether the player can switch to that language.
    static bool IsHaveLanguage(int systemLanguage);
};

}  // namespace game
