#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/frame/Singleton.h"

namespace game {

class Clock;
struct ChapterConfig;
struct LevelConfig;

/// The steps of a chapter's start that belong to the level flow, the map, the hero and the guide.
/// Those services install them when they come up; an empty step is skipped, so the chapter rules
/// work (and are tested) before any battle exists.
struct ChapterFlow {
    std::function<void(int sceneType)> InitSceneMap;             ///< collect the map tiles of a scene kind
    std::function<void(int mapId)> InitSaveLevel;                ///< resume the snapshot's level on its tile
    std::function<void(int levelId, bool firstTile)> InitLevel;  ///< a fresh level on the first tile
    std::function<void()> StartCreateHero;
    std::function<void()> RecoverData;  ///< the hero and the run's drops back from the snapshot
    std::function<void(bool async)> StartLoadSkill;
    std::function<void()> StartLevel;           ///< the fight itself, 0.6 s after the chapter starts
    std::function<bool()> StartFirstGameGuide;  ///< true when the first-game guide takes the start over
    std::function<void()> OpenVictory;          ///< the result window, as a victory
};

/// Chapters and the player's progress in them: sets up and starts the chapter being entered,
/// records each won level, completes the chapter after its last level, and answers the chapter
/// map (which chapters and difficulties are open, which chapter was just unlocked).
///
/// A service for the whole run; main thread only. Progress lives in the player data's
/// `UnlockChapter` cell: no entry (never found open), -2 (open, not yet shown), 0 (shown, nothing
/// won), a level id (the furthest level won) or -1 (complete). Cell changes reach the save object at
/// once and the file at the game's next write.
class ChapterServices final : public Singleton<ChapterServices> {
public:
    static constexpr int NewUnlock = -2;         ///< progress of a chapter found open but not yet shown
    static constexpr int Complete = -1;          ///< progress read as a finished chapter
    static constexpr float StartDelay = 0.6f;    ///< seconds from the chapter's start to its first level
    static constexpr float VictoryDelay = 1.0f;  ///< seconds from completion to the result window

    static inline ChapterFlow Flow;

    /// The chapter being played or shown; null before InitChapter.
    const ChapterConfig* CurChapterConfig() const;

    void InitChapter(int chapterId);
    void StartChapter();
    void CompleteChapter();
    void SaveChapter(int levelId);
    /// 1 open and shown, 0 newly open (marked so the first time), -1 locked.
    int IsChapterUnlock(int id);
    /// The first main chapter of the difficulty that is newly open, or -1.
    int IsHaveNewUnlockChapter(int hardType);
    void NewUnlockToOld(int id);
    bool IsHardTypeUnlock(int hardType);
    /// The levels of the current chapter up to the furthest one reached.
    std::vector<const LevelConfig*> GetAllUnlockLevel();

    /// The level order of a stored progress value within its chapter: 0 for nothing won, the
    /// chapter's length in levels for complete. Used by the chapter map's progress text too.
    static int ProgressIndex(const ChapterConfig& chapter, int progress);

    /// The battle is left: the clocks of the chapter's start and of its victory window end unrun.
    void EndClocks();

private:
    friend class Singleton<ChapterServices>;
    ChapterServices();

    bool IsNewUnlock(int id);
    bool IsPrerequisiteMet(const ChapterConfig& chapter);
    bool IsSnapshotOfCurrentChapter();

    int _curChapterId = 0;
    std::shared_ptr<Clock> _startClock;
    std::shared_ptr<Clock> _victoryClock;
};

}  // namespace game
