/*
 * Runs a chapter from selection to victory and answers which chapters and levels are open.
 * InitChapter selects the chapter and must come before StartChapter, which resumes a matching
 * saved level or begins at the chapter's first one, then hands over to the level flow through the
 * hooks in Flow. Wins come back through SaveChapter and CompleteChapter, which raise the progress
 * map held by PlayerDataServices. The unlock queries read that same map, where an entry is 0,
 * NewUnlock, Complete or the id of a level. Some of these queries also write to it.
 */
#include "game/battle/ChapterServices.h"

#include <fmt/format.h>

#include "game/battle/BattleMapServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/config/ConfigService.h"
#include "game/config/ProgressTables.h"
#include "game/frame/Clock.h"
#include "game/frame/LogHelper.h"
#include "game/frame/TimerService.h"
#include "game/frame/assets/ResourcesService.h"
#include "game/frame/save/DataSaveHelper.h"

namespace game {
namespace {

constexpr int MainChapterType = 0;
constexpr int NoPrerequisite = 0;
constexpr int WholeChapter = -1;  // an unlock level that asks for the prerequisite's last level
constexpr int NothingWon = 0;
constexpr int ResumeLevel = 2;  // level state of a saved level waiting to be resumed
constexpr int LevelRunning = 1;
constexpr int MaxChainLength = 1000;  // a safety stop for a chain whose next levels loop

const ChapterConfig* Chapter(int id) {
    return ConfigService::sharedInstance().TryGet<ChapterConfig>(id);
}

const LevelConfig* Level(int id) {
    return ConfigService::sharedInstance().TryGet<LevelConfig>(id);
}

// Hands out the live map, so a change shows at once to every reader; each method here that changes
// it calls PlayerDataServices::SaveChapter afterwards.
Dictionary<int, int>& Progress() {
    return PlayerDataServices::Instance().UnlockChapter.Get();
}

// `found` separates a chapter with no entry from one stored as 0, since both return 0.
int StoredProgress(int chapterId, bool& found) {
    auto& progress = Progress();
    found = progress.Contains(chapterId);
    return found ? progress.At(chapterId) : NothingWon;
}

// Calling an empty std::function throws, so a step nobody installed is skipped here.
void Run(const std::function<void()>& step) {
    if (step) step();
}

}  // namespace

ChapterServices::ChapterServices() {
    // The player data asks for a difficulty's first open chapter when it has no selection there.
    PlayerDataServices::FirstOpenMainChapter = [](int hardType) {
        // Only the difficulty's first chapter is tested. A result of 0, newly unlocked, counts as
        // open just like 1.
        const auto& chapters = ChapterConfigCategory::GetMainChapterByHard(hardType);
        if (chapters.empty()) return -1;
        return Instance().IsChapterUnlock(chapters.front()) == -1 ? -1 : chapters.front();
    };
}

const ChapterConfig* ChapterServices::CurChapterConfig() const {
    return _curChapterId == 0 ? nullptr : Chapter(_curChapterId);
}

// Turns stored progress into a position in the chapter: 0 for nothing won, the chapter's length
// for Complete, otherwise the stored level's LevelIndex. An id without a row is logged and counts
// as 0.
int ChapterServices::ProgressIndex(const ChapterConfig& chapter, int progress) {
    if (progress == NothingWon || progress == NewUnlock) return 0;
    if (progress == Complete) return chapter.Length;
    const LevelConfig* level = Level(progress);
    if (level == nullptr) {
        LogHelper::LogError(fmt::format("LevelConfig has no level {} stored as progress", progress));
        return 0;
    }
    return level->LevelIndex;
}

void ChapterServices::InitChapter(int chapterId) {
    const ChapterConfig* chapter = Chapter(chapterId);
    if (chapter == nullptr) {
        LogHelper::LogError(fmt::format("ChapterConfig has no chapter {}", chapterId));
        return;
    }
    // Set only once the row is found, so an unknown id leaves the earlier selection in place.
    _curChapterId = chapterId;
    const std::string bundle = BattleMapServices::GetMapABName(chapter->SceneType);
    if (ResourcesService* resources = ResourcesService::Instance();
        resources != nullptr && !resources->IsABLoaded(bundle))
        resources->LoadBundle(bundle);
    if (Flow.InitSceneMap) Flow.InitSceneMap(chapter->SceneType);
}

bool ChapterServices::IsSnapshotOfCurrentChapter() {
    const auto& snapshot = PlayerDataServices::Instance().LevelSaveData.Get();
    if (!snapshot || snapshot->isSaveData != 1) return false;
    if (snapshot->ChapterId == _curChapterId) return true;
    // A snapshot from before snapshots named their chapter: its level must lie on this chain.
    const ChapterConfig* chapter = CurChapterConfig();
    if (snapshot->ChapterId != 0 || chapter == nullptr) return false;
    const LevelConfig* level = Level(chapter->StartLevelId);
    // Follows NextLevelId from the start level: with a chain 11, 12, 13 and a saved level 13, the
    // third step matches. The step limit ends the walk if the chain loops.
    for (int step = 0; level != nullptr && step < MaxChainLength; ++step) {
        if (level->Id == snapshot->CurLevelId) return true;
        level = level->NextLevelId == 0 ? nullptr : Level(level->NextLevelId);
    }
    return false;
}

void ChapterServices::StartChapter() {
    const ChapterConfig* chapter = CurChapterConfig();
    if (chapter == nullptr) {
        LogHelper::LogError("A chapter was started before it was set up");
        return;
    }
    auto& data = PlayerDataServices::Instance();
    const bool resume = data.LevelState.Value() == ResumeLevel && IsSnapshotOfCurrentChapter();
    if (data.LevelState.Value() == ResumeLevel && !resume) {
        LogHelper::LogWarning(
            fmt::format("The saved level is not of chapter {}: starting afresh", chapter->Id));
        // Leaves the resume state, so the next start does not test the rejected snapshot again.
        data.LevelState.SetValue(LevelRunning);
    }
    if (resume) {
        // The order matters: the tile is made from the saved map id, then the hero is created,
        // then the data is recovered. The level state still reads as resuming until RecoverData
        // has returned.
        if (Flow.InitSaveLevel) Flow.InitSaveLevel(data.LevelSaveData.Get()->MapId);
        Run(Flow.StartCreateHero);
        Run(Flow.RecoverData);
        data.LevelState.SetValue(LevelRunning);
        if (Flow.StartLoadSkill) Flow.StartLoadSkill(false);
    } else {
        if (Flow.InitLevel) Flow.InitLevel(chapter->StartLevelId, true);
        Run(Flow.StartCreateHero);
    }
    if (Flow.StartFirstGameGuide && Flow.StartFirstGameGuide()) return;  // the guide starts the fight
    // The hook is looked up when the delay ends, not now. The clock is kept so that EndClocks can
    // stop it before then.
    _startClock = TimerService::Instance().Decrease(StartDelay, [] { Run(Flow.StartLevel); });
}

// Progress only moves forward along the chain, and only for main chapters; Complete is never
// overwritten.
void ChapterServices::SaveChapter(int levelId) {
    const ChapterConfig* chapter = CurChapterConfig();
    if (chapter == nullptr || chapter->Type != MainChapterType) return;
    auto& data = PlayerDataServices::Instance();
    bool found = false;
    const int stored = StoredProgress(chapter->Id, found);
    if (!found || stored == NothingWon || stored == NewUnlock) {
        Progress().Set(chapter->Id, levelId);
    } else if (stored != Complete) {
        const LevelConfig* next = Level(levelId);
        const LevelConfig* before = Level(stored);
        // Replaying a level of index 3 when index 5 is stored changes nothing. A stored id that
        // has no row gives way to any level that has one.
        if (next != nullptr && (before == nullptr || next->LevelIndex > before->LevelIndex))
            Progress().Set(chapter->Id, levelId);
    }
    const ChapterConfig* furthest = Chapter(data.MaxChapterId.Value());
    // Difficulty outranks chapter order: chapter 1 of hard type 1 is further than chapter 9 of
    // hard type 0.
    if (furthest == nullptr || chapter->HardType > furthest->HardType ||
        (chapter->HardType == furthest->HardType && chapter->ChapterIndex > furthest->ChapterIndex))
        data.MaxChapterId.SetValue(chapter->Id);
    data.SaveChapter();
}

void ChapterServices::CompleteChapter() {
    const ChapterConfig* chapter = CurChapterConfig();
    if (chapter == nullptr) return;
    // Stores the end level's id rather than Complete; IsPrerequisiteMet accepts either for a
    // whole-chapter condition.
    SaveChapter(chapter->EndLevelId);
    _victoryClock = TimerService::Instance().Decrease(VictoryDelay, [] { Run(Flow.OpenVictory); });
    // The snapshot goes before the write: a file that still held it would offer to resume a chapter
    // that is already won.
    PlayerDataServices::Instance().ReSetLevelSaveData();
    DataSaveHelper::SaveData();
}

void ChapterServices::EndClocks() {
    for (std::shared_ptr<Clock>* clock : {&_startClock, &_victoryClock}) {
        // Resetting the pointer only drops this class's reference, so the clock is told to
        // terminate first. Empty pointers are skipped, which allows repeated calls.
        if (*clock) (*clock)->SetIsTerminate(true);
        clock->reset();
    }
}

bool ChapterServices::IsPrerequisiteMet(const ChapterConfig& chapter) {
    bool found = false;
    const int stored = StoredProgress(chapter.UnlockChapterId, found);
    if (!found || stored == NothingWon || stored == NewUnlock) return false;
    if (stored == Complete) return true;
    const ChapterConfig* before = Chapter(chapter.UnlockChapterId);
    if (before == nullptr) return false;
    const int needed = chapter.UnlockLevelId == WholeChapter ? before->EndLevelId : chapter.UnlockLevelId;
    // Equal ids pass before any level row is looked up.
    if (stored == needed) return true;
    // Progress only grows, so any level at or past the needed one keeps the chapter open.
    const LevelConfig* reached = Level(stored);
    const LevelConfig* wanted = Level(needed);
    return reached != nullptr && wanted != nullptr && reached->LevelIndex >= wanted->LevelIndex;
}

// Returns -1 for locked or unknown, 0 for newly unlocked and 1 for open. A chapter without a
// prerequisite is 1 at once and never gets the new mark.
int ChapterServices::IsChapterUnlock(int id) {
    const ChapterConfig* chapter = Chapter(id);
    if (chapter == nullptr) {
        LogHelper::LogError(fmt::format("ChapterConfig has no chapter {}", id));
        return -1;
    }
    if (chapter->UnlockChapterId == NoPrerequisite) return 1;
    if (!IsPrerequisiteMet(*chapter)) return -1;
    return IsNewUnlock(id) ? 0 : 1;
}

bool ChapterServices::IsNewUnlock(int id) {
    auto& progress = Progress();
    if (progress.Contains(id)) return progress.At(id) == NewUnlock;
    // The first query after the prerequisite is met records the mark and saves it. Later queries
    // keep returning true until NewUnlockToOld or a won level replaces it.
    progress.Set(id, NewUnlock);
    PlayerDataServices::Instance().SaveChapter();
    return true;
}

// Stops at the first new chapter, so later ones are neither tested nor marked by this call.
int ChapterServices::IsHaveNewUnlockChapter(int hardType) {
    for (int id : ChapterConfigCategory::GetMainChapterByHard(hardType))
        if (IsChapterUnlock(id) == 0) return id;
    return -1;
}

void ChapterServices::NewUnlockToOld(int id) {
    // Overwrites whatever is stored, so the chapter must still hold NewUnlock; won levels would be
    // lost.
    Progress().Set(id, NothingWon);
    PlayerDataServices::Instance().SaveChapter();
}

bool ChapterServices::IsHardTypeUnlock(int hardType) {
    const auto& chapters = ChapterConfigCategory::GetMainChapterByHard(hardType);
    // The first chapter stands for the whole difficulty, and a difficulty without chapters is
    // locked.
    return !chapters.empty() && IsChapterUnlock(chapters.front()) != -1;
}

std::vector<const LevelConfig*> ChapterServices::GetAllUnlockLevel() {
    std::vector<const LevelConfig*> levels;
    const ChapterConfig* chapter = CurChapterConfig();
    if (chapter == nullptr) return levels;
    bool found = false;
    const int stored = StoredProgress(PlayerDataServices::Instance().MaxChapterId.Value(), found);
    int reached = stored;
    if (stored == NothingWon || stored == NewUnlock) reached = chapter->StartLevelId;
    if (stored == Complete) reached = chapter->EndLevelId;
    // Levels are compared by their order in the chain, not by id, which a table need not keep rising.
    const LevelConfig* last = Level(reached);
    const int lastIndex = last == nullptr ? 1 : last->LevelIndex;
    const LevelConfig* level = Level(chapter->StartLevelId);
    while (level != nullptr && levels.size() < MaxChainLength) {
        // The start level is listed whatever the progress. With lastIndex 3, indexes 1, 2 and 3
        // are returned and the next level, index 4, ends the loop.
        levels.push_back(level);
        if (level->NextLevelId == 0) break;
        const LevelConfig* next = Level(level->NextLevelId);
        if (next == nullptr || next->LevelIndex > lastIndex) break;
        level = next;
    }
    return levels;
}

}  // namespace game
