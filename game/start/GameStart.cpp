#include "game/start/GameStart.h"

#include "engine/app/App.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Runtime.h"
#include "game/actors/monster/MonsterAi.h"
#include "game/actors/monster/ShootPoint.h"
#include "game/actors/tree/RoleTasks.h"
#include "game/battle/BattleMapServices.h"
#include "game/battle/DoorAi.h"
#include "game/combat/CombatComponents.h"
#include "game/combat/buffs/BuffKinds.h"
#include "game/combat/indicators/IndicatorServices.h"
#include "game/effects/ShadowTool.h"
#include "game/frame/assets/ResourcesService.h"
#include "game/frame/save/DataSaveHelper.h"
#include "game/platform/TimeHelper.h"
#include "game/platform/analytics/SDKConfig.h"
#include "game/start/GameController.h"
#include "game/start/SceneEnum.h"
#include "game/start/StartWindows.h"

namespace game {

void RegisterGameComponents() {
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
    RegisterCombatComponents();
    ShootPoint::Register();
    RegisterMonsterClasses();
}

void StartGame(engine::App& app) {
    RegisterGameComponents();
    startwindows::RegisterWindows();
    BattleMapServices::InstallChapterFlow();
    IndicatorServices::InstallBattleFlow();
    engine::Host* host = &app.GetHost();
    TimeHelper::SetDeviceClock([] { return engine::Time::DeviceMicros(); });
    DataSaveHelper::SetUnixClock(
        [] { return static_cast<long long>(engine::Time::DeviceMicros() / 1000000); });
    GameController::SetQuitRequest([host] { host->RequestQuit(); });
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
