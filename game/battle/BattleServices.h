#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/frame/Singleton.h"

namespace engine {
class Camera;
}

namespace game {

/// Which kind of battle runs: the background battle of the home screen, or a chapter's levels.
enum class GameType { Idle = 0, Level = 1 };

/// The two reasons a battle stands still, used as bits so that both can hold at once.
enum class PauseState {
    GamePause = 1,  ///< the game stops the battle itself, after a won level with a next level
    SysPause = 2,   ///< the player opened the pause window; the time scale is 0 as well
};

/// A small set of state bits. Only single bits are added and removed.
class StateCheck {
public:
    int CurrentState = 0;

    StateCheck& Add(int state);
    /// Clears `state` when it is set; otherwise nothing changes.
    StateCheck& Remove(int state);
    bool IsHaveState(int state) const { return (state & CurrentState) > 0; }
    bool IsHaveAnyState() const { return CurrentState > 0; }
};

/// The battle's calls into the combat services, which sit above it; installed at start-up. An empty hook
/// is skipped.
struct BattleFlow {
    std::function<void()> UpdateIndicators;    ///< the indicators' step, after the live skills
    std::function<void()> HideSkillIndicator;  ///< the first pause hides the hero's aim
    std::function<void()> ClearAllIndicator;   ///< the tear-down destroys every indicator
};

/// The spine of a running battle: the per-frame battle step, the battle-wide flags the rest of the game
/// reads, the two pause states with their effect on the actors and the time scale, the tear-down of a
/// battle and the bundles to load before the next level.
///
/// A service for the whole run; its flags are never reset between chapters. The game controller calls
/// Update once a frame, before the sound service. Main thread only.
class BattleServices final : public Singleton<BattleServices> {
public:
    /// Battle-wide speed factor of every battle object; nothing changes it.
    static inline float BATTLESCALE = 1;
    static inline BattleFlow Flow;

    /// Idle until a chapter's battle scene has loaded; never set back after a chapter.
    GameType CurGameType = GameType::Idle;
    /// The fight is on: monsters may spawn and the player's input and skills act.
    bool IsInFight = false;
    /// Bundles to load before the next level starts; names may repeat.
    std::vector<std::string> NeedPreLoadAsset;

    /// The scene's main camera, or null when the scene has none.
    engine::Camera* MainCamera() const;

    /// One battle step; nothing runs while a pause bit is set.
    void Update();

    bool IsPause() const { return _pauseState.IsHaveAnyState(); }
    void GamePause();
    void GameResume();
    void SysPause();
    void SysResume();

    /// Tears the battle down, behind the loading window on the way home, and ends any pause it left.
    void RecycleAll();
    bool IsInIdle() const { return CurGameType == GameType::Idle; }
    /// Loads every bundle of NeedPreLoadAsset (queued when `isAsync`), then empties the list.
    void StartLoadSkill(bool isAsync);

    /// The pause bits, for tests and the pause window.
    int PauseBits() const { return _pauseState.CurrentState; }
    /// How many times the actors and effects were paused and resumed (each first pause and last resume).
    int PauseCount() const { return _pauseCount; }
    int ResumeCount() const { return _resumeCount; }

private:
    friend class Singleton<BattleServices>;
    BattleServices() = default;

    void DoPause();
    void DoResume();
    static void DoSysPause();
    static void DoSysResume();

    StateCheck _pauseState;
    int _pauseCount = 0;
    int _resumeCount = 0;
};

}  // namespace game
