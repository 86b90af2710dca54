#include "game/screens/UILoadingController.h"

#include "engine/ui/Transition.h"
#include "game/frame/media/AudioServices.h"

namespace game {

void UILoadingController::SetValues(const UiValues& values) {
    if (values.empty()) return;
    if (const auto* action = UiValueAt<UiAction>(values, 0)) _onShowAct = *action;
}

void UILoadingController::OpenPanel() {
    BaseUi::OpenPanel();
    // At the very first opening the sound service is not up yet and there is nothing to pause. Closing
    // does not resume the music: the next scene plays its own.
    auto& audio = AudioServices::Instance();
    if (audio.IsLoaded) audio.PauseBGMAudioSource(true);
    // The bar sweeps for as long as the window is up, so a long load never looks stuck.
    engine::Container* pane = Pane();
    if (engine::Transition* loop = pane != nullptr ? pane->GetTransition(LoopTransition) : nullptr;
        loop != nullptr && !loop->Playing())
        loop->Play(-1);
}

void UILoadingController::OnHide() {
    BaseUi::OnHide();
    engine::Container* pane = Pane();
    if (engine::Transition* loop = pane != nullptr ? pane->GetTransition(LoopTransition) : nullptr)
        loop->Stop(false);
}

void UILoadingController::OnShown() {
    BaseUi::OnShown();
    UiAction action = std::move(_onShowAct);
    _onShowAct = nullptr;
    if (action) action();
}

}  // namespace game
