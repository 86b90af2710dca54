#pragma once

#include "engine/ui/ListView.h"
#include "game/ui/BaseUi.h"

namespace game {

/// The window that lists newly unlocked functions. No flow of the game opens it yet.
///
/// Made on its first opening, owned by the UI root for the run; its list is held by handle.
class UIUnLockFunctionController final : public BaseUi {
public:
    engine::Handle<engine::ListView> List_Functions;

    void GetAllComponent() override;
};

}  // namespace game
