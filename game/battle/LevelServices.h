#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/frame/Singleton.h"
#include "game/frame/save/LevelSaveData.h"

namespace game {

class Clock;
struct LevelConfig;

/// What the level flow asks of the windows, the drops and the game frame, which sit above it or come later.
/// Installed at start-up; an empty step is skipped (an empty drop check reads as every drop picked up).
struct LevelFlow {
    /// The battle screen's level line: level number, monsters left, monsters in all; only while it is open.
    std::function<void(int level, int curMonsterNum, int monsterNum)> SetHudLevelInfo;
    std::function<void()> OpenSelectElement;
    /// The level-switch cover with its opened and close actions.
    std::function<void(std::function<void()> opened, std::function<void()> close)> OpenChangeLevelMask;
    /// The result window as a defeat.
    std::function<void()> OpenDefeat;
    /// The resume question on the home screen, with its confirm and cancel.
    std::function<void(const std::string& body, std::function<void()> confirm, std::function<void()> cancel)>
        ShowConfirm;
    std::function<void(int chapterId)> IdleIntoBattleScene;

    std::function<void(bool force)> PickAllItem;  ///< every drop lying flies to the hero
    std::function<bool()> IsPickAllItems;
    std::function<void()> PickAllItemsNow;
    std::function<void()> ClearLevelDropData;
    /// The run's drops and drop experience into a snapshot, and back from one.
    std::function<void(RunningLevel& running)> SnapshotDrops;
    std::function<void(const LevelSaveData& snapshot)> RecoverDrops;
};

/// One level of a chapter from set-up to its end: sets the level and its first tile up, starts its fight
/// and its waves, ends it as won (once) or lost, moves the battle to the next level behind the cover, keeps
/// the snapshot that lets an unfinished chapter be resumed, and offers that resume on the home screen.
///
/// A service for the run; main thread only. Its delays are fixed-step clocks that it keeps, so that leaving
/// the battle (EndBattle) ends them: nothing of a level runs on at home.
class LevelServices final : public Singleton<LevelServices> {
public:
    static constexpr float FightDelay = 0.5f;    ///< seconds from the level's start to its first wave
    static constexpr float SuccessWait = 10.0f;  ///< longest wait for the drops after a win, seconds
    static constexpr float SuccessTick = 1.0f;   ///< the drop check's interval, seconds
    static constexpr int WonSound = 40054;       ///< a level won with more to come
    static constexpr int ResumeText = 4000409;
    static constexpr int WinPoseRoll = 1000;   ///< the victory pose is drawn from 0 to this
    static constexpr int SecondWinPose = 500;  ///< rolls from here take the second pose

    static inline LevelFlow Flow;

    /// False while a level is fought; true from its success step until the next level starts.
    bool IsLevelComplete = false;
    /// The level being played; null before the first.
    const LevelConfig* CurLevelConfig = nullptr;

    void InitLevel(int levelId, bool isFirst);
    void InitSaveLevel(int mapId);
    void StartLevel();
    void StartFight();
    void SetLevelInfo();
    void LevelFail();
    /// The last wave is dead: the fight ends and, once the drops are in, the level is won. Runs once a level.
    void LevelSuccess();
    void StartLevelSwitch();
    std::string GetLevelDifficultyText(int difficulty) const;
    void CheckLevelState();
    bool IsForceQult() const;
    /// The chapter a resume enters: the one the snapshot was taken in, or, for a snapshot that names none,
    /// the chapter selected for the current difficulty.
    int ResumeChapterId() const;
    void RecoverData();
    /// The battle is left: every clock of the level flow ends without its action.
    void EndBattle();

    /// Ticks counted since the level was won.
    float CountDown() const { return _countDown; }
    bool IsSuccess() const { return _isSuccess; }

    /// Installs the level flow's steps into the chapter's start and the map, and the snapshot's source.
    static void InstallChapterFlow();

private:
    friend class Singleton<LevelServices>;
    LevelServices() = default;

    void LevelSuccessSetData();
    void OpenedNextLevel();

    float _countDown = 0;
    bool _isSuccess = false;  // the running level has been won; kills after it change nothing
    std::shared_ptr<Clock> _fightClock;
    std::shared_ptr<Clock> _successClock;
};

}  // namespace game
