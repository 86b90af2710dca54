/*
 * Prepares an engine app to run the game and then asks for the first scene. Classes are registered
 * before anything is loaded, because scene content names them by string. After that come the
 * window classes and the hooks, which are function slots that let battle, door and hero code reach
 * services they don't call directly. The device clocks and the quit request follow, and the load
 * of the Init scene goes last, so its game controller finds everything in place when it starts.
 */
#include "game/start/GameStart.h"

#include "engine/app/App.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/actors/RoleMove.h"
#include "game/actors/hero/HeroAi.h"
#include "game/actors/hero/HeroMonoBase.h"
#include "game/actors/hero/HeroServices.h"
#include "game/actors/hero/HeroTasks.h"
#include "game/actors/monster/MonsterAi.h"
#include "game/actors/monster/ShootPoint.h"
#include "game/actors/tree/RoleTasks.h"
#include "game/battle/BattleMapServices.h"
#include "game/battle/BattleServices.h"
#include "game/battle/ChapterServices.h"
#include "game/battle/DoorAi.h"
#include "game/combat/CombatComponents.h"
#include "game/combat/buffs/BuffKinds.h"
#include "game/combat/indicators/IndicatorServices.h"
#include "game/effects/EffectComponents.h"
#include "game/effects/SE_Bloom.h"
#include "game/frame/assets/ResourcesService.h"
#include "game/frame/save/DataSaveHelper.h"
#include "game/platform/TimeHelper.h"
#include "game/platform/analytics/SDKConfig.h"
#include "game/start/BattleHooks.h"
#include "game/start/GameController.h"
#include "game/start/DropHooks.h"
#include "game/start/LevelHooks.h"
#include "game/start/SceneEnum.h"
#include "game/start/StartWindows.h"
#include "game/ui/UIServices.h"

namespace game {

namespace {

/// The hero whose model owns `collider`, or null.
std::shared_ptr<HeroAi> HeroOf(engine::Collider& collider) {
    auto* mono = collider.Owner().GetComponent<HeroMonoBase>();
    // Null has two causes: the collider's owner carries no HeroMonoBase, or its parent is not a
    // HeroAi. Callers test the result, so other colliders at a door are passed over.
    return mono != nullptr ? std::dynamic_pointer_cast<HeroAi>(mono->GetParent()) : nullptr;
}

/// The calls between the hero and the parts above and beside it: the chapter's start, the doors and the
/// revive window.
void InstallHeroHooks() {
    ChapterServices::Flow.StartCreateHero = [] { HeroServices::Instance().StartCreateHero(); };
    DoorAi::Hero.SetIsInPass = [](engine::Collider& collider, bool inPass) {
        if (auto hero = HeroOf(collider)) hero->SetIsInPass(inPass);
    };
    // On a new tile the walk through the door is over: the player or the tree takes it from here.
    DoorAi::Hero.EnterTile = [](engine::Collider& collider) {
        if (auto hero = HeroOf(collider); hero && hero->RoleMove) hero->RoleMove->ClearPath();
    };
    HeroServices::Flow.OpenResurgence = [] {
        UIServices::Instance().OpenWindow(UiEnum::Panel_Resurgence, UiLayer::MiddleHigh,
                                          UiPackageEnum::Battle, true, WindowAnimationType::Scale);
    };
}

}  // namespace

void RegisterGameComponents() {
    // StartGame and the cook both come through here; the flag turns a second call into a no-op, so
    // no class is registered twice.
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::ClassRegistry::AddComponent<GameController>("GameController");
    engine::ClassRegistry::AddComponent<ResourcesService>("ResourcesService");
    engine::ClassRegistry::AddComponent<DoorAi>("DoorAi");
    RegisterEffectComponents();
    SDKConfig::Register();
    RegisterRoleClasses();
    InstallBuffKinds();
    RegisterHeroClasses();
    RegisterCombatComponents();
    ShootPoint::Register();
    RegisterMonsterClasses();
}

void StartGame(engine::App& app) {
    RegisterGameComponents();
    startwindows::RegisterWindows();
    BattleMapServices::InstallChapterFlow();
    InstallLevelHooks();
    InstallDropHooks();
    IndicatorServices::InstallBattleFlow();
    InstallHeroHooks();
    InstallBattleHooks();
    SE_Bloom::AddToStageCameras();
    // The quit request keeps this pointer, so the host has to outlive the last call to it.
    engine::Host* host = &app.GetHost();
    TimeHelper::SetDeviceClock([] { return engine::Time::DeviceMicros(); });
    // The save counts whole seconds while the device clock counts microseconds: 2500000 becomes 2.
    DataSaveHelper::SetUnixClock(
        [] { return static_cast<long long>(engine::Time::DeviceMicros() / 1000000); });
    GameController::SetQuitRequest([host] { host->RequestQuit(); });
    // Goes straight to the runtime and not through SceneServices, whose current scene already
    // starts out as Init. The callback runs once the scene's objects exist, so a null controller
    // there means the scene brought none and the run ends with a failing status.
    auto load = engine::Runtime::Get().LoadSceneAsync(std::string(SceneName(SceneEnum::Init)), [] {
        if (GameController::Instance() == nullptr)
            GameController::FailStartup("the scene \"Init\" is missing or has no game controller");
    });
    (void)load;
}

int GameExitCode() {
    return GameController::ExitCode();
}

}  // namespace game
