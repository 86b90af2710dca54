/*
 * Runs the game's start-up and then its per-frame and save duties. Awake registers the controller
 * and sets up the device, and Start opens the loading window, whose callback starts the
 * OpenLoadAct routine. That routine loads the tables, then the player, then queues the bundles,
 * waits for them and enters the idle scene. Any failure ends in FailStartup, whose stored reason
 * also serves as the failure flag that ExitCode, SaveNow and the routine itself test.
 */
#include "game/start/GameController.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "game/actors/tree/BehaviorTreeService.h"
#include "game/actors/AttributeServices.h"
#include "game/battle/BattleServices.h"
#include "game/battle/EnergyCountServices.h"
#include "game/battle/EquipServices.h"
#include "game/battle/HeroSkillServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/config/ConfigService.h"
#include "game/config/ProgressTables.h"
#include "game/frame/Define.h"
#include "game/frame/LogHelper.h"
#include "game/frame/RandomHelper.h"
#include "game/frame/TimerService.h"
#include "game/frame/assets/AssetsBundles.h"
#include "game/frame/assets/ResourcesService.h"
#include "game/frame/media/AudioServices.h"
#include "game/frame/save/DataSaveHelper.h"
#include "game/platform/TimeHelper.h"
#include "game/platform/analytics/TrackEvent.h"
#include "game/start/SceneServices.h"
#include "game/start/StartGuide.h"
#include "game/start/StartWindows.h"

namespace game {

namespace {

engine::Handle<GameController> g_instance;
// Empty as long as start-up has not failed; FailStartup is the one place that fills it.
std::string g_startupError;
// Kept outside the controller, so it can be set before one exists.
GameController::Action g_quit;

/// The bundles start-up queues, in this order; every one must load or start-up cannot go on.
constexpr AssetsBundles StartBundles[] = {AssetsBundles::MonsterCommon, AssetsBundles::HeroCommom,
                                          AssetsBundles::UIPrefab, AssetsBundles::Sounds};
/// The music is no numbered bundle of the code's list, but home needs it before the first piece plays.
constexpr const char* MusicBundle = "Music";

/// Render resolution on phones: the 3D pass draws at this share of the screen.
constexpr float PhoneRenderScale = 0.8f;

}  // namespace

GameController* GameController::Instance() {
    return g_instance.Get();
}

int GameController::ExitCode() {
    return g_startupError.empty() ? 0 : 1;
}

const std::string& GameController::StartupError() {
    return g_startupError;
}

void GameController::SetQuitRequest(Action quit) {
    g_quit = std::move(quit);
}

void GameController::FailStartup(const std::string& why) {
    // Errors that follow from the first neither replace its text nor ask to quit a second time.
    if (!g_startupError.empty()) return;  // the first reason is the one that counts
    g_startupError = why;
    LogHelper::LogError("start-up cannot go on: " + why);
    startwindows::CloseLoading();
    // Stops a start-up routine that is still waiting, so it cannot go on into the idle scene. A
    // failure can also be reported with no controller alive.
    if (auto* controller = Instance()) controller->StopAllRoutines();
    if (g_quit) g_quit();
}

void GameController::Awake() {
    g_instance = engine::Handle<GameController>(this);
    engine::Runtime::Get().DontDestroyOnLoad(Owner());
    InitConfig();
}

void GameController::OnDestroy() {
    // Cleared only by the controller that is registered, so the end of an older one does not wipe
    // out its successor.
    if (g_instance.Get() == this) g_instance = {};
}

void GameController::InitConfig() {
    Define::SetQualityLevel(Define::performance());
    // The host paces frames at the game's rate of Define::Frame a second.
    engine::Screen::SetSleepAllowed(false);
    engine::Screen::SetMultiTouch(false);
    if constexpr (Define::IsAndroid) engine::Screen::SetRenderScale(PhoneRenderScale);
    TimeHelper::GetWebTime();
}

void GameController::Start() {
    if (!startwindows::AddLoadPackage())
        return FailStartup("the UI package \"Load\" is missing or unreadable");
    // The callback can run after this controller is destroyed, so it holds a handle and not
    // `this`.
    engine::Handle<GameController> self(this);
    const bool opened = startwindows::OpenStartLoading([self] {
        GameController* controller = self.Get();
        // `_startupRan` is set before the routine starts, so a second callback cannot begin a
        // second start-up.
        if (controller == nullptr || controller->_startupRan) return;
        controller->_startupRan = true;
        controller->StartRoutine(controller->OpenLoadAct());
        // The routine's first step (tables, save, packages, queued bundles) has run by now.
        if (ExitCode() == 0) TrackEvent::Init();
    });
    if (!opened) FailStartup("the window Panel_Loading of the UI package \"Load\" cannot be made");
}

void GameController::Update() {
    BattleServices::Instance().Update();
    AudioServices::Instance().Update();
}

void GameController::FixedUpdate() {
    TimerService::Instance().Update();
}

void GameController::OnApplicationPause(bool paused) {
    // Only going to the background saves; coming back does nothing here.
    if (paused) SaveNow("minimised");
}

void GameController::OnApplicationQuit() {
    SaveNow("quitting");
}

void GameController::SaveNow(const char* moment) {
    // A start-up that stopped half way keeps the file as it was rather than storing a half-made player.
    if (ExitCode() != 0) return;
    if (DataSaveHelper::SaveData())
        LogHelper::Log(fmt::format("save written ({})", moment));
    else if (DataSaveHelper::IsLoaded())
        LogHelper::LogWarning(fmt::format("the save was not written ({})", moment));
}

void GameController::UpdateDay() {
    // Until the web time has arrived the day is not touched.
    if (!TimeHelper::IsGetWebTime()) return;
    auto& player = PlayerDataServices::Instance();
    const int today = TimeHelper::ClintNow();
    // The stored day only moves forward: with 120 stored, a clock that says 119 changes nothing.
    if (player.LastPlayGameDay.Value() < today) player.LastPlayGameDay.SetValue(today);
}

// Everything up to the first co_await runs inside StartRoutine, which is why Start can test for
// failure straight after it. The order matters: the tables come from the config bundle, a new
// player's values come from the tables, and the bundle wait needs the queue that PreloadAsset
// fills.
engine::Routine GameController::OpenLoadAct() {
    try {
        auto* resources = ResourcesService::Instance();
        if (resources == nullptr) throw std::runtime_error("the first scene has no resource service");
        const std::string config(BundleName(AssetsBundles::Config));
        resources->LoadBundle(config);
        // Loading reports no result here, so success is checked by asking whether the bundle is
        // there.
        if (!resources->IsABLoaded(config))
            throw std::runtime_error("the bundle \"" + BundleFileName(AssetsBundles::Config) +
                                     "\" is missing or unreadable");
        ConfigService::sharedInstance().PreLoad();
        LoadPlayerData();
        startwindows::RetextLoading();
        ChangePlayerData();
        auto& player = PlayerDataServices::Instance();
        // Set only after ChangePlayerData has compared the versions; done earlier, the stored
        // version would already equal the running one.
        player.LastLoadDataGameVersion.SetValue(player.LastLoadDataGameVersion.DefaultValue());
        CallFirstMethod();
        PreloadAsset();
    } catch (const std::exception& error) {
        FailStartup(error.what());
    }
    // A failure caught above has been reported but has not left the routine; this does.
    if (ExitCode() != 0) co_return;
    // Looks once per frame, so the loading window keeps running while the bundles come in.
    while (!ResourcesService::asyncLoadCompleted)
        co_await engine::NextFrame{};
    auto* resources = ResourcesService::Instance();
    // A finished queue does not mean that each bundle loaded, so they are checked one by one and
    // the first missing one is named.
    for (AssetsBundles bundle : StartBundles) {
        if (resources == nullptr || !resources->IsABLoaded(std::string(BundleName(bundle)))) {
            FailStartup("the bundle \"" + BundleFileName(bundle) + "\" is missing or unreadable");
            co_return;
        }
    }
    if (resources == nullptr || !resources->IsABLoaded(MusicBundle)) {
        FailStartup("the bundle \"" + ToLowerName(MusicBundle) + "\" is missing or unreadable");
        co_return;
    }
    IntoIdleScene();
    auto& player = PlayerDataServices::Instance();
    player.Energy.SetValue(EnergyCountServices::Instance().GetCurGasoline());
}

// For a returning player this ends after the load. A new one gets the starting values from the
// InitConfig row, and the missing-row error is thrown before any of them is set, so the player
// still counts as new.
void GameController::LoadPlayerData() {
    DataSaveHelper::LoadData();
    AttributeServices::Instance().InitData();
    auto& player = PlayerDataServices::Instance();
    if (!player.IsNewPlayer.Value()) return;
    const game::InitConfig* row = ConfigService::sharedInstance().Get<game::InitConfig>(InitConfigId);
    if (row == nullptr) throw ConfigError(fmt::format("the table InitConfig has no row {}", InitConfigId));
    player.PlayerLevel.SetValue(row->PlayerLevel);
    // Both levels start equal, so a new player does not begin with a difference between them.
    player.PlayerLastLevel.SetValue(row->PlayerLevel);
    player.PlayerName.SetValue("Player" + std::to_string(RandomHelper::RandomNumber(1, 10000)) +
                               RandomHelper::RandomLetter());
    player.AddFight(NewPlayerFight);
    player.AddEnergy(row->Energy, false);
    player.AddGold(row->Golds);
    player.AddDiamond(row->Diamond);
    player.InitDefaultConfig();
    // The save no longer counts as fresh, so the next start does not give the values again.
    player.ClearNewPlayer();
}

// Compares the save's version with the running one and writes a log line at most; it sets no
// player value.
void GameController::ChangePlayerData() {
    auto& player = PlayerDataServices::Instance();
    const std::string stored = player.LastLoadDataGameVersion.Value();
    const std::string running = player.LastLoadDataGameVersion.DefaultValue();
    if (PlayerDataServices::CheckVersion(stored, running))
        LogHelper::Log(fmt::format("the save was last loaded by version {}, this is {}", stored, running));
}

void GameController::CallFirstMethod() {
    EquipServices::Instance().InitEquipsdata();
    HeroSkillServices::Instance().CheckNoLockSkill();
    PlayerDataServices::Instance().InitData();
}

// Throws for a missing UI package, which OpenLoadAct turns into a failed start-up. The bundles are
// only queued here and checked after the wait. It relies on OpenLoadAct having already made sure
// that the resource service exists.
void GameController::PreloadAsset() {
    if (!startwindows::AddPublicPackage())
        throw std::runtime_error("the UI package \"Public\" is missing or unreadable");
    if (!startguide::IsClear()) startguide::InitGuideData();
    // Ready trees, so that neither the hero's start nor a wave builds trees in its frame.
    BehaviorTreeService::Instance().Preload();
    auto* resources = ResourcesService::Instance();
    for (AssetsBundles bundle : StartBundles)
        resources->LoadBundleAsync(std::string(BundleName(bundle)));
    resources->LoadBundleAsync(MusicBundle);
}

}  // namespace game
