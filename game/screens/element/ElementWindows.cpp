/*
 * Registers three windows and two package item classes by name, behind a flag that lets the work
 * happen once.
 */
#include "game/screens/element/ElementWindows.h"

#include <memory>

#include "engine/ui/Package.h"
#include "game/screens/element/ElelmentCom.h"
#include "game/screens/element/SkillCom.h"
#include "game/screens/element/UIElementController.h"
#include "game/screens/element/UISkillCombRuleController.h"
#include "game/screens/element/UISkillIntensifyController.h"
#include "game/ui/UIServices.h"

namespace game {

void RegisterElementWindows() {
    static bool done = false;
    if (done) return;
    done = true;
    UIServices::RegisterWindow<UIElementController>("UIElementController");
    UIServices::RegisterWindow<UISkillIntensifyController>("UISkillIntensifyController");
    UIServices::RegisterWindow<UISkillCombRuleController>("UISkillCombRuleController");
    // Each factory makes a new object per call and hands over its ownership. The class name given
    // here has to match the one passed to RegisterExtension below, because that string is the link
    // between a package item and its factory.
    engine::UiPackage::RegisterClass("SkillCom", [] { return std::make_unique<SkillCom>(); });
    engine::UiPackage::RegisterClass("ElelmentCom", [] { return std::make_unique<ElelmentCom>(); });
    const std::string main = UiPackageName(UiPackageEnum::Main);
    UIServices::RegisterExtension(UiPackageEnum::Main, engine::UiPackage::ItemUrl(main, SkillCom::ItemName),
                                  "SkillCom");
    UIServices::RegisterExtension(UiPackageEnum::Main,
                                  engine::UiPackage::ItemUrl(main, ElelmentCom::ItemName), "ElelmentCom");
}

}  // namespace game
