#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stack>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/frame/Singleton.h"
#include "game/ui/BaseUi.h"
#include "game/ui/UiDefine.h"

namespace engine {
class Widget;
}

namespace game {

/// The window manager: makes each window the first time it is asked for and keeps it for the run, shows
/// and hides windows on their layers, tracks the open ones, loads UI packages on demand, lends pooled
/// components and shows toasts.
///
/// Lives for the process. Windows are owned by the UI root; the manager holds them by handle, so a root
/// torn down by a test leaves dead handles that are simply made again. Window classes are registered by
/// name (RegisterWindow) before their first opening. Main thread only.
class UIServices final : public Singleton<UIServices> {
public:
    using WindowMaker = std::function<std::unique_ptr<BaseUi>()>;
    /// The home screen's check for a newly unlocked chapter: true when an unlock sequence started, which
    /// runs `endAct` when it ends. Set by the home screen's code, since it lives above this library.
    using UnlockChapterCheck = std::function<bool(BaseUi& home, UiAction endAct)>;

    static constexpr int ToastSortingOrder = 60;
    static constexpr float LevelRewardDelay = 0.8f;  ///< seconds of the mask before the level-up window

    bool IsFullScreen = false;  ///< height / width of the screen in pixels is above 2
    int UiMoveDis = 0;          ///< units tall windows move their "AdaptivePanel" by
    int FullScreenMove = 60;
    bool IsPreload = true;
    UnlockChapterCheck CheckNewUnlockChapter;

    /// Binds a class name ("UIMainController") to the maker of that window class.
    static void RegisterWindow(const std::string& className, WindowMaker maker);
    template <typename T>
    static void RegisterWindow(const std::string& className) {
        RegisterWindow(className, [] { return std::make_unique<T>(); });
    }

    BaseUi* OpenWindow(UiEnum className, UiLayer layer, UiPackageEnum packageName, bool isModal,
                       WindowAnimationType windowAnimationType, UiValues values = {});
    BaseUi* GetBaseUi(UiEnum className, UiPackageEnum packageName);
    std::unique_ptr<BaseUi> LoadWindow(const std::string& name);
    void CloseWindow(UiEnum className);
    void OnWindowClose(UiEnum className);
    /// Closes every open window but those that close only themselves; their hides carry HideReason::CloseAll.
    void CloseAllWindow();
    bool IsWindowOpen(UiEnum className) const;

    BaseUi* PopupWindow(UiEnum className, UiLayer layer, UiPackageEnum packageName, bool isModal,
                        WindowAnimationType windowAnimationType, UiValues values = {});
    void ShowPopupWindow();
    void OnClosePopupWindow();

    /// Made at least once, open or not; null (and a warning) when never made.
    template <typename T>
    T* GetWindow(UiEnum className) {
        BaseUi* window = Made(className, "GetWindow window ", " not created", false);
        return window != nullptr ? dynamic_cast<T*>(window) : nullptr;
    }
    /// The same lookup, reporting a miss as an error.
    template <typename T>
    T* GetOpenedWindow(UiEnum className) {
        BaseUi* window = Made(className, "GetOpenedWindow window ", " not opened", true);
        return window != nullptr ? dynamic_cast<T*>(window) : nullptr;
    }
    /// Open now (showing or hiding); null (and an error) otherwise.
    template <typename T>
    T* GetOpeningWindow(UiEnum className) {
        BaseUi* window = Opened(className, true);
        return window != nullptr ? dynamic_cast<T*>(window) : nullptr;
    }
    template <typename T>
    bool TryGetOpeningWindow(UiEnum className, T*& ui) {
        BaseUi* window = Opened(className, false);
        ui = window != nullptr ? dynamic_cast<T*>(window) : nullptr;
        return window != nullptr;
    }

    void AddPackage(UiPackageEnum packageName);
    void AddExtension(UiPackageEnum packageName);
    /// Binds a package item to a registered class, applied when that package is added (Main and Battle).
    static void RegisterExtension(UiPackageEnum packageName, std::string url, std::string className);

    /// A pooled component of "ui://<Package>/<comName>".
    std::unique_ptr<engine::Widget> CreateRepeatGCom(UiPackageEnum packageName, const std::string& comName);
    /// Takes the component from its parent and parks it in the pool.
    void RecycleRepeatGCom(engine::Widget& component);

    /// A short message above every window that plays its transition and leaves.
    void ShowToast(const std::string& str);
    /// Re-texts every open window (after a language change).
    void SetAllText();
    /// The home screen's check: level-up window or chapter unlock behind the input mask.
    void AutoOpenUiCheck();
    void OpenHideMask();
    void CloseHideMask();
    void CallAction(const std::string& actName);
    bool IsFullPanel(UiEnum className) const {
        (void)className;
        return true;
    }
    void PreloadUi() { IsPreload = false; }

    /// Re-reads the screen shape (the constructor does it once; tests change the size).
    void MeasureScreen();

private:
    friend class Singleton<UIServices>;
    UIServices();

    BaseUi* Made(UiEnum className, const char* before, const char* after, bool asError);
    BaseUi* Opened(UiEnum className, bool logMiss);
    std::vector<engine::Handle<BaseUi>> OpenHandles() const;
    /// The window's component from its package, or from "Public" when its own package lacks it.
    std::unique_ptr<engine::Widget> MakePane(UiPackageEnum packageName, const std::string& member);

    std::map<UiEnum, engine::Handle<BaseUi>> _uiDictionary;
    std::map<UiEnum, engine::Handle<BaseUi>> _openedUiDictionary;
    std::stack<engine::Handle<BaseUi>> _waitOpenUiStack;
    engine::Handle<BaseUi> _openedPopupUi;
};

}  // namespace game
