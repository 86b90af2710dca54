#pragma once

#include "game/ui/BaseUi.h"

namespace game {

/// The loading window: covers the screen during start-up and every scene switch. The game controller
/// opens and closes it; the start-up's opening hands it the action that starts loading, run once when the
/// window is on screen.
///
/// Made on its first opening and reused for every switch, owned by the UI root for the run.
class UILoadingController final : public BaseUi {
public:
    /// The first value, when given, is the action to run once the window is shown.
    void SetValues(const UiValues& values) override;
    /// Shows the window, sweeps its bar and, once the sound service is up, pauses the music behind it.
    void OpenPanel() override;

protected:
    void OnShown() override;
    void OnHide() override;

private:
    /// The package's transition that sweeps the bar while the window is up.
    static constexpr const char* LoopTransition = "Loop";

    UiAction _onShowAct;
};

}  // namespace game
