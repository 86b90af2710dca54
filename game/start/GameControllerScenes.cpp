// The scene switches of the game controller: the first entry into home, home to battle and back.

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "game/actors/hero/CombineSkinnedHelper.h"
#include "game/actors/hero/HeroServices.h"
#include "game/battle/BattleServices.h"
#include "game/battle/ChapterServices.h"
#include "game/battle/LevelServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/frame/LogHelper.h"
#include "game/frame/assets/AssetsBundles.h"
#include "game/frame/assets/ResourcesService.h"
#include "game/frame/media/AudioServices.h"
#include "game/frame/save/DataSaveHelper.h"
#include "game/start/DropHooks.h"
#include "game/start/GameController.h"
#include "game/start/SceneServices.h"
#include "game/start/StartGuide.h"
#include "game/start/StartWindows.h"

namespace game {

namespace {

/// Values of the save cell LevelState.
constexpr int LevelEntered = 1;
constexpr int LevelResumable = 2;
constexpr int LeftFromLevel = 0;
constexpr int LeftOtherwise = -1;

}  // namespace

void GameController::IntoIdleScene() {
    engine::Handle<GameController> self(this);
    StartSwitch(
        SceneEnum::Idle, {},
        [self] {
            CombineSkinnedHelper::CreateHeroByEquip(HeroServices::Instance().PreLoadHero);
            if (startguide::FirstGameDue()) {
                // The battle entry is a switch of its own: it starts once this one has closed its window.
                if (auto* controller = self.Get())
                    controller->_afterSwitch = [self] {
                        if (auto* again = self.Get()) again->IdleIntoBattleScene(FirstGameChapter);
                    };
            } else {
                startwindows::OpenHome(true);
            }
            AudioServices::Instance().InitData();
        },
        SettleDelay);
}

void GameController::IdleIntoBattleScene(int chapterId) {
    if (_switching) {
        LogHelper::LogWarning(fmt::format("chapter {} asked for during a scene switch; ignored", chapterId));
        return;
    }
    startwindows::CloseAllWindow();
    auto& player = PlayerDataServices::Instance();
    // A level left unfinished (the game was closed in it) is resumed by the chapter start.
    const bool resumable = LevelServices::Instance().IsForceQult();
    player.LevelState.SetValue(resumable ? LevelResumable : LevelEntered);
    engine::Handle<GameController> self(this);
    StartSwitch(
        SceneEnum::Scene_2,
        [self, chapterId] {
            // The chapter's record, map bundle and tiles are set up here with the chapter service.
            LogHelper::Log(fmt::format("entering chapter {}", chapterId));
            ChapterServices::Instance().InitChapter(chapterId);
            if (auto* controller = self.Get()) controller->BattleLoadAsset();
        },
        [] {
            BattleServices::Instance().CurGameType = GameType::Level;
            ChapterServices::Instance().StartChapter();
            startwindows::OpenBattleHud();
            LevelServices::Instance().SetLevelInfo();
            PrimeDropPool();
        },
        SettleDelay);
}

void GameController::BattleLoadAsset() {
    startwindows::AddBattlePackage();
    auto* resources = ResourcesService::Instance();
    if (resources == nullptr) return;
    resources->LoadBundleAsync(std::string(BundleName(AssetsBundles::Indicators)));
    resources->LoadBundleAsync(std::string(BundleName(AssetsBundles::DropItem1)));
}

void GameController::BattleIntoIdle() {
    if (_switching) {
        LogHelper::LogWarning("going home asked for during a scene switch; ignored");
        return;
    }
    auto& player = PlayerDataServices::Instance();
    player.LevelState.SetValue(player.LevelState.Value() == LevelEntered ? LeftFromLevel : LeftOtherwise);
    BattleServices::Instance().IsInFight = false;
    // The level's clocks end before the switch: a win counted down behind the loading window would pause
    // the game and offer the element choice at home.
    LevelServices::Instance().EndBattle();
    startwindows::CloseAllWindow();
    StartSwitch(
        SceneEnum::Idle, [] { BattleServices::Instance().RecycleAll(); },
        [] {
            startwindows::OpenHome(false);
            AudioServices::Instance().ChangeLoopBGM(0);
        },
        SettleDelay);
}

bool GameController::StartSwitch(SceneEnum sceneEnum, Action openComplete, Action loadComplete,
                                 float delayTime) {
    if (_switching || engine::Runtime::Get().SceneLoading()) {
        LogHelper::LogWarning(
            fmt::format("scene {} asked for during a scene switch; ignored", SceneName(sceneEnum)));
        return false;
    }
    _switching = true;
    StartRoutine(LoadScene(sceneEnum, std::move(openComplete), std::move(loadComplete), delayTime));
    return true;
}

engine::Routine GameController::LoadScene(SceneEnum sceneEnum, Action openComplete, Action loadComplete,
                                          float delayTime) {
    startwindows::OpenSwitchLoading();
    // Each switch is one of the save's fixed moments: what the last scene changed is on disk before the
    // next one loads.
    SaveNow("switching scenes");
    co_await engine::WaitSeconds{OpenDelay};
    if (openComplete) openComplete();
    auto load = SceneServices::Instance().LoadScene(sceneEnum, std::move(loadComplete));
    while ((load && !load->Done) || !ResourcesService::asyncLoadCompleted)
        co_await engine::NextFrame{};
    co_await engine::WaitSeconds{delayTime};
    startwindows::CloseLoading();
    _switching = false;
    if (sceneEnum == SceneEnum::Idle && !_started) _started = true;
    if (Action after = std::move(_afterSwitch)) {
        _afterSwitch = nullptr;
        after();
    }
}

}  // namespace game
