/*
 * Ties each widget class to its package item, so that the toolkit builds our class when it meets
 * that item.
 */
#include "game/screens/hero/EquipWidgets.h"

#include <memory>

#include "engine/ui/Package.h"
#include "game/screens/hero/EquipCom.h"
#include "game/screens/hero/EquipInfoCom.h"
#include "game/screens/hero/EquipPart.h"
#include "game/screens/hero/Item.h"
#include "game/ui/UIServices.h"

namespace game {
namespace {

template <typename T>
void Bind(const char* className) {
    // The factory is registered under the class name first; the item's URL is then bound to that
    // same name.
    engine::UiPackage::RegisterClass(className, [] { return std::make_unique<T>(); });
    UIServices::RegisterExtension(UiPackageEnum::Main, engine::UiPackage::ItemUrl("Main", T::ItemName),
                                  className);
}

}  // namespace

void RegisterEquipWidgets() {
    static bool registered = false;
    // Later calls return here, so each class is bound once.
    if (registered) return;
    registered = true;
    Bind<EquipCom>("EquipCom");
    Bind<EquipInfoCom>("EquipInfoCom");
    Bind<EquipPart>("EquipPart");
    Bind<Item>("Item");
}

}  // namespace game
