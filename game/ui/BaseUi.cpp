/*
 * Carries a window from opening to closing as a chain of callbacks. OpenPanel shows it and fills
 * its texts, the show animation ends in OnShown, which adds the listeners, and ClosePanel removes
 * the click listeners before the hide animation ends in HideImmediately. A window may die or be
 * closed while an animation or delay is pending, so the deferred callbacks hold handles and test
 * them before use. Clicks added through ListenClick are recorded by widget and id, which is how
 * DelEvent finds them again. Text ids in the widgets' custom data are looked up in the language
 * table once that table is loaded.
 */
#include "game/ui/BaseUi.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/ui/Transition.h"
#include "game/config/ConfigService.h"
#include "game/config/LanguageConfig.h"
#include "game/config/LanguageHelper.h"
#include "game/frame/CoroutineHelper.h"
#include "game/frame/media/AudioServices.h"
#include "game/ui/UIServices.h"

namespace game {
namespace {

constexpr const char* InTransition = "UiInTrans";
constexpr float ShowFade = 0.1f;       // seconds of the pane fading in
constexpr float ShowGrow = 0.2f;       // seconds of the window growing from 0.8 to 1
constexpr float HideFade = 0.3f;       // seconds of the pane fading out (game time)
constexpr float HideStep = 0.1f;       // seconds of each of the two scale steps out
constexpr float DelayedShown = 0.1f;   // game seconds before a `Dealy` window counts as shown
constexpr float ShownFrom = 0.8f;      // scale a `Scale` window enters from and leaves to
constexpr float LeavingPeak = 1.1f;    // scale a `Scale` window swells to as it leaves
constexpr float EnteringAlpha = 0.2f;  // pane alpha a `Scale` window enters from

/// A text id from a widget's custom data, or 0 when the data is not a decimal number.
int TextId(const std::string& data) {
    // The whole string has to be the number: "1203" gives 1203, while "12a" stops at the "a" and
    // gives 0. Empty data and a value too large for an int also give 0, which callers read as
    // "leave the text alone".
    int id = 0;
    const auto [end, error] = std::from_chars(data.data(), data.data() + data.size(), id);
    return error == std::errc() && end == data.data() + data.size() ? id : 0;
}

}  // namespace

BaseUi::BaseUi() {
    IsPlaySound = true;
}

engine::Container* BaseUi::Pane() const {
    engine::Widget* pane = ContentPane();
    return pane != nullptr ? pane->As<engine::Container>() : nullptr;
}

engine::Widget* BaseUi::FindChild(std::string_view name) const {
    engine::Container* pane = Pane();
    return pane != nullptr ? pane->FindDeep(name) : nullptr;
}

void BaseUi::MissingChild(std::string_view name) const {
    engine::Log::Warning("window {} has no child {} of the kind it binds", Name(), name);
}

// SetText comes after AutoSetText, so a text the screen sets itself wins over the one from the
// widget's id.
void BaseUi::OpenPanel() {
    Show();
    AutoSetText();
    SetText();
}

// The reason is used once: it moves into _hideReason before Hide, so OnHide can read it, and
// _nextReason falls back to Own for the next plain ClosePanel. The listeners go before Hide, so a
// window on its way out no longer answers clicks added through ListenClick.
void BaseUi::ClosePanel() {
    _hideReason = _nextReason;
    _nextReason = HideReason::Own;
    DelEvent();
    Hide();
}

void BaseUi::ClosePanelFor(HideReason reason) {
    _nextReason = reason;
    ClosePanel();
}

void BaseUi::DelEvent() {
    for (auto& [widget, id] : _clicks) {
        // A widget destroyed since took its listeners with it, so a dead handle is skipped.
        // Clearing the list afterwards makes a second call harmless.
        if (engine::Widget* alive = widget.Get()) alive->OnClick.Remove(id);
    }
    _clicks.clear();
}

// An empty handle is ignored, so the result of a failed Bind can be passed in unchecked. The id is
// kept for DelEvent; as AddEvent runs on each showing, a listener left behind would make one click
// act twice after a reopening.
void BaseUi::ListenClick(const engine::Handle<engine::Widget>& widget, UiAction action) {
    engine::Widget* target = widget.Get();
    if (target == nullptr) return;
    const int id = target->OnClick.Add([action = std::move(action)](engine::UiEvent&) {
        PlayClickSound();
        if (action) action();
    });
    _clicks.emplace_back(widget, id);
}

void BaseUi::PlayClickSound() {
    AudioServices::Instance().Play2DSound(UiSound::Click);
}

// The base ticks first; OnUpdate is then skipped if the window is no longer showing.
void BaseUi::Tick(float unscaledSeconds) {
    Window::Tick(unscaledSeconds);
    if (IsShowing()) OnUpdate();
}

void BaseUi::OnInit() {
    Window::OnInit();
    if (engine::Widget* pane = ContentPane()) {
        // The pane and the window take the root's size before Adapt reads the panel's height and
        // position. GetAllComponent comes last, so screens bind their children in a tree that is
        // already laid out.
        const engine::UiRoot& root = engine::UiRoot::Instance();
        pane->SetSize(root.Width(), root.Height());
        SetSize(root.Width(), root.Height());
    }
    Adapt();
    GetAllComponent();
}

void BaseUi::Adapt() {
    engine::Container* pane = Pane();
    engine::Widget* child = pane != nullptr ? pane->GetChild("AdaptivePanel") : nullptr;
    AdaptivePanel = engine::Handle<engine::Graph>(child != nullptr ? child->As<engine::Graph>() : nullptr);
    const UIServices& ui = UIServices::Instance();
    if (!AdaptivePanel || !ui.IsFullScreen) return;
    // Half of the distance goes to each end: with UiMoveDis 60, a panel of height 1000 at y 0
    // becomes 940 high at y 30. The change is relative to the current size, so running it twice on
    // one window would shrink the panel twice.
    const float move = static_cast<float>(ui.UiMoveDis);
    AdaptivePanel->SetSize(AdaptivePanel->Width(), AdaptivePanel->Height() - move);
    AdaptivePanel->SetY(AdaptivePanel->Y() + move * 0.5f);
}

void BaseUi::OnShown() {
    Window::OnShown();
    // The paths of DoShowAnimation all end here, so listeners are added once the window has
    // finished entering, not while it still moves.
    AddEvent();
    IsInUiTransition = false;
}

void BaseUi::OnHide() {
    Window::OnHide();
    // Takes back the modal flag DoHideAnimation set for the time of leaving.
    SetModal(false);
    IsInUiTransition = false;
    if (IsPopupWindow)
        UIServices::Instance().OnClosePopupWindow();
    else
        UIServices::Instance().OnWindowClose(UiEnum);
}

void BaseUi::DoShowAnimation() {
    IsInUiTransition = true;
    engine::Container* pane = Pane();
    engine::Handle<BaseUi> self(this);
    // A transition of this name in the package takes precedence over AnimationType, here and,
    // played backwards, in DoHideAnimation.
    if (engine::Transition* in = pane != nullptr ? pane->GetTransition(InTransition) : nullptr) {
        in->Play(1, 0, [self] {
            if (self) self->OnShown();
        });
        return;
    }
    switch (AnimationType) {
        case WindowAnimationType::None:
            // Windows are reused, and HideScale leaves the window at scale 0.8 with its pane
            // faded. The kinds that do not animate therefore put scale and alpha back themselves.
            SetScale(1, 1);
            if (pane != nullptr) pane->SetAlpha(1);
            OnShown();
            break;
        case WindowAnimationType::Scale:
            ShowScale();
            break;
        case WindowAnimationType::Dealy:
            SetScale(1, 1);
            if (pane != nullptr) pane->SetAlpha(1);
            CoroutineHelper::DelayToDo(
                CoroutineMonoHelper::Instance(), DelayedShown,
                [self] {
                    // The window may have been closed during the delay. Without the IsShowing
                    // test, OnShown would add listeners after DelEvent had already run.
                    if (self && self->IsShowing()) self->OnShown();
                },
                false);
            break;
    }
}

void BaseUi::ShowScale() {
    AudioServices::Instance().Play2DSound(UiSound::Window);
    engine::Handle<BaseUi> self(this);
    engine::Handle<engine::Widget> pane(ContentPane());
    // Tweens still running from an earlier hide would write the same scale and alpha as the new
    // ones, so those of the window and the pane are killed before the starting values are set.
    engine::Tweens::KillTarget(engine::Handle<engine::Object>(this));
    SetScale(ShownFrom, ShownFrom);
    SetPivot(0.5f, 0.5f, false);
    if (pane) {
        engine::Tweens::KillTarget(engine::Handle<engine::Object>(pane.Get()));
        pane->SetAlpha(EnteringAlpha);
        engine::Tweens::To(EnteringAlpha, 1.0f, ShowFade,
                           [pane](float a) {
                               if (pane) pane->SetAlpha(a);
                           })
            ->SetUnscaled(true)
            .SetTarget(engine::Handle<engine::Object>(pane.Get()));
    }
    // Growing takes 0.2 s and the fade 0.1 s, so the completion that calls OnShown hangs on the
    // longer of the two. Both run on unscaled time, so a window also opens while game time stands
    // still.
    engine::Tweens::To(engine::Vec2(ShownFrom), engine::Vec2(1), ShowGrow,
                       [self](engine::Vec2 s) {
                           if (self) self->SetScale(s.x, s.y);
                       })
        ->SetUnscaled(true)
        .SetTarget(engine::Handle<engine::Object>(this))
        .OnComplete([self] {
            if (self) self->OnShown();
        });
}

void BaseUi::DoHideAnimation() {
    // Modal while leaving, whatever the window was before; OnHide clears it. The branches below
    // all end in HideImmediately, at once or when their animation is done.
    SetModal(true);
    IsInUiTransition = true;
    engine::Container* pane = Pane();
    engine::Handle<BaseUi> self(this);
    if (engine::Transition* in = pane != nullptr ? pane->GetTransition(InTransition) : nullptr) {
        in->PlayReverse(1, 0, [self] {
            if (self) self->HideImmediately();
        });
        return;
    }
    switch (AnimationType) {
        case WindowAnimationType::None:
        case WindowAnimationType::Dealy:
            HideImmediately();
            break;
        case WindowAnimationType::Scale:
            HideScale();
            break;
    }
}

void BaseUi::HideScale() {
    AudioServices::Instance().Play2DSound(UiSound::Window);
    engine::Handle<BaseUi> self(this);
    engine::Handle<engine::Widget> pane(ContentPane());
    engine::Tweens::KillTarget(engine::Handle<engine::Object>(this));
    if (pane) {
        engine::Tweens::KillTarget(engine::Handle<engine::Object>(pane.Get()));
        engine::Tweens::To(pane->Alpha(), 0.0f, HideFade, [pane](float a) {
            if (pane) pane->SetAlpha(a);
        })->SetTarget(engine::Handle<engine::Object>(pane.Get()));
    }
    // Starts from the current scale, so closing a window that is still growing does not make it
    // jump: at 0.9 it goes to 1.1 in 0.1 s, then to 0.8 in another 0.1 s, and is hidden.
    const engine::Vec2 from = Scale();
    engine::Tweens::To(from, engine::Vec2(LeavingPeak), HideStep,
                       [self](engine::Vec2 s) {
                           if (self) self->SetScale(s.x, s.y);
                       })
        ->SetUnscaled(true)
        .SetTarget(engine::Handle<engine::Object>(this))
        .OnComplete([self] {
            if (!self) return;
            // The second step is made when the first completes and has the window as its target
            // again, so KillTarget on the window reaches whichever step is running.
            engine::Tweens::To(engine::Vec2(LeavingPeak), engine::Vec2(ShownFrom), HideStep,
                               [self](engine::Vec2 s) {
                                   if (self) self->SetScale(s.x, s.y);
                               })
                ->SetUnscaled(true)
                .SetTarget(engine::Handle<engine::Object>(self.Get()))
                .OnComplete([self] {
                    if (self) self->HideImmediately();
                });
        });
}

void BaseUi::AutoSetText() {
    if (_isNoLanguageText) return;
    // The loading window opens before the tables load: until then its package texts stand.
    if (ConfigService::sharedInstance().GetCategory(typeid(LanguageConfig)) == nullptr) return;
    if (engine::Container* pane = Pane()) AutoSetText(*pane);
}

// Walks the tree depth first. A widget without a usable id keeps its package text.
void BaseUi::AutoSetText(engine::Container& component) {
    // Null unless the container being walked is itself a button; it decides how a "title" label
    // below is written.
    auto* owner = component.As<engine::Button>();
    for (size_t i = 0; i < component.ChildCount(); ++i) {
        engine::Widget& child = component.ChildAt(i);
        if (auto* text = child.As<engine::Label>()) {
            if (const int id = TextId(child.Data()); id != 0) {
                // A button's title label shows the button's title: set the title itself, or the button
                // would keep the old language and put it back the next time it shows its title.
                if (owner != nullptr && child.Name() == "title")
                    owner->SetTitle(LanguageHelper::GetLanguage(id));
                else
                    text->SetText(LanguageHelper::GetLanguage(id));
            }
            continue;
        }
        // A button carrying a text id in its own data shows that text as its title.
        if (auto* button = child.As<engine::Button>()) {
            if (const int id = TextId(child.Data()); id != 0)
                button->SetTitle(LanguageHelper::GetLanguage(id));
        }
        // Buttons are walked too, after their own title is set, so a "title" label with its own id
        // has the last word.
        if (auto* inner = child.As<engine::Container>()) AutoSetText(*inner);
    }
}

void BaseUi::TurnToOpenPanel(game::UiEnum className, UiLayer layer, UiPackageEnum packageName, bool isModal,
                             WindowAnimationType windowAnimationType, UiValues values) {
    BaseUi* opened = UIServices::Instance().OpenWindow(className, layer, packageName, isModal,
                                                       windowAnimationType, std::move(values));
    // A failed opening clears the link, and a further opening replaces it: this window remembers
    // just the last one it opened.
    children = engine::Handle<BaseUi>(opened);
    if (opened != nullptr) opened->parent = engine::Handle<BaseUi>(this);
}

// Names are searched in the order of registration and RegisterAction does not look for duplicates,
// so the first of two equal names runs. An empty action still counts as found and returns true.
bool BaseUi::CallAction(const std::string& funcName) {
    for (auto& [name, action] : _actions) {
        if (name == funcName) {
            if (action) action();
            return true;
        }
    }
    return false;
}

void BaseUi::RegisterAction(std::string funcName, UiAction action) {
    _actions.emplace_back(std::move(funcName), std::move(action));
}

}  // namespace game
