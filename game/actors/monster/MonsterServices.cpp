/*
 * Spawns a level's waves, steps the live monsters and decides when the level is won.
 * InitCreateMonsterRule comes first, as StartCreateLevelMonster does nothing without a rule. A
 * coroutine then spawns one wave, and a cleared field or, for timed rules, the countdown in Update
 * starts the next. Two flags steer this: _isCreateMonster says the waves are running,
 * _isCreateMonsterCom that no wave is still spawning. A dead monster moves from the live to the
 * dying list, and raising _generation makes a waiting wave routine end itself.
 */
#include "game/actors/monster/MonsterServices.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/actors/ControlState.h"
#include "game/actors/hero/HeroServices.h"
#include "game/actors/monster/MonsterAi.h"
#include "game/actors/monster/MonsterHooks.h"
#include "game/actors/tree/RoleTasks.h"
#include "game/battle/BattleMapServices.h"
#include "game/battle/BattleServices.h"
#include "game/battle/LevelServices.h"
#include "game/battle/MapAI.h"
#include "game/config/ConfigService.h"
#include "game/config/ProgressTables.h"
#include "game/config/RoleTables.h"
#include "game/frame/CoroutineHelper.h"
#include "game/frame/EventServices.h"
#include "game/frame/LogHelper.h"
#include "game/frame/RandomHelper.h"

namespace game {
namespace {

/// The model bundle of monster row `id`, or null when the row or its model row is missing.
const std::string* ModelBundle(int id) {
    const ConfigService& configs = ConfigService::sharedInstance();
    const auto* row = configs.TryGet<MonsterDataConfig>(id);
    const auto* model = row != nullptr ? configs.TryGet<MonsterModelConfig>(row->ModelId) : nullptr;
    return model != nullptr ? &model->ModelAB : nullptr;
}

float Spread() {
    // Draws whole tenths from -15 to 15, the upper bound being exclusive, so the offset runs from
    // -1.5 to 1.5 units.
    const int tenths = MonsterServices::BornSpreadTenths;
    return static_cast<float>(RandomHelper::RandomNumber(-tenths, tenths + 1)) / 10.0f;
}

}  // namespace

MonsterServices::MonsterServices() {
    // Instance() is called when a count is asked for, not here, where the singleton is still being
    // built.
    SetFellowCounter([](const RoleAiBase& role) { return Instance().FindMonsterClosestFellows(role); });
}

// The level's waves ------------------------------------------------------------------------------------

void MonsterServices::InitCreateMonsterRule(const LevelConfig& levelConfig, bool isPreloadAsset) {
    ++_generation;  // a wave of the level before stops here
    std::string error;
    _monsterCreateData = MonsterCreateData::Parse(levelConfig.CreateMonsterData, error);
    if (!_monsterCreateData) LogHelper::LogError(fmt::format("level {}: {}", levelConfig.Id, error));
    _curWaves = 0;
    _totalMonsterNum = 0;
    _isCreateMonster = false;
    _isCreateMonsterCom = true;
    if (!_monsterCreateData) return;
    auto& preload = BattleServices::Instance().NeedPreLoadAsset;
    for (const MonsterWaveData& wave : _monsterCreateData->MonsterWaveDatas) {
        for (size_t i = 0; i < wave.EntryCount(); ++i) {
            // A monster the tables do not know never comes, so it is not counted either.
            const std::string* bundle = ModelBundle(wave.MonsterId[i]);
            if (bundle == nullptr) {
                LogHelper::LogWarning(
                    fmt::format("level {}: no monster {} in its waves", levelConfig.Id, wave.MonsterId[i]));
                continue;
            }
            // Entries of 3 and 5 monsters add 8. The bundle below is listed once per entry,
            // whatever the number, and again if another entry shares it.
            _totalMonsterNum += wave.MonsterNum[i];
            if (isPreloadAsset) preload.push_back(*bundle);
        }
    }
}

void MonsterServices::StartCreateLevelMonster() {
    // Refusing while a wave is spawning keeps two waves from overlapping, so Update may call this
    // on each frame after its countdown has run out.
    if (!_isCreateMonsterCom || !_monsterCreateData) return;
    if (_curWaves >= static_cast<int>(_monsterCreateData->MonsterWaveDatas.size())) return;
    _isCreateMonster = true;
    _isCreateMonsterCom = false;
    CoroutineMonoHelper::Instance().StartRoutine(CreateLevelMonster(_generation));
}

engine::Routine MonsterServices::CreateLevelMonster(int generation) {
    // A copy: the rule may be read anew (the next level) while this routine still waits.
    const MonsterWaveData wave = _monsterCreateData->MonsterWaveDatas[static_cast<size_t>(_curWaves)];
    const BattleServices& battle = BattleServices::Instance();
    for (size_t i = 0; i < wave.EntryCount(); ++i) {
        if (ModelBundle(wave.MonsterId[i]) == nullptr) continue;  // not counted either: it never comes
        const int count = wave.MonsterNum[i];
        for (int n = 0; n < count; ++n) {
            // While the fight is off (the hero is down) or the battle paused, the wave waits; a revive
            // lets it go on, and a new rule or the tear-down ends it.
            while (!battle.IsInFight || battle.IsPause()) {
                if (generation != _generation) co_return;
                co_await engine::NextFrame{};
            }
            // The gap below may have outlasted the rule, so the generation is compared again right
            // before each spawn.
            if (generation != _generation) co_return;
            std::shared_ptr<MonsterAi> monster = CreateMonster(wave.MonsterId[i], wave.MonsterLevel[i]);
            if (monster && IsBoss(monster->MonsterType)) {
                Boss = monster;
                EventServices::Broadcast<std::shared_ptr<MonsterAi>>(CustomEventType::BossTip, monster);
            }
            // The gap falls between monsters of one entry: with no pause, three of them come at 0,
            // 0.2 and 0.4 seconds, and the next entry's first follows the third without a wait.
            if (n + 1 < count) co_await engine::WaitSeconds{SpawnGap};
        }
    }
    if (generation != _generation) co_return;
    // Counted once the whole wave is out, so during the first wave _curWaves is still 0 and
    // doubles as the index of the wave being spawned.
    ++_curWaves;
    if (_monsterCreateData && _monsterCreateData->WaveType == MonsterCreateWaveType::Time)
        _nextReTime = _monsterCreateData->WaveTime;
    // Must be set before IsAllMonsterDie runs, which answers false while a wave is spawning. Kills
    // made during the wave got that answer, so the check is made again here.
    _isCreateMonsterCom = true;
    // Every monster of the wave may have died while it was still coming.
    if (_monsterList.empty() && IsAllMonsterDie()) OnAllMonsterDie();
}

std::shared_ptr<MonsterAi> MonsterServices::CreateMonster(int id, int level) {
    const auto& map = BattleMapServices::Instance().CurMap;
    if (!map) {
        LogHelper::LogWarning(fmt::format("monster {} asked for with no map tile", id));
        return nullptr;
    }
    engine::Vec3 pos = map->GetBornPos();
    pos.x += Spread();
    pos.z += Spread();
    return CreateMonster(id, level, pos);
}

std::shared_ptr<MonsterAi> MonsterServices::CreateMonster(int id, int level, engine::Vec3 pos) {
    const ConfigService& configs = ConfigService::sharedInstance();
    const auto* row = configs.TryGet<MonsterDataConfig>(id);
    if (row == nullptr || configs.TryGet<MonsterModelConfig>(row->ModelId) == nullptr) {
        LogHelper::LogWarning("no monster " + std::to_string(id) + " to spawn");
        return nullptr;
    }
    auto monster = std::make_shared<MonsterAi>();
    monster->MonsterLevel = level;
    monster->SetStartPos(pos);
    monster->Active(id);
    _monsterList.push_back(monster);
    monster->InitPos();
    // Sent last, so listeners find the monster already in the live list and placed.
    EventServices::Broadcast<int>(CustomEventType::MonsterCreate, CreateEventValue);
    return monster;
}

bool MonsterServices::OnMonsterDie(int identify) {
    for (size_t i = 0; i < _monsterList.size(); ++i) {
        if (_monsterList[i]->Identify != identify) continue;
        std::shared_ptr<MonsterAi> monster = _monsterList[i];
        _recycleList.push_back(monster);
        // Sent while the monster is in both lists. The local pointer keeps it alive, and the erase
        // below goes by that pointer, not by index, as a listener may have changed the live list.
        EventServices::Broadcast<int, std::shared_ptr<MonsterAi>>(CustomEventType::MonsterNumChange, 1,
                                                                  monster);
        std::erase(_monsterList, monster);
        break;
    }
    if (KillMonsterCount < KillsPerGathering) {
        ++KillMonsterCount;
    } else {
        KillMonsterCount = 0;
        if (MonsterHooks::Instance().PickAllItem) MonsterHooks::Instance().PickAllItem(false);
    }
    if (!IsAllMonsterDie()) return false;
    OnAllMonsterDie();
    return true;
}

// More than a query: with the field empty and no wave spawning, it starts the next idle batch or
// level wave itself and answers false. It is true only when the level's last wave is dead. A timed
// rule also gets its next wave here, ahead of the countdown, if the field is cleared early.
bool MonsterServices::IsAllMonsterDie() {
    if (!_monsterList.empty() || !_isCreateMonsterCom) return false;
    if (BattleServices::Instance().IsInIdle()) {
        if (Flow.StartCreateIdleMonster) Flow.StartCreateIdleMonster();
        return false;
    }
    // Only a level whose waves run can be won or go on: once won, later kills (a monster made by hand,
    // one that died with the last) change nothing.
    if (!_isCreateMonster || !_monsterCreateData) return false;
    if (_curWaves >= _monsterCreateData->WaveNum) return true;
    StartCreateLevelMonster();
    return false;
}

void MonsterServices::OnAllMonsterDie() {
    // Cleared before LevelSuccess, so a kill made from there cannot win the level again; it also
    // stops the countdown in Update.
    _isCreateMonster = false;
    LevelServices::Instance().LevelSuccess();
}

void MonsterServices::RemoveRecycleList(int identify) {
    std::erase_if(_recycleList,
                  [identify](const std::shared_ptr<MonsterAi>& m) { return m->Identify == identify; });
}

void MonsterServices::Update() {
    // By index and holding each: a monster's step may kill it and move it to the dying list.
    for (size_t i = 0; i < _monsterList.size(); ++i) {
        std::shared_ptr<MonsterAi> monster = _monsterList[i];
        monster->Update();
        // If the step removed the monster, the next one has slid into slot i and must not be
        // skipped. At i = 0 the unsigned index wraps around and the loop's ++i brings it back to
        // 0.
        if (i < _monsterList.size() && _monsterList[i] != monster) --i;
    }
    if (_isCreateMonster && _monsterCreateData &&
        _monsterCreateData->WaveType == MonsterCreateWaveType::Time &&
        _curWaves < _monsterCreateData->WaveNum) {
        _nextReTime -= engine::Time::DeltaTime();
        // The countdown also runs while a wave is spawning, but the call is refused then, and the
        // wave's end sets the full WaveTime again.
        if (_nextReTime <= 0) StartCreateLevelMonster();
    }
}

void MonsterServices::Pause() {
    for (const auto& monster : _monsterList)
        monster->Pause();
}

void MonsterServices::Resume() {
    for (const auto& monster : _monsterList)
        monster->Resume();
}

void MonsterServices::RecycleAll() {
    ++_generation;
    Boss.reset();  // a boss left alive must not follow the battle screen into the next battle
    _isCreateMonster = false;
    // The stopped routine ends without setting this back, and while it is false no wave could be
    // started.
    _isCreateMonsterCom = true;
    // Both lists are emptied before the first Recycle call, so anything it triggers that edits
    // them cannot upset the loop.
    List all = std::move(_monsterList);
    all.insert(all.end(), _recycleList.begin(), _recycleList.end());
    _monsterList.clear();
    _recycleList.clear();
    for (const auto& monster : all)
        monster->Recycle();
}

bool MonsterServices::IsBoss(MonsterType monsterType) {
    return monsterType == MonsterType::Elite || monsterType == MonsterType::Boss;
}

// Finders -----------------------------------------------------------------------------------------------

namespace {
float DistanceSqr(const MonsterAi& monster, engine::Vec3 pos) {
    const engine::Vec3 offset = monster.Position() - pos;
    return glm::dot(offset, offset);
}

// `keep` sees the monster and its squared distance. On a tie the earlier in the list wins, and
// null comes back when `keep` refuses all or the list is empty.
template <typename Keep>
std::shared_ptr<MonsterAi> Closest(const MonsterServices::List& list, engine::Vec3 pos, Keep keep) {
    std::shared_ptr<MonsterAi> best;
    float bestSqr = std::numeric_limits<float>::max();
    for (const auto& monster : list) {
        const float sqr = DistanceSqr(*monster, pos);
        if (keep(*monster, sqr) && (!best || sqr < bestSqr)) {
            best = monster;
            bestSqr = sqr;
        }
    }
    return best;
}
}  // namespace

std::shared_ptr<MonsterAi> MonsterServices::FindMonster(engine::Vec3 pos, float disSqr) const {
    // Takes the first match in list order, which need not be the nearest.
    for (const auto& monster : _monsterList)
        if (monster->IsActive() && DistanceSqr(*monster, pos) < disSqr) return monster;
    return nullptr;
}

std::shared_ptr<MonsterAi> MonsterServices::FindClosestMonster(engine::Vec3 pos) const {
    return Closest(_monsterList, pos, [](const MonsterAi&, float) { return true; });
}

std::shared_ptr<MonsterAi> MonsterServices::FindClosestMonsterByDisSqr(engine::Vec3 pos, float disSqr) const {
    return Closest(_monsterList, pos, [disSqr](const MonsterAi&, float sqr) { return sqr < disSqr; });
}

std::shared_ptr<MonsterAi> MonsterServices::FindClosestMonsterWithOut(engine::Vec3 pos, int identify) const {
    return Closest(_monsterList, pos,
                   [identify](const MonsterAi& monster, float) { return monster.Identify != identify; });
}

int MonsterServices::FindMonsterClosestFellows(const RoleAiBase& roleAi) const {
    int count = 0;
    for (const auto& monster : _monsterList) {
        // The limit 16 is 4 units squared and is itself excluded: a monster exactly 4 units away
        // is not counted.
        if (DistanceSqr(*monster, roleAi.Position()) < SqrFindFellowsRadii) ++count;
    }
    return count;
}

int MonsterServices::FindThunderMonsters(engine::Vec3 pos, float disSqr,
                                         std::vector<std::shared_ptr<RoleAiBase>>& roleAiBases,
                                         std::vector<int>& identifys) const {
    for (const auto& monster : _monsterList) {
        if (std::find(identifys.begin(), identifys.end(), monster->Identify) != identifys.end()) continue;
        if (!monster->IsActive() || !monster->ControlState || !monster->ControlState->IsThunder()) continue;
        if (DistanceSqr(*monster, pos) >= disSqr) continue;
        roleAiBases.push_back(monster);
        // Recording the identity lets a caller pass the same two lists again and get only
        // newcomers; with 2 listed before and 3 found now, the answer is 5.
        identifys.push_back(monster->Identify);
    }
    return static_cast<int>(roleAiBases.size());
}

void MonsterServices::DieDieDie() {
    std::shared_ptr<HeroAi> hero = HeroServices::Instance().GetMyHero();
    if (!hero) return;
    const List live = _monsterList;  // blows may kill and so shorten the live list
    // Written as i + 1 < size because size() - 1 would wrap around on an empty list. Of three
    // monsters the first two are hit; a lone one is spared.
    for (size_t i = 0; i + 1 < live.size(); ++i)
        live[i]->BeAttack(hero->Attack, {static_cast<int>(ElementType::Pu)}, {1.0f}, 100.0f);
}

}  // namespace game
