#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/Root.h"
#include "engine/ui/Widgets.h"
#include "game/ui/UiDefine.h"

namespace game {

/// The base of every game window: an engine window whose show and hide run a fixed lifecycle of hooks.
///
/// An opening runs SetValues, OpenPanel (show; on the first show OnInit binds the children once through
/// GetAllComponent), the show animation, AutoSetText and SetText, and OnShown (AddEvent). Closing runs
/// DelEvent, the hide animation and OnHide, which reports the close to UIServices. Windows are made once by
/// UIServices and owned by the UI root for the run; everyone else holds a Handle<BaseUi>. Subclasses that
/// override a hook call the base first. Children are held by handle, so a torn-down tree is caught.
class BaseUi : public engine::Window {
public:
    BaseUi();

    game::UiEnum UiEnum = game::UiEnum::Panel_Battle;  ///< set by UIServices when it makes the window
    WindowAnimationType AnimationType = WindowAnimationType::None;
    bool IsInUiTransition = false;  ///< from the start of a show or hide animation to OnShown / OnHide
    bool IsPlaySound = true;
    bool IsMustSelfClose = false;  ///< survives UIServices::CloseAllWindow
    bool IsPopupWindow = false;
    engine::Handle<engine::Graph> AdaptivePanel;  ///< the pane's "AdaptivePanel" child when it is a graph
    engine::Handle<BaseUi> parent;                ///< the window that opened this one (TurnToOpenPanel)
    engine::Handle<BaseUi> children;              ///< the window this one opened that way

    /// Shows the window, then fills its texts (AutoSetText, SetText).
    virtual void OpenPanel();
    /// DelEvent, then the hide animation. Hides started so count as the window's own (HideReason::Own).
    virtual void ClosePanel();
    /// ClosePanel, remembering why; OnHide overrides read it from LastHideReason.
    void ClosePanelFor(HideReason reason);
    /// Why the current or last hide happened.
    HideReason LastHideReason() const { return _hideReason; }

    virtual void SetValues(const UiValues& values) { (void)values; }
    /// Screens add click and event listeners here (the base has none of its own).
    virtual void AddEvent() {}
    /// Removes every click listener added through ListenClick; screens remove their own others.
    virtual void DelEvent();
    virtual void SetText() {}
    virtual void GetAllComponent() {}
    /// Runs once a frame while the window is on screen.
    virtual void OnUpdate() {}

    /// Every text field below the content pane with a text id in its custom data gets that text.
    void AutoSetText();
    void AutoSetText(engine::Container& component);

    void TurnToOpenPanel(game::UiEnum className, UiLayer layer, UiPackageEnum packageName, bool isModal,
                         WindowAnimationType windowAnimationType, UiValues values);

    /// Runs the operation registered under `funcName` with RegisterAction; false when there is none.
    bool CallAction(const std::string& funcName);
    void RegisterAction(std::string funcName, UiAction action);

    /// The content pane as a container (a window without one answers null).
    engine::Container* Pane() const;
    /// A child of the content pane, at any depth, as a T; an empty handle (and a warning) when missing.
    template <typename T>
    engine::Handle<T> Bind(std::string_view name) const {
        engine::Widget* found = FindChild(name);
        T* typed = found != nullptr ? found->As<T>() : nullptr;
        if (typed == nullptr) MissingChild(name);
        return engine::Handle<T>(typed);
    }
    /// Adds `action` to the widget's click, with the click sound (20001) first; DelEvent removes it.
    void ListenClick(const engine::Handle<engine::Widget>& widget, UiAction action);

    /// Plays the click sound every button press makes.
    static void PlayClickSound();

    void Tick(float unscaledSeconds) override;

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHide() override;
    void DoShowAnimation() override;
    void DoHideAnimation() override;

private:
    engine::Widget* FindChild(std::string_view name) const;
    void MissingChild(std::string_view name) const;
    void ShowScale();
    void HideScale();
    void Adapt();

    bool _isNoLanguageText = false;
    HideReason _hideReason = HideReason::Own;
    HideReason _nextReason = HideReason::Own;
    std::vector<std::pair<engine::Handle<engine::Widget>, int>> _clicks;
    std::vector<std::pair<std::string, UiAction>> _actions;
};

/// Naming of UI package components: the prefix of a child's name tells its kind, and a window's
/// component name gives its class name.
class TarvoCodeHelper {
public:
    static constexpr const char* PanelTag = "Panel_";
    static constexpr const char* BtnTag = "Btn_";
    static constexpr const char* TextTag = "Text_";
    static constexpr const char* LoaderTag = "Loader_";
    static constexpr const char* ProgressBarTag = "Pro_";
    static constexpr const char* ImageTag = "Image_";
    static constexpr const char* ComponentTag = "Com_";
    static constexpr const char* ListTag = "List_";
    static constexpr const char* GrougTag = "Group_";
    static constexpr const char* GraphTag = "Graph_";

    /// "Panel_SkillCombRule" gives "UISkillCombRuleController".
    static std::string GetClassName(const std::string& comName);
    /// The toolkit class of the kind a name's prefix tells ("" for none).
    static std::string GetType(const std::string& name);
    /// The accessor that views an object as that kind, with a leading dot ("" for none).
    static std::string GetEnd(const std::string& name);
};

}  // namespace game
