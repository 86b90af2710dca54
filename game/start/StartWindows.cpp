/*
 * Gathers the window calls that start-up and the scene switches make, so that the controller need
 * not know window ids, layers or packages. RegisterWindows comes first, since it registers the
 * window classes and joins the home and pause screens to the controller's switches. Start-up and
 * switches share one loading window, which is why a single CloseLoading serves both. Home and the
 * battle screen are opened from the load-complete actions, while that window is still up.
 */
#include "game/start/StartWindows.h"

#include "engine/ui/Package.h"
#include "game/screens/InfoBarWindows.h"
#include "game/screens/UIBattleController.h"
#include "game/screens/UIIdleController.h"
#include "game/screens/UILoadingController.h"
#include "game/screens/UIMainController.h"
#include "game/screens/UIUnLockFunctionController.h"
#include "game/screens/element/ElementWindows.h"
#include "game/start/GameController.h"
#include "game/ui/UIPauseController.h"
#include "game/ui/UIServices.h"

namespace game::startwindows {

namespace {

UIServices& Windows() {
    return UIServices::Instance();
}

bool AddDirectly(UiPackageEnum package) {
    const std::string name = UiPackageName(package);
    // A package already loaded counts as success and is not added again; false means that adding
    // it failed.
    return engine::UiPackage::Loaded(name) || engine::UiPackage::Add(name);
}

}  // namespace

void RegisterWindows() {
    UIServices::RegisterWindow<UILoadingController>("UILoadingController");
    UIServices::RegisterWindow<UIIdleController>("UIIdleController");
    UIServices::RegisterWindow<UIBattleController>("UIBattleController");
    UIServices::RegisterWindow<UIUnLockFunctionController>("UIUnLockFunctionController");
    RegisterInfoBarWindows();
    RegisterElementWindows();
    UIMainController::Register();
    UIMainController::Flow.IdleIntoBattleScene = [](int chapterId) {
        // The controller is looked up at each press, not captured, so the hook may be installed
        // before the first scene creates it.
        if (GameController* controller = GameController::Instance())
            controller->IdleIntoBattleScene(chapterId);
    };
    UIPauseController::Flow.BattleIntoIdle = [] {
        if (GameController* controller = GameController::Instance()) controller->BattleIntoIdle();
    };
}

bool AddLoadPackage() {
    return AddDirectly(UiPackageEnum::Load);
}

bool AddPublicPackage() {
    return AddDirectly(UiPackageEnum::Public);
}

bool OpenStartLoading(std::function<void()> onShown) {
    UiValues values;
    // The callback is handed over as the window's first value. The result tells the caller whether
    // the window opened at all.
    values.emplace_back(UiAction(std::move(onShown)));
    return Windows().OpenWindow(UiEnum::Panel_Loading, UiLayer::High, UiPackageEnum::Load, false,
                                WindowAnimationType::Dealy, std::move(values)) != nullptr;
}

void OpenSwitchLoading() {
    Windows().OpenWindow(UiEnum::Panel_Loading, UiLayer::High, UiPackageEnum::Load, true,
                         WindowAnimationType::None);
}

void CloseLoading() {
    Windows().CloseWindow(UiEnum::Panel_Loading);
}

void RetextLoading() {
    BaseUi* loading = nullptr;
    // Asked for as BaseUi because only the shared text refresh is needed. Nothing happens when the
    // loading window is not open.
    if (Windows().TryGetOpeningWindow<BaseUi>(UiEnum::Panel_Loading, loading) && loading != nullptr)
        loading->AutoSetText();
}

bool LoadingShowing() {
    return Windows().IsWindowOpen(UiEnum::Panel_Loading);
}

void CloseAllWindow() {
    // The switches to battle and to home call this before their loading window opens; called
    // later, it would take that window down as well.
    Windows().CloseAllWindow();
}

void OpenHome(bool infoBarFirst) {
    auto infoBar = [] {
        Windows().OpenWindow(UiEnum::Panel_InfoMain, UiLayer::InfoPanel, UiPackageEnum::Main, false,
                             WindowAnimationType::None);
    };
    auto home = [] {
        Windows().OpenWindow(UiEnum::Panel_Main, UiLayer::Low, UiPackageEnum::Main, false,
                             WindowAnimationType::None);
    };
    // The first entry into home passes true and the return from battle passes false; both open the
    // same two windows, and only the order differs.
    if (infoBarFirst) {
        infoBar();
        home();
    } else {
        home();
        infoBar();
    }
}

void AddBattlePackage() {
    // Called behind the loading window, before the load-complete action opens the battle screen
    // from this package.
    Windows().AddPackage(UiPackageEnum::Battle);
}

void OpenBattleHud() {
    // The battle entry opens this before it calls SetLevelInfo, because the level line's hook
    // writes only to an open battle window.
    Windows().OpenWindow(UiEnum::Panel_Battle, UiLayer::Low, UiPackageEnum::Battle, false,
                         WindowAnimationType::None);
}

}  // namespace game::startwindows
