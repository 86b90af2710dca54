/*
 * Looks up the window's list by name after the base class's own step.
 */
#include "game/screens/UIUnLockFunctionController.h"

namespace game {

void UIUnLockFunctionController::GetAllComponent() {
    BaseUi::GetAllComponent();
    List_Functions = Bind<engine::ListView>("List_Functions");
}

}  // namespace game
