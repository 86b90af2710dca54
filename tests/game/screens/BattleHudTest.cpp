// The battle screen on the game's own "Battle" package: the move area drives the move stick, and the hero's
// fall and revival lock and unlock the whole screen while it is open.

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/Package.h"
#include "engine/ui/Root.h"
#include "game/battle/BattleServices.h"
#include "game/combat/input/InputServices.h"
#include "game/frame/EventServices.h"
#include "game/screens/UIBattleController.h"
#include "game/ui/UIServices.h"
#include "tests/game/battle/BattleTestSupport.h"
#include "tests/game/screens/RealPackages.h"

using namespace game;

namespace {

// Opens the battle window from the real package on a 750 by 1624 screen, with the fight flag set
// beforehand. Teardown resets the UI root before the packages are removed and leaves the base
// store for last, the reverse of the set-up.
class BattleHud : public battletest::PlayerStore {
protected:
    void SetUp() override {
        PlayerStore::SetUp();
        screenstest::UseRealPackages({"Battle"});
        engine::UiRoot::Instance().SetScreenSize(750, 1624);
        UIServices::RegisterWindow<UIBattleController>("UIBattleController");
        BattleServices::Instance().IsInFight = true;
    }
    void TearDown() override {
        engine::UiRoot::Instance().Reset();
        engine::UiPackage::RemoveAll();
        engine::Runtime::Get().Shutdown();
        PlayerStore::TearDown();
    }
    static UIBattleController& Open() {
        BaseUi* opened = UIServices::Instance().OpenWindow(
            UiEnum::Panel_Battle, UiLayer::Low, UiPackageEnum::Battle, false, WindowAnimationType::None);
        EXPECT_NE(opened, nullptr);
        return dynamic_cast<UIBattleController&>(*opened);
    }
    // Takes content units and scales them to the screen units HandlePointer expects, so the tests
    // can use layout coordinates whatever the content scale is.
    static void Pointer(engine::PointerPhase phase, float x, float y) {
        const float s = engine::UiRoot::Instance().ContentScale();
        engine::UiRoot::Instance().HandlePointer({phase, engine::PointerButton::Primary, x * s, y * s});
    }
};

TEST_F(BattleHud, TheMoveAreaSteersAndTheHerosFallLocksTheScreen) {
    UIBattleController& hud = Open();
    ASSERT_TRUE(hud.Graph_ClickArea);
    int begun = 0;
    EventServices::AddListener(CustomEventType::InputTouchBegin,
                               EventCallBack<>(ListenerToken::Make(), [&] { ++begun; }));
    // The finger goes from x 200 to 350 in five moves of 30 at a constant height. The touch begins
    // once for the whole drag, and the direction is a unit vector along x.
    Pointer(engine::PointerPhase::Down, 200, 1200);
    for (int step = 1; step <= 5; ++step)
        Pointer(engine::PointerPhase::Move, 200 + step * 30, 1200);
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(InputServices::Instance().MoveDistance, 1);
    EXPECT_NEAR(InputServices::Instance().MoveDirection.x, 1, 1e-4f) << "a drag to the right walks right";
    Pointer(engine::PointerPhase::Up, 350, 1200);
    EXPECT_EQ(InputServices::Instance().MoveDistance, 0);

    EventServices::Broadcast<bool>(CustomEventType::HandShankSiwtch, false);
    EXPECT_FALSE(hud.Pane()->Touchable()) << "while the hero is down no touch reaches the controls";
    // The count stays at 1 because the press on the locked screen must not raise InputTouchBegin
    // again.
    Pointer(engine::PointerPhase::Down, 200, 1200);
    Pointer(engine::PointerPhase::Up, 200, 1200);
    EXPECT_EQ(begun, 1);
    EventServices::Broadcast<bool>(CustomEventType::HandShankSiwtch, true);
    EXPECT_TRUE(hud.Pane()->Touchable());

    // The pane is touchable when the screen closes, so a listener that outlived the closing would
    // show up by locking it on the next broadcast.
    hud.ClosePanel();
    EventServices::Broadcast<bool>(CustomEventType::HandShankSiwtch, false);
    EXPECT_TRUE(hud.Pane()->Touchable()) << "a closed screen hears no events";
}

}  // namespace
