/*
 * Makes, shows and tracks the game's windows. A request runs through GetBaseUi, which returns the
 * live window of that name or loads its package, calls the registered maker, builds the pane and
 * hands the result to the UI root. One map remembers the windows made, a second those opened by
 * OpenWindow until OnWindowClose takes them out. Popups wait on a stack and take a single slot in
 * turn, freed by OnClosePopupWindow. Makers must be registered before their window is first asked
 * for, and extensions before their package loads.
 */
#include "game/ui/UIServices.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Package.h"
#include "engine/ui/Root.h"
#include "game/ui/ToastLayer.h"

namespace game {
namespace {

// The two tables treat duplicates differently: a second maker under the same name replaces the
// first, while extensions pile up and are applied in the order they were registered.
struct Registry {
    std::map<std::string, UIServices::WindowMaker> Makers;
    struct Extension {
        UiPackageEnum Package;
        std::string Url;
        std::string ClassName;
    };
    std::vector<Extension> Extensions;
};

Registry& Reg() {
    // Built on the first call, so a registration made during static initialisation elsewhere
    // already finds it constructed.
    static Registry registry;
    return registry;
}

}  // namespace

void RegisterFrameWindows();  // the cover, the confirm dialog, the input mask and the battle windows

UIServices::UIServices() {
    // Must be set before MeasureScreen, which copies it into UiMoveDis on tall screens.
    FullScreenMove = 60;
    MeasureScreen();
    engine::UiRoot::Instance().SetModalColor(engine::Color{0, 0, 0, 0.6f});
    RegisterFrameWindows();
}

void UIServices::MeasureScreen() {
    // The root keeps the screen's shape in units: its height over its width is the pixels' ratio.
    const engine::UiRoot& root = engine::UiRoot::Instance();
    // The cast keeps the division from being cut to a whole number. 2340 by 1080 gives about 2.17,
    // so the screen counts as full and UiMoveDis is 60; 1920 by 1080 gives about 1.78 and 0. A
    // root without width yields ratio 0, and exactly 2.0 is not full screen.
    const double ratio = root.Width() > 0 ? static_cast<double>(root.Height()) / root.Width() : 0;
    IsFullScreen = ratio > 2.0;
    UiMoveDis = IsFullScreen ? FullScreenMove : 0;
}

void UIServices::RegisterWindow(const std::string& className, WindowMaker maker) {
    Reg().Makers[className] = std::move(maker);
}

void UIServices::RegisterExtension(UiPackageEnum packageName, std::string url, std::string className) {
    Reg().Extensions.push_back({packageName, std::move(url), std::move(className)});
}

BaseUi* UIServices::OpenWindow(UiEnum className, UiLayer layer, UiPackageEnum packageName, bool isModal,
                               WindowAnimationType windowAnimationType, UiValues values) {
    BaseUi* window = GetBaseUi(className, packageName);
    // A window already showing is returned as it stands: the new values, layer, modality and
    // animation are dropped.
    if (window == nullptr || window->IsShowing()) return window;
    // Listed before OpenPanel, so code that runs while the window opens already finds it among the
    // open ones.
    _openedUiDictionary.try_emplace(className, engine::Handle<BaseUi>(window));
    window->SetModal(isModal);
    window->IsPopupWindow = false;
    window->SetSortingOrder(static_cast<int>(layer));
    // Handed over before OpenPanel, because a window may use its values as soon as it starts to
    // open.
    window->SetValues(values);
    window->AnimationType = windowAnimationType;
    window->OpenPanel();
    return window;
}

BaseUi* UIServices::GetBaseUi(UiEnum className, UiPackageEnum packageName) {
    if (auto found = _uiDictionary.find(className); found != _uiDictionary.end()) {
        if (BaseUi* alive = found->second.Get()) return alive;
        _uiDictionary.erase(found);  // the UI tree was torn down: make it again
    }
    // Two names are in play: the enum's name picks the component inside the package and becomes
    // the window's name, while the class name derived from it finds the maker.
    const std::string member = UiEnumName(className);
    const std::string name = TarvoCodeHelper::GetClassName(member);
    // The package comes first, as the pane is created from its items and its extensions have to be
    // bound by then.
    AddPackage(packageName);
    std::unique_ptr<BaseUi> window = LoadWindow(name);
    if (!window) {
        engine::Log::Warning("OpenWindow create window {} failed", name);
        return nullptr;
    }
    std::unique_ptr<engine::Widget> pane = MakePane(packageName, member);
    if (!pane) {
        engine::Log::Warning("OpenWindow create window {} failed: package {} has no {}", name,
                             UiPackageName(packageName), member);
        // Nothing has been stored yet, so the half-made window is destroyed on return and the next
        // request starts afresh.
        return nullptr;
    }
    window->SetName(member);
    window->SetContentPane(std::move(pane));
    window->UiEnum = className;
    // Ownership passes to the root here. From now on the manager keeps only a handle, which goes
    // dead when the root destroys the window.
    auto& added = static_cast<BaseUi&>(engine::UiRoot::Instance().AddWindow(std::move(window)));
    _uiDictionary[className] = engine::Handle<BaseUi>(&added);
    return &added;
}

std::unique_ptr<engine::Widget> UIServices::MakePane(UiPackageEnum packageName, const std::string& member) {
    const std::string package = UiPackageName(packageName);
    const std::string shared = UiPackageName(UiPackageEnum::Public);
    // The small windows every scene shares may be authored in the shared package instead of their own.
    if (package != shared && !engine::UiPackage::IsComponent(engine::UiPackage::ItemUrl(package, member))) {
        AddPackage(UiPackageEnum::Public);
        if (engine::UiPackage::IsComponent(engine::UiPackage::ItemUrl(shared, member)))
            return engine::UiPackage::Create(shared, member);
    }
    // Also reached when the shared package lacks the component; GetBaseUi turns an empty result
    // into a warning that names the window's own package.
    return engine::UiPackage::Create(package, member);
}

std::unique_ptr<BaseUi> UIServices::LoadWindow(const std::string& name) {
    auto found = Reg().Makers.find(name);
    // An empty std::function would throw when called, so an empty maker counts as not registered.
    return found != Reg().Makers.end() && found->second ? found->second() : nullptr;
}

void UIServices::CloseWindow(UiEnum className) {
    auto found = _openedUiDictionary.find(className);
    if (found == _openedUiDictionary.end()) return;
    // The entry is not erased here; OnWindowClose does that. A window no longer showing is left
    // alone, so a second call does not restart its close.
    if (BaseUi* window = found->second.Get(); window != nullptr && window->IsShowing()) window->ClosePanel();
}

void UIServices::OnWindowClose(UiEnum className) {
    if (_openedUiDictionary.erase(className) == 0)
        engine::Log::Warning("CloseWindow window {} not in showing", UiEnumName(className));
}

void UIServices::CloseAllWindow() {
    // The names are gathered first because closing a window can erase its entry, which would break
    // the walk over the map. Dead handles are dropped on the way and windows with IsMustSelfClose
    // are passed over.
    std::vector<UiEnum> closing;
    for (auto it = _openedUiDictionary.begin(); it != _openedUiDictionary.end();) {
        BaseUi* window = it->second.Get();
        if (window == nullptr) {
            it = _openedUiDictionary.erase(it);
            continue;
        }
        if (!window->IsMustSelfClose) closing.push_back(it->first);
        ++it;
    }
    for (UiEnum className : closing) {
        // Looked up again, since closing an earlier window may have closed or removed this one.
        auto found = _openedUiDictionary.find(className);
        if (found == _openedUiDictionary.end()) continue;
        if (BaseUi* window = found->second.Get(); window != nullptr && window->IsShowing())
            window->ClosePanelFor(HideReason::CloseAll);
    }
}

bool UIServices::IsWindowOpen(UiEnum className) const {
    auto found = _openedUiDictionary.find(className);
    // A window keeps counting as open until OnWindowClose removes it, even if it has stopped
    // showing; a dead handle counts as closed.
    return found != _openedUiDictionary.end() && found->second;
}

// Queues the window and shows it if the popup slot is free. A non-null result means the window
// exists, not that it is on screen: it may still be waiting.
BaseUi* UIServices::PopupWindow(UiEnum className, UiLayer layer, UiPackageEnum packageName, bool isModal,
                                WindowAnimationType windowAnimationType, UiValues values) {
    (void)isModal;  // popups wait their turn, so they never block what is under them
    BaseUi* window = GetBaseUi(className, packageName);
    if (window == nullptr) return nullptr;
    if (!window->IsShowing()) {
        window->SetModal(false);
        window->IsPopupWindow = true;
        window->SetSortingOrder(static_cast<int>(layer));
        window->SetValues(values);
        window->AnimationType = windowAnimationType;
        _waitOpenUiStack.push(engine::Handle<BaseUi>(window));
    }
    if (!_waitOpenUiStack.empty()) ShowPopupWindow();
    return window;
}

// The newest request goes first: with A on screen and B then C waiting, closing A opens C, and
// closing C opens B.
void UIServices::ShowPopupWindow() {
    if (_openedPopupUi) return;
    while (!_waitOpenUiStack.empty()) {
        engine::Handle<BaseUi> next = _waitOpenUiStack.top();
        _waitOpenUiStack.pop();
        // A window destroyed while it waited is skipped, and the next one down gets its turn.
        if (!next) continue;
        // The slot is taken before OpenPanel, so a popup requested while this one opens waits
        // instead of opening over it.
        _openedPopupUi = next;
        next->OpenPanel();
        return;
    }
}

void UIServices::OnClosePopupWindow() {
    // Freed first, because ShowPopupWindow returns at once while the slot holds a live window.
    _openedPopupUi.Reset();
    if (!_waitOpenUiStack.empty()) ShowPopupWindow();
}

// Looks only among windows already made and never makes one; the caller supplies the message text
// around the name and its severity.
BaseUi* UIServices::Made(UiEnum className, const char* before, const char* after, bool asError) {
    auto found = _uiDictionary.find(className);
    BaseUi* window = found != _uiDictionary.end() ? found->second.Get() : nullptr;
    if (window == nullptr) {
        const std::string text = before + UiEnumName(className) + after;
        if (asError)
            engine::Log::Error("{}", text);
        else
            engine::Log::Warning("{}", text);
    }
    return window;
}

BaseUi* UIServices::Opened(UiEnum className, bool logMiss) {
    auto found = _openedUiDictionary.find(className);
    BaseUi* window = found != _openedUiDictionary.end() ? found->second.Get() : nullptr;
    if (window == nullptr && logMiss)
        engine::Log::Error("GetOpenedWindow window {} not opened", UiEnumName(className));
    return window;
}

void UIServices::AddPackage(UiPackageEnum packageName) {
    if (packageName == UiPackageEnum::Null) return;
    const std::string name = UiPackageName(packageName);
    if (engine::UiPackage::Loaded(name)) return;
    // Extensions are bound only when the package was really added, and only on that first load;
    // later calls stop at the check above.
    if (engine::UiPackage::Add(name)) AddExtension(packageName);
}

void UIServices::AddExtension(UiPackageEnum packageName) {
    // Extensions registered for any other package stay in the list but are not applied.
    if (packageName != UiPackageEnum::Main && packageName != UiPackageEnum::Battle) return;
    for (const auto& extension : Reg().Extensions) {
        if (extension.Package == packageName)
            engine::UiPackage::SetExtension(extension.Url, extension.ClassName);
    }
}

std::unique_ptr<engine::Widget> UIServices::CreateRepeatGCom(UiPackageEnum packageName,
                                                             const std::string& comName) {
    return engine::UiPool::Get(engine::UiPackage::ItemUrl(UiPackageName(packageName), comName));
}

void UIServices::RecycleRepeatGCom(engine::Widget& component) {
    engine::Container* parent = component.Parent();
    if (parent == nullptr) {
        engine::Log::Warning("RecycleRepeatGCom: {} has no parent to take it from", component.Name());
        return;
    }
    // RemoveChild gives up the parent's ownership, which moves straight on to the pool. The caller
    // should not use its reference after this, as the component may be handed out again.
    engine::UiPool::Return(parent->RemoveChild(component));
}

void UIServices::ShowToast(const std::string& str) {
    ToastLayer::Instance().Play(CreateRepeatGCom(UiPackageEnum::Public, "Com_TextTip"), str);
}

// The copy holds handles rather than pointers, so a window destroyed during a walk reads as null.
// One opened during the walk is not visited.
std::vector<engine::Handle<BaseUi>> UIServices::OpenHandles() const {
    std::vector<engine::Handle<BaseUi>> open;
    for (const auto& entry : _openedUiDictionary)
        open.push_back(entry.second);
    return open;
}

void UIServices::SetAllText() {
    // Walks a copy: a window's text hook may open or close others.
    for (const auto& handle : OpenHandles()) {
        if (BaseUi* window = handle.Get()) {
            window->SetText();
            window->AutoSetText();
        }
    }
}

void UIServices::OpenHideMask() {
    // Calling this with the mask already up changes nothing, as OpenWindow returns a showing
    // window untouched.
    OpenWindow(UiEnum::Panel_HideMask, UiLayer::High, UiPackageEnum::Public, false,
               WindowAnimationType::None);
}

void UIServices::CloseHideMask() {
    CloseWindow(UiEnum::Panel_HideMask);
}

void UIServices::CallAction(const std::string& actName) {
    for (const auto& handle : OpenHandles()) {
        if (BaseUi* window = handle.Get()) window->CallAction(actName);
    }
}

}  // namespace game
