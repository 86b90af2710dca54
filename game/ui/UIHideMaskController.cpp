/*
 * Makes the mask window's pane catch touches, and registers seven window classes with UIServices
 * by name.
 */
#include "game/ui/UIHideMaskController.h"

#include "game/ui/UIChangeLevelMaskController.h"
#include "game/ui/UIConfirmBackController.h"
#include "game/ui/UIPauseController.h"
#include "game/ui/UIResurgenceController.h"
#include "game/ui/UISelectElementController.h"
#include "game/ui/UIUpGradeController.h"
#include "game/ui/UIServices.h"

namespace game {

void UIHideMaskController::OnInit() {
    BaseUi::OnInit();
    // This flag keeps the mask up when all windows are swept; without it a scene switch would let
    // touches through.
    IsMustSelfClose = true;
    if (engine::Container* pane = Pane()) {
        pane->SetTouchable(true);
        pane->SetOpaque(true);  // its empty area takes the touch too
    }
}

// Each string spells the class beside it, so renaming a class means changing both. A window class
// added to this group needs its own line here.
void RegisterFrameWindows() {
    UIServices::RegisterWindow<UIChangeLevelMaskController>("UIChangeLevelMaskController");
    UIServices::RegisterWindow<UIConfirmBackController>("UIConfirmBackController");
    UIServices::RegisterWindow<UIHideMaskController>("UIHideMaskController");
    UIServices::RegisterWindow<UIPauseController>("UIPauseController");
    UIServices::RegisterWindow<UIResurgenceController>("UIResurgenceController");
    UIServices::RegisterWindow<UISelectElementController>("UISelectElementController");
    UIServices::RegisterWindow<UIUpGradeController>("UIUpGradeController");
}

}  // namespace game
