#include "game/screens/UIIdleController.h"

#include "engine/render/Material.h"

namespace game {

void UIIdleController::OpenPanel() {
    BaseUi::OpenPanel();
    engine::GlobalShaderValues::Instance().SetFloat("_ShadowPlaneY", ShadowPlaneY);
    // The background battle resumes here once the idle mode is in the game.
}

void UIIdleController::OnHide() {
    BaseUi::OnHide();
    // ...and pauses here.
}

}  // namespace game
