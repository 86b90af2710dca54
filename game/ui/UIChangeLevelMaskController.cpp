/*
 * Takes the cover through a chain of delayed steps: OnShown, StartLoad, LoadComplete, and at last
 * OnUpdate, which closes it. WhileOpen wraps the delayed steps so that leftovers of an earlier
 * opening do nothing, and _isActComplete tells the per-frame check that the timed part is over.
 */
#include "game/ui/UIChangeLevelMaskController.h"

#include "engine/ui/Transition.h"
#include "game/frame/TimerService.h"
#include "game/frame/assets/ResourcesService.h"

namespace game {

std::function<void(bool)>& UIChangeLevelMaskController::SkillLoader() {
    static std::function<void(bool)> loader;
    return loader;
}

std::function<bool()>& UIChangeLevelMaskController::LoadsDone() {
    static std::function<bool()> done = [] { return ResourcesService::asyncLoadCompleted; };
    return done;
}

// A missing value clears its action, so a reused cover can't run one from the opening before.
void UIChangeLevelMaskController::SetValues(const UiValues& values) {
    BaseUi::SetValues(values);
    const UiAction* opened = UiValueAt<UiAction>(values, 0);
    const UiAction* closed = UiValueAt<UiAction>(values, 1);
    _openedAction = opened != nullptr ? *opened : UiAction();
    _closeAction = closed != nullptr ? *closed : UiAction();
}

void UIChangeLevelMaskController::GetAllComponent() {
    BaseUi::GetAllComponent();
    engine::Container* pane = Pane();
    _loadTrans = pane != nullptr ? pane->GetTransition("LoadTrans") : nullptr;
}

void UIChangeLevelMaskController::OpenPanel() {
    // Raised before the base call, so steps made during that call already carry the new number.
    ++_opening;
    BaseUi::OpenPanel();
    _isActComplete = false;
}

// A step made in opening 3 is dropped once _opening is 4. A step that falls due during a UI
// transition is dropped too, not put off.
std::function<void()> UIChangeLevelMaskController::WhileOpen(std::function<void()> step) {
    engine::Handle<BaseUi> self(this);
    const int opening = _opening;
    return [self, opening, step = std::move(step)] {
        auto* cover = self.Get() != nullptr ? static_cast<UIChangeLevelMaskController*>(self.Get()) : nullptr;
        if (cover != nullptr && cover->_opening == opening && cover->IsShowing() && !cover->IsInUiTransition)
            step();
    };
}

void UIChangeLevelMaskController::OnShown() {
    BaseUi::OnShown();
    if (_openedAction) _openedAction();
    TimerService::Instance().Decrease(StartDelay, WhileOpen([this] { StartLoad(); }));
}

void UIChangeLevelMaskController::StartLoad() {
    if (SkillLoader()) SkillLoader()(true);
    if (_loadTrans == nullptr) {
        LoadComplete();
        return;
    }
    // LoadComplete leaves the transition paused, so a reused cover must release it before playing.
    _loadTrans->SetPaused(false);
    _loadTrans->Play(1, 0, WhileOpen([this] { LoadComplete(); }));
}

void UIChangeLevelMaskController::LoadComplete() {
    if (_loadTrans != nullptr) _loadTrans->SetPaused(true);
    TimerService::Instance().Decrease(HoldTime, WhileOpen([this] { _isActComplete = true; }));
}

bool UIChangeLevelMaskController::IsAllSourceLoaded() const {
    // An emptied LoadsDone counts as finished, so the cover can still close.
    return !LoadsDone() || LoadsDone()();
}

void UIChangeLevelMaskController::OnUpdate() {
    BaseUi::OnUpdate();
    if (_isActComplete && IsAllSourceLoaded()) {
        // Cleared first, so later frames don't ask for the close again.
        _isActComplete = false;
        ClosePanel();
    }
}

void UIChangeLevelMaskController::OnHide() {
    BaseUi::OnHide();
    _isActComplete = false;
    // Starting the level belongs to the cover's own close, never to a sweep of every window.
    if (LastHideReason() == HideReason::Own && _closeAction) _closeAction();
}

}  // namespace game
