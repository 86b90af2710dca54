#pragma once

#include <string_view>

namespace game {

/// The events of the game's bus. The numbers are fixed: content and tools refer to them.
enum class CustomEventType {
    InputTouchEnd = 0,         ///< the move stick was let go
    InputTouchBegin = 1,       ///< the move stick was touched
    InputAttack = 2,           ///< a tap of the move area
    InputRoll = 3,             ///< Vec3 roll direction, on a flick of the move stick
    InputTouchSKillBegin = 4,  ///< int skill slot index
    InputTouchSKillEnd = 5,    ///< bool: the skill is to be cast
    UpGradeGold = 6,
    UpgradeDiamond = 7,
    UpGradeEnergy = 8,
    RefreshSkillBtnSort = 9,
    UpGradeFight = 10,
    UpGradePlayerName = 11,
    UpGradePlayerLevel = 12,
    RefreshRoleLevelData = 13,
    RefreshRoleEquippedData = 14,
    RefreshRoleElementData = 15,
    HandShankSiwtch = 16,       ///< bool: false when the hero dies, true when revived
    MonsterNumChange = 17,      ///< int (always 1), the monster that died
    BossTip = 18,               ///< the boss monster
    HeroSkillChange = 19,       ///< int index of the skill slot that changed
    CameraShack = 20,           ///< int strength (0 small, 1 middle, 2 big), int frames (-1 endless)
    CancelCameraShack = 21,     ///< int strength
    ShowLowHpWarn = 22,         ///< int: 1 show, 0 hide
    MonsterCreate = 23,         ///< int (always 100)
    HideBattleUI = 24,          ///< bool hide, action to run
    OnShadowRenderAdd = 25,     ///< renderer that became visible
    OnShadowRenderRemove = 26,  ///< renderer that became invisible
};

constexpr int CustomEventTypeCount = 27;

/// The member name of an event, as the bus's messages show it ("" for a number outside the list).
std::string_view CustomEventTypeName(CustomEventType type);

}  // namespace game
