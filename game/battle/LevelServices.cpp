/*
 * Takes a level from its table row through the fight to a win or a loss, and on to the next level.
 * InitLevel or InitSaveLevel sets CurLevelConfig with the map and monster rule, StartLevel opens
 * the fight after a delay, and LevelSuccess waits for the drops before LevelSuccessSetData ends
 * the chapter or offers the element choice. CurLevelConfig is shared by these steps and is null
 * after a failed look-up, so they test it. Screens and drops are reached through optional Flow
 * hooks, and InstallChapterFlow must run before the chapter code can call in here.
 */
#include "game/battle/LevelServices.h"

#include <fmt/format.h>

#include "engine/core/Transform.h"
#include "game/actors/hero/HeroAi.h"
#include "game/actors/hero/HeroAnimatorBase.h"
#include "game/actors/hero/HeroServices.h"
#include "game/actors/monster/MonsterServices.h"
#include "game/battle/BattleMapServices.h"
#include "game/battle/BattleServices.h"
#include "game/battle/ChapterServices.h"
#include "game/battle/MapAI.h"
#include "game/battle/PlayerDataServices.h"
#include "game/config/ConfigService.h"
#include "game/config/LanguageHelper.h"
#include "game/config/ProgressTables.h"
#include "game/frame/Clock.h"
#include "game/frame/ListHelper.h"
#include "game/frame/LogHelper.h"
#include "game/frame/RandomHelper.h"
#include "game/frame/TimerService.h"
#include "game/frame/media/AudioServices.h"
#include "game/frame/save/DataSaveHelper.h"
#include "game/platform/analytics/TrackEvent.h"

namespace game {
namespace {

constexpr int NoLevelRunning = 0;
constexpr int FirstDifficultyText = 1002002;
constexpr int DifficultyTexts = 4;

const LevelConfig* Level(int id) {
    return ConfigService::sharedInstance().TryGet<LevelConfig>(id);
}

/// One of a level's map tiles at random; 0 (no such tile) for a level that names none.
int RandomMap(const LevelConfig& level) {
    return level.MapId.empty() ? 0 : ListHelper::ListRandom(level.MapId);
}

// Tracking gets "0" when no level is set, so the start, win and loss events can be sent without a
// row.
std::string LevelText(const LevelConfig* level) {
    return level != nullptr ? std::to_string(level->Id) : "0";
}

void PlayWin(int index) {
    if (auto animator = HeroServices::Instance().GetMyHeroAnimator()) animator->PlayWin(index);
}

}  // namespace

// A missing row leaves CurLevelConfig null instead of keeping the previous level, so callers that
// go on must test it. Just the first level builds its map here; for a later one the caller passes
// a tile to BattleMapServices::LevelComplete.
void LevelServices::InitLevel(int levelId, bool isFirst) {
    CurLevelConfig = Level(levelId);
    if (CurLevelConfig == nullptr) {
        LogHelper::LogError(fmt::format("LevelConfig has no level {}", levelId));
        return;
    }
    if (isFirst) BattleMapServices::Instance().CreateFirstMap(CurLevelConfig->MapId);
    MonsterServices::Instance().InitCreateMonsterRule(*CurLevelConfig, !isFirst);
}

// Resumes the level named by the save's snapshot on the given tile, placed at cell 0, 0 with no
// entry door.
void LevelServices::InitSaveLevel(int mapId) {
    const auto& snapshot = PlayerDataServices::Instance().LevelSaveData.Get();
    CurLevelConfig = snapshot ? Level(snapshot->CurLevelId) : nullptr;
    if (CurLevelConfig == nullptr) {
        LogHelper::LogError("the saved level is not in the tables");
        return;
    }
    BattleMapServices::Instance().CreateMap(mapId, MapPos{0, 0}, DoorType::None);
    // InitLevel passes this same false for a first level, so a resumed level sets up its monsters
    // the way a first one does.
    MonsterServices::Instance().InitCreateMonsterRule(*CurLevelConfig, false);
}

void LevelServices::StartLevel() {
    // Both flags must fall before the fight: with _isSuccess still set from the last level,
    // LevelSuccess would return at once and the new level could not be won.
    IsLevelComplete = false;
    _isSuccess = false;
    TrackEvent::StartLevel(LevelText(CurLevelConfig));
    StartFight();
}

void LevelServices::StartFight() {
    BattleServices::Instance().IsInFight = true;
    // A start that is still waiting is ended first, so that starting again within the delay does
    // not create the level's monsters twice.
    if (_fightClock) _fightClock->SetIsTerminate(true);
    _fightClock = TimerService::Instance().Decrease(
        FightDelay, [] { MonsterServices::Instance().StartCreateLevelMonster(); }, 1);
}

void LevelServices::SetLevelInfo() {
    if (CurLevelConfig == nullptr || !Flow.SetHudLevelInfo) return;
    const int total = MonsterServices::Instance().TotalMonsterNum();
    Flow.SetHudLevelInfo(CurLevelConfig->LevelIndex, total, total);
}

void LevelServices::LevelSuccess() {
    // A level is won once: a kill after the win (a monster that died with the last, one made by hand)
    // must not pause the game or offer the element choice a second time.
    if (_isSuccess) return;
    _isSuccess = true;
    TrackEvent::FinishLevel(LevelText(CurLevelConfig));
    BattleServices::Instance().IsInFight = false;
    if (Flow.PickAllItem) Flow.PickAllItem(true);
    PlayWin(RandomHelper::RandomNumber(0, WinPoseRoll) >= SecondWinPose ? 1 : 0);
    _countDown = 0;
    if (_successClock) _successClock->SetIsTerminate(true);
    // LevelSuccessSetData can be reached from the first callback or from the tick callback. The
    // first tick raises _countDown to 1 and keeps waiting; from the second tick on, the level
    // moves on as soon as IsPickAllItems agrees, or at once when that hook is not set. This gives
    // the pick-up started above at least one tick to work.
    _successClock = TimerService::Instance().Decrease(
        SuccessWait, [] { Instance().LevelSuccessSetData(); }, SuccessTick,
        [] {
            LevelServices& self = Instance();
            self._countDown += 1;
            if (self._countDown <= 1) return false;
            if (Flow.IsPickAllItems && !Flow.IsPickAllItems()) return false;
            self.LevelSuccessSetData();
            return true;
        });
    if (Flow.ClearLevelDropData) Flow.ClearLevelDropData();
}

void LevelServices::LevelSuccessSetData() {
    _successClock.reset();
    IsLevelComplete = true;
    if (CurLevelConfig == nullptr) return;
    // A NextLevelId of 0 marks the last level of a chapter. The chapter is completed and the saved
    // level reset, with no pause and no element choice, since no level follows.
    if (CurLevelConfig->NextLevelId == 0) {
        if (Flow.PickAllItemsNow) Flow.PickAllItemsNow();
        ChapterServices::Instance().CompleteChapter();
        PlayerDataServices::Instance().ReSetLevelSaveData();
        return;
    }
    BattleServices::Instance().GamePause();
    AudioServices::Instance().Play2DSound(WonSound);
    if (Flow.OpenSelectElement) Flow.OpenSelectElement();
    // Has to come before InitLevel below, which replaces CurLevelConfig: the id recorded is that
    // of the level just won.
    ChapterServices::Instance().SaveChapter(CurLevelConfig->Id);
    // With type 1 the next level is already current when this method returns. With other types
    // CurLevelConfig stays on the level just won, and OpenedNextLevel relies on that to find
    // NextLevelId.
    if (BattleMapServices::Instance().SwitchLevelType == 1) {
        InitLevel(CurLevelConfig->NextLevelId, false);
        if (CurLevelConfig != nullptr)
            BattleMapServices::Instance().LevelComplete(RandomMap(*CurLevelConfig));
    }
}

// The switch has two halves: opened exchanges level and map, and close starts the fight and lifts
// the pause set by LevelSuccessSetData. They must run in that order, because StartLevel works on
// the level that opened has selected. Without a mask screen both run straight away.
void LevelServices::StartLevelSwitch() {
    auto opened = [] { Instance().OpenedNextLevel(); };
    auto close = [] {
        Instance().StartLevel();
        BattleServices::Instance().GameResume();
    };
    if (Flow.OpenChangeLevelMask) {
        Flow.OpenChangeLevelMask(opened, close);
    } else {
        opened();
        close();
    }
}

void LevelServices::OpenedNextLevel() {
    if (CurLevelConfig == nullptr) return;
    InitLevel(CurLevelConfig->NextLevelId, false);
    // Tested a second time because InitLevel sets the member to null when the next level has no
    // row.
    if (CurLevelConfig == nullptr) return;
    BattleMapServices::Instance().LevelComplete(RandomMap(*CurLevelConfig));
    PlayWin(-1);
    if (auto animator = HeroServices::Instance().GetMyHeroAnimator()) animator->PlayIdle();
    HeroServices::Instance().SetStartPos();
    BattleMapServices::Instance().PlayerGoIntoMap();
    MonsterServices::Instance().RecycleAll();
    // Saved after InitLevel and LevelComplete, because the running-level source installed below
    // reads CurLevelConfig and CurMap when it is asked; earlier it would describe the level just
    // left.
    PlayerDataServices::Instance().SaveLevelSaveData();
    HeroServices::Instance().ResetAutoSkillInterval();
    if (Flow.PickAllItemsNow) Flow.PickAllItemsNow();
    DataSaveHelper::SaveData();
}

void LevelServices::LevelFail() {
    if (Flow.PickAllItemsNow) Flow.PickAllItemsNow();
    TrackEvent::FailLevel(LevelText(CurLevelConfig));
    BattleServices::Instance().IsInFight = false;
    if (Flow.OpenDefeat) Flow.OpenDefeat();
}

// The texts have consecutive ids, so difficulty 0 reads 1002002 and difficulty 3 reads 1002005. A
// value outside 0 to 3 gives an empty text and not an unrelated entry.
std::string LevelServices::GetLevelDifficultyText(int difficulty) const {
    if (difficulty < 0 || difficulty >= DifficultyTexts) return "";
    return LanguageHelper::GetLanguage(FirstDifficultyText + difficulty);
}

// Two things must agree: the level state says that a level was running, and there is a snapshot
// marked as saved. Either one alone offers nothing to resume.
bool LevelServices::IsForceQult() const {
    auto& data = PlayerDataServices::Instance();
    if (data.LevelState.Value() == NoLevelRunning) return false;
    const auto& snapshot = data.LevelSaveData.Get();
    return snapshot && snapshot->isSaveData == 1;
}

void LevelServices::CheckLevelState() {
    if (!IsForceQult() || !Flow.ShowConfirm) return;
    Flow.ShowConfirm(
        LanguageHelper::GetLanguage(ResumeText),
        [] {
            if (Flow.IdleIntoBattleScene) Flow.IdleIntoBattleScene(Instance().ResumeChapterId());
        },
        [] {
            auto& data = PlayerDataServices::Instance();
            data.ReSetLevelSaveData();
            // With this value IsForceQult answers false, so the player who declined is not asked
            // again.
            data.LevelState.SetValue(NoLevelRunning);
        });
}

int LevelServices::ResumeChapterId() const {
    auto& data = PlayerDataServices::Instance();
    // The snapshot's own chapter: the one selected on the map may have changed since, or belong to
    // another difficulty, and its rows would frame the saved level wrongly.
    if (const auto& snapshot = data.LevelSaveData.Get(); snapshot && snapshot->ChapterId != 0) {
        // A snapshot chapter that has left the tables is logged and then treated like one that was
        // not named: the chapter selected on the map is used.
        if (ConfigService::sharedInstance().TryGet<ChapterConfig>(snapshot->ChapterId) != nullptr)
            return snapshot->ChapterId;
        LogHelper::LogWarning(
            fmt::format("the saved level's chapter {} is not in the tables", snapshot->ChapterId));
    }
    // A snapshot from before snapshots named their chapter.
    return data.GetCurChapterIdByHard(data.SelectHardType.Value());
}

void LevelServices::RecoverData() {
    const auto& snapshot = PlayerDataServices::Instance().LevelSaveData.Get();
    std::shared_ptr<HeroAi> hero = HeroServices::Instance().GetMyHero();
    // The hero must already exist when this is called; without a hero or a snapshot nothing is
    // restored.
    if (!snapshot || !hero) return;
    hero->ChangeResurgenceNumber(snapshot->ResurgenceNumber);
    hero->HP.CurrentVal = snapshot->Hp;
    hero->MP.CurrentVal = snapshot->MP;
    if (Flow.RecoverDrops) Flow.RecoverDrops(*snapshot);
    for (const auto& [element, count] : snapshot->Elements)
        hero->AddElement(element, count);
}

// The callbacks of both clocks reach this service through Instance(), which lives on after the
// battle. A clock left running could still create monsters or finish the level once the player has
// gone.
void LevelServices::EndBattle() {
    for (std::shared_ptr<Clock>* clock : {&_fightClock, &_successClock}) {
        if (*clock) (*clock)->SetIsTerminate(true);
        clock->reset();
    }
    ChapterServices::Instance().EndClocks();
}

// Hands this service's steps to the chapter, map and save code as functions. The lambdas capture
// nothing and ask for Instance() when they are called.
void LevelServices::InstallChapterFlow() {
    auto& chapter = ChapterServices::Flow;
    chapter.InitLevel = [](int levelId, bool isFirst) { Instance().InitLevel(levelId, isFirst); };
    chapter.InitSaveLevel = [](int mapId) { Instance().InitSaveLevel(mapId); };
    chapter.RecoverData = [] { Instance().RecoverData(); };
    chapter.StartLoadSkill = [](bool async) { BattleServices::Instance().StartLoadSkill(async); };
    chapter.StartLevel = [] { Instance().StartLevel(); };
    BattleMapServices::Flow.SetLevelInfo = [] { Instance().SetLevelInfo(); };
    // Builds a new record each time it is asked, from the state at that moment. The hero, map,
    // level and chapter parts are filled in separately, so one that is absent leaves its fields at
    // their defaults.
    LevelSaveData::SetRunningLevelSource([] {
        RunningLevel running;
        LevelServices& self = Instance();
        if (std::shared_ptr<HeroAi> hero = HeroServices::Instance().GetMyHero()) {
            running.Hp = hero->HP.CurrentVal;
            running.MP = hero->MP.CurrentVal;
            running.ResurgenceNumber = hero->GetResurgenceNumber();
            running.Elements = hero->Elements;
        }
        if (const auto& map = BattleMapServices::Instance().CurMap) running.MapId = map->MapConfigId;
        if (self.CurLevelConfig != nullptr) running.CurLevelId = self.CurLevelConfig->Id;
        if (const ChapterConfig* current = ChapterServices::Instance().CurChapterConfig())
            running.ChapterId = current->Id;
        // Runs last, so the hook receives a record in which the other parts are already set.
        if (Flow.SnapshotDrops) Flow.SnapshotDrops(running);
        return running;
    });
}

}  // namespace game
