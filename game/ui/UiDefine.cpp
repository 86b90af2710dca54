/*
 * Turns window and package enum values into the strings they are looked up by. Windows go through
 * a table indexed by the enum's number, packages through a switch, and neither function fails on a
 * value outside its enum.
 */
#include "game/ui/UiDefine.h"

#include <array>

namespace game {

std::string UiEnumName(UiEnum value) {
    // Position is the only link to the enum, so entry 18 must stay "Panel_Idle". A new window
    // needs its entry at its own number and a larger array size.
    static const std::array<const char*, 26> names = {"Panel_Battle",         "Panel_ChangeLevelMask",
                                                      "Panel_ConfirmBack",    "Panel_HandShank",
                                                      "Panel_MonsterCreate",  "Panel_Pause",
                                                      "Panel_Resurgence",     "Panel_SelectElement",
                                                      "Panel_UnLockFunction", "Panel_UpGrade",
                                                      "Panel_Victory",        "Panel_Guide",
                                                      "Panel_Loading",        "Panel_AttributeInfo",
                                                      "Panel_Element",        "Panel_EquipInfo",
                                                      "Panel_EquipIntensify", "Panel_Hero",
                                                      "Panel_Idle",           "Panel_InfoMain",
                                                      "Panel_Main",           "Panel_Setting",
                                                      "Panel_SkillCombRule",  "Panel_SkillIntensify",
                                                      "Panel_HideMask",       "Panel_Tip"};
    const auto index = static_cast<size_t>(value);
    // An unlisted value becomes its number as text: 26 gives "26". A negative one turns huge in
    // the cast and also ends here.
    return index < names.size() ? names[index] : std::to_string(index);
}

std::string UiPackageName(UiPackageEnum value) {
    switch (value) {
        case UiPackageEnum::Null:
            return "Null";
        case UiPackageEnum::Battle:
            return "Battle";
        case UiPackageEnum::Guide:
            return "Guide";
        case UiPackageEnum::Load:
            return "Load";
        case UiPackageEnum::Main:
            return "Main";
        case UiPackageEnum::Public:
            return "Public";
    }
    // Reached only by a value that is no member.
    return "Null";
}

}  // namespace game
