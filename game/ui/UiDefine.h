#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

namespace game {

/// Every window of the game. A member's name is also the name of the window's component in its UI
/// package, and, with "Panel_" turned into "UI" and "Controller" appended, the name of its class.
enum class UiEnum {
    Panel_Battle = 0,
    Panel_ChangeLevelMask = 1,
    Panel_ConfirmBack = 2,
    Panel_HandShank = 3,
    Panel_MonsterCreate = 4,
    Panel_Pause = 5,
    Panel_Resurgence = 6,
    Panel_SelectElement = 7,
    Panel_UnLockFunction = 8,
    Panel_UpGrade = 9,
    Panel_Victory = 10,
    Panel_Guide = 11,
    Panel_Loading = 12,
    Panel_AttributeInfo = 13,
    Panel_Element = 14,
    Panel_EquipInfo = 15,
    Panel_EquipIntensify = 16,
    Panel_Hero = 17,
    Panel_Idle = 18,
    Panel_InfoMain = 19,
    Panel_Main = 20,
    Panel_Setting = 21,
    Panel_SkillCombRule = 22,
    Panel_SkillIntensify = 23,
    Panel_HideMask = 24,
    Panel_Tip = 25,
};

/// The sorting order a window is shown at; a larger value draws above.
enum class UiLayer {
    Lowest = 0,
    Low = 20,
    InfoPanel = 30,
    Middle = 40,
    MiddleHigh = 50,
    High = 60,
    Highest = 100,
};

/// The UI packages; a member's name is the package's name ("Null" names none).
enum class UiPackageEnum { Null = 0, Battle = 1, Guide = 2, Load = 3, Main = 4, Public = 5 };

/// How a window enters and leaves the screen when its package gives it no "UiInTrans" transition.
/// `Dealy` waits 0.1 s of game time before the window counts as shown.
enum class WindowAnimationType { None = 0, Scale = 1, Dealy = 2 };

/// Why a window is being hidden. Only `Own` (the player's or the window's own request) may start game
/// actions from the hide; `CloseAll` is the sweep before a switch between home and battle.
enum class HideReason { Own, CloseAll };

/// The opening arguments of a window, in the order its opener gives them.
using UiValues = std::vector<std::any>;
/// An action handed to a window, run later by it.
using UiAction = std::function<void()>;

/// Names of the enum members, as the packages and the class registry know them.
std::string UiEnumName(UiEnum value);
std::string UiPackageName(UiPackageEnum value);

/// The argument at `index` as a T, or null when it is absent or of another type.
template <typename T>
const T* UiValueAt(const UiValues& values, size_t index) {
    return index < values.size() ? std::any_cast<T>(&values[index]) : nullptr;
}

/// Interface sounds of the window frame (ids of the sound table).
struct UiSound {
    static constexpr int Click = 20001;   ///< every button press
    static constexpr int Window = 20002;  ///< a window scaling in or out
};

}  // namespace game
