#pragma once

#include "game/ui/BaseUi.h"

namespace game {

/// The idle window shown over the home scene's background battle. No flow of the game opens it yet;
/// the information bar closes it with the other home windows, which does nothing while it is closed.
///
/// Made on its first opening, owned by the UI root for the run.
class UIIdleController final : public BaseUi {
public:
    /// The height of the ground plane that scene shadows fall on, while the idle window shows.
    static constexpr float ShadowPlaneY = 0.2f;

    void OpenPanel() override;

protected:
    void OnHide() override;
};

}  // namespace game
