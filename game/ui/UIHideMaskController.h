#pragma once

#include "game/ui/BaseUi.h"

namespace game {

/// A full-screen, invisible window that swallows every touch while the home screen runs its automatic
/// sequences. It closes only when asked for by name, so sweeps of every window (scene switches) leave it.
/// Made once and reused.
class UIHideMaskController final : public BaseUi {
protected:
    void OnInit() override;
};

}  // namespace game
