/*
 * Connects the level flow to the windows and to the hero by filling static function slots.
 * Requests go both ways: the level services open windows and update the battle screen through
 * them, while the windows and the hero call back into the level, battle and hero services. The
 * lambdas capture nothing and look their target up on each call, so they can be installed before
 * any hero, window or controller exists. A target held by pointer is tested first, and the call
 * does nothing when it is absent.
 */
#include "game/start/LevelHooks.h"

#include "game/actors/hero/HeroAi.h"
#include "game/actors/hero/HeroServices.h"
#include "game/battle/BattleServices.h"
#include "game/battle/LevelServices.h"
#include "game/effects/SE_Bloom.h"
#include "game/screens/UIBattleController.h"
#include "game/screens/UIMainController.h"
#include "game/start/GameController.h"
#include "game/ui/UIChangeLevelMaskController.h"
#include "game/ui/UIConfirmBackController.h"
#include "game/ui/UISelectElementController.h"
#include "game/ui/UIServices.h"

namespace game {
namespace {

void InstallWindows() {
    auto& flow = LevelServices::Flow;
    flow.SetHudLevelInfo = [](int level, int curMonsterNum, int monsterNum) {
        UIBattleController* hud = nullptr;
        // The level line is written only while the battle window is open; numbers sent at another
        // time are dropped, not kept for later.
        if (UIServices::Instance().TryGetOpeningWindow<UIBattleController>(UiEnum::Panel_Battle, hud) &&
            hud != nullptr)
            hud->SetLevelInfo(level, curMonsterNum, monsterNum);
    };
    flow.OpenSelectElement = [] {
        UIServices::Instance().OpenWindow(UiEnum::Panel_SelectElement, UiLayer::Middle, UiPackageEnum::Battle,
                                          false, WindowAnimationType::None);
    };
    flow.OpenChangeLevelMask = [](std::function<void()> opened, std::function<void()> close) {
        UiValues values;
        // The two actions travel as untyped window values, so their position is what tells them
        // apart: opened first, close second. Swapping them would still compile.
        values.emplace_back(UiAction(std::move(opened)));
        values.emplace_back(UiAction(std::move(close)));
        UIServices::Instance().OpenWindow(UiEnum::Panel_ChangeLevelMask, UiLayer::High, UiPackageEnum::Battle,
                                          false, WindowAnimationType::None, std::move(values));
    };
    flow.ShowConfirm = [](const std::string& body, std::function<void()> confirm,
                          std::function<void()> cancel) {
        UIConfirmBackController::ShowTipWIndow(body, std::move(confirm), std::move(cancel));
    };
    flow.IdleIntoBattleScene = [](int chapterId) {
        // Without a controller the request is dropped, and the controller itself ignores it while
        // a scene switch runs.
        if (GameController* controller = GameController::Instance())
            controller->IdleIntoBattleScene(chapterId);
    };
    UIMainController::Flow.CheckLevelState = [] { LevelServices::Instance().CheckLevelState(); };
    UIChangeLevelMaskController::SkillLoader() = [](bool async) {
        BattleServices::Instance().StartLoadSkill(async);
    };
}

void InstallElementChoice() {
    auto& flow = UISelectElementController::Flow;
    flow.ElementCount = [](ElementType element) {
        std::shared_ptr<HeroAi> hero = HeroServices::Instance().GetMyHero();
        // Contains is asked before At, so an element the hero doesn't hold counts as 0, as does a
        // missing hero. An element stored with 2 gives 2.
        return hero && hero->Elements.Contains(element) ? hero->Elements.At(element) : 0;
    };
    flow.AddElement = [](ElementType element, int value) {
        // The shared pointer keeps the hero alive until the call returns.
        if (std::shared_ptr<HeroAi> hero = HeroServices::Instance().GetMyHero())
            hero->AddElement(element, value);
    };
    flow.StartLevelSwitch = [] { LevelServices::Instance().StartLevelSwitch(); };
    flow.SetBloom = [](bool on) {
        if (SE_Bloom* bloom = ScreenEffects.Get()) bloom->Actity(on);
    };
    // A fallen hero with no revive left loses the level; a won level sends the hero's tree on to the next
    // tile where levels switch by walking through the doors.
    HeroAi::Flow.LevelFail = [] { LevelServices::Instance().LevelFail(); };
    // Reads the flag anew on each call, so the hero sees the level's present state and not the one
    // at install time.
    HeroAi::Flow.IsLevelComplete = [] { return LevelServices::Instance().IsLevelComplete; };
}

}  // namespace

void InstallLevelHooks() {
    LevelServices::InstallChapterFlow();
    InstallWindows();
    InstallElementChoice();
}

}  // namespace game
