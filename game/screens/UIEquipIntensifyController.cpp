#include "game/screens/UIEquipIntensifyController.h"

namespace game {

void UIEquipIntensifyController::GetAllComponent() {
    BaseUi::GetAllComponent();
    Pro_IntensifyExp = Bind<engine::ProgressBar>("Pro_IntensifyExp");
}

}  // namespace game
