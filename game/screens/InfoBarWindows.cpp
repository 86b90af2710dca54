#include "game/screens/InfoBarWindows.h"

#include "game/screens/UIEquipIntensifyController.h"
#include "game/screens/UIInfoMainController.h"
#include "game/screens/UISettingController.h"
#include "game/screens/hero/EquipWidgets.h"
#include "game/ui/UIServices.h"

namespace game {

void RegisterInfoBarWindows() {
    UIServices::RegisterWindow<UIInfoMainController>("UIInfoMainController");
    UIServices::RegisterWindow<UISettingController>("UISettingController");
    UIServices::RegisterWindow<UIEquipIntensifyController>("UIEquipIntensifyController");
    RegisterEquipWidgets();
}

}  // namespace game
