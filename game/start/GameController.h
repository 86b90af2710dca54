#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/start/SceneEnum.h"

namespace game {

/// The one component that lives for the whole run. It sits on an object of the first scene ("Init") that
/// survives every scene load; it sets the device up, opens the loading window, runs the start-up (tables,
/// save, a new player's starting values, the queued bundles), then enters home. While the game runs it
/// steps the battle and the sound each frame and the game's clocks each fixed step, writes the save when
/// the app is minimised or quits and at each scene switch, and performs every switch between home and
/// battle behind the loading window.
///
/// `Instance()` is the live controller, or null before the first scene or after it is gone. One scene
/// switch runs at a time: a switch asked for while one runs is ignored. Start-up that cannot go on (a
/// bundle, table or window missing) logs why and ends the app with a failing exit status.
class GameController final : public engine::Component {
public:
    using Action = std::function<void()>;

    /// Seconds the loading window stays up before the next scene starts loading.
    static constexpr float OpenDelay = 0.1f;
    /// Seconds the loading window stays up once everything is in, on every switch.
    static constexpr float SettleDelay = 0.5f;
    /// The chapter a new player's first game is played in.
    static constexpr int FirstGameChapter = 10000;
    /// The starting values of a new player.
    static constexpr int InitConfigId = 10000;
    static constexpr double NewPlayerFight = 1000;

    static GameController* Instance();

    /// Enters the battle scene and starts `chapterId`. The caller has paid for it.
    void IdleIntoBattleScene(int chapterId);
    /// Leaves the battle for home.
    void BattleIntoIdle();
    /// Stores today's day number as the last day played, once web time is known.
    void UpdateDay();

    /// True while a scene switch runs (from its loading window opening to its closing).
    bool IsSwitching() const { return _switching; }
    /// True once start-up has landed home and the loading window has closed.
    bool IsStarted() const { return _started; }
    /// The app's exit status: 0, or 1 after a start-up that could not go on.
    static int ExitCode();
    /// Why start-up could not go on; empty when it did.
    static const std::string& StartupError();
    /// Ends the run: logs `why` as an error, closes the loading window and asks the app to quit.
    static void FailStartup(const std::string& why);
    /// How the controller asks the app to quit (the start function installs the host's quit).
    static void SetQuitRequest(Action quit);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void InitConfig();
    engine::Routine OpenLoadAct();
    void LoadPlayerData();
    void ChangePlayerData();
    void CallFirstMethod();
    void PreloadAsset();
    void IntoIdleScene();
    void BattleLoadAsset();
    /// Starts a switch unless one runs; answers whether it started.
    bool StartSwitch(SceneEnum sceneEnum, Action openComplete, Action loadComplete, float delayTime);
    engine::Routine LoadScene(SceneEnum sceneEnum, Action openComplete, Action loadComplete, float delayTime);
    void OpenHomeWindows(bool infoBarFirst);
    void SaveNow(const char* moment);

    bool _switching = false;
    bool _started = false;
    bool _startupRan = false;
    /// Runs once the switch that is running has closed its loading window.
    Action _afterSwitch;
};

}  // namespace game
