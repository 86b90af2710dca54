/*
 * Registers the classes of the home screens' windows with the window service, each under its own
 * class name as a string.
 */
#include "game/screens/InfoBarWindows.h"

#include "game/screens/UIEquipIntensifyController.h"
#include "game/screens/UIInfoMainController.h"
#include "game/screens/UIEquipInfoController.h"
#include "game/screens/UIHeroController.h"
#include "game/screens/UISettingController.h"
#include "game/screens/hero/EquipWidgets.h"
#include "game/ui/UIServices.h"

namespace game {

void RegisterInfoBarWindows() {
    UIServices::RegisterWindow<UIInfoMainController>("UIInfoMainController");
    UIServices::RegisterWindow<UISettingController>("UISettingController");
    UIServices::RegisterWindow<UIEquipIntensifyController>("UIEquipIntensifyController");
    RegisterEquipWidgets();
    UIServices::RegisterWindow<UIHeroController>("UIHeroController");
    UIServices::RegisterWindow<UIEquipInfoController>("UIEquipInfoController");
    // No include above bears this class's name, so its declaration arrives through one of them;
    // dropping a header that seems unneeded can break this line.
    UIServices::RegisterWindow<UIAttributeInfoController>("UIAttributeInfoController");
}

}  // namespace game
