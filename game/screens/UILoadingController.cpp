#include "game/screens/UILoadingController.h"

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
}

void UILoadingController::OnShown() {
    BaseUi::OnShown();
    UiAction action = std::move(_onShowAct);
    _onShowAct = nullptr;
    if (action) action();
}

}  // namespace game
