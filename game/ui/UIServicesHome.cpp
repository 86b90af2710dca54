/*
 * Puts up the input mask, then schedules the level-up window, lets a chapter unlock start, or
 * takes the mask down again. The first two are given this same check to run when they end, so
 * pending steps follow one another.
 */
#include "game/battle/PlayerDataServices.h"
#include "game/frame/TimerService.h"
#include "game/ui/UIServices.h"

namespace game {

void UIServices::AutoOpenUiCheck() {
    OpenHideMask();
    if (PlayerDataServices::Instance().IsHaveLevelReward()) {
        TimerService::Instance().Decrease(LevelRewardDelay, [] {
            UIServices& ui = UIServices::Instance();
            // The mask sits on a higher layer, so it goes before the window needs input.
            ui.CloseWindow(UiEnum::Panel_HideMask);
            UiValues values{UiAction([] { UIServices::Instance().AutoOpenUiCheck(); })};
            ui.OpenWindow(UiEnum::Panel_UpGrade, UiLayer::Middle, UiPackageEnum::Battle, true,
                          WindowAnimationType::Scale, std::move(values));
        });
        return;
    }
    BaseUi* home = nullptr;
    if (TryGetOpeningWindow<BaseUi>(UiEnum::Panel_Main, home) && home != nullptr && CheckNewUnlockChapter) {
        if (CheckNewUnlockChapter(*home, [] { UIServices::Instance().AutoOpenUiCheck(); })) return;
    }
    CloseWindow(UiEnum::Panel_HideMask);
}

}  // namespace game
