#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "game/actors/RoleEnums.h"
#include "game/actors/monster/MonsterCreateData.h"
#include "game/frame/Singleton.h"

namespace game {

class MonsterAi;
class RoleAiBase;
struct LevelConfig;

/// What the monster service asks of the idle battle, which sits above it; an empty step is skipped.
struct MonsterServiceFlow {
    /// A cleared idle batch starts the next one.
    std::function<void()> StartCreateIdleMonster;
};

/// The battle's monsters: a level's waves spawned by its wave rule, the live list stepped each battle frame,
/// the dying list whose bodies still sink, the kill count that gathers the drops, the win of a level once
/// its last wave is dead, and the nearest-monster queries.
///
/// A service for the run; it owns its monsters (`shared_ptr`) from spawn to recycling. At most one wave
/// routine runs, on the persistent routine host; reading a new rule or recycling stops it. Main thread only.
class MonsterServices final : public Singleton<MonsterServices> {
public:
    using List = std::vector<std::shared_ptr<MonsterAi>>;

    static inline MonsterServiceFlow Flow;

    /// The last elite or boss a level wave spawned; the battle screen follows its health and clears it.
    std::shared_ptr<MonsterAi> Boss;
    /// Kills since the drops were last gathered, 0 to 10; kept across levels and chapters.
    int KillMonsterCount = 0;

    /// Reads the level's wave rule and counts its monsters; with `isPreloadAsset` the monsters' model
    /// bundles are listed for loading before the level starts. An unknown monster id is left out, logged.
    void InitCreateMonsterRule(const LevelConfig& levelConfig, bool isPreloadAsset);
    /// Starts the current wave, unless one is still spawning.
    void StartCreateLevelMonster();
    /// A new monster of row `id` at a born point of the current tile; null when there is no tile or row.
    std::shared_ptr<MonsterAi> CreateMonster(int id, int level);
    /// A new monster of row `id` at level `level` placed at `pos`; null (logged) when the row or its
    /// model row is missing.
    std::shared_ptr<MonsterAi> CreateMonster(int id, int level, engine::Vec3 pos);
    /// Moves the monster from the live to the dying list and counts the kill; answers whether this kill
    /// won the level. A level is won once, whatever dies after.
    bool OnMonsterDie(int identify);
    void RemoveRecycleList(int identify);
    void Update();
    void Pause();
    void Resume();
    /// Every live and dying monster recycled and the wave routine stopped.
    void RecycleAll();

    /// Monsters of every wave record of the current level, whatever WaveNum says.
    int TotalMonsterNum() const { return _totalMonsterNum; }
    /// Waves whose spawning has finished.
    int CurWaves() const { return _curWaves; }
    bool IsCreateMonster() const { return _isCreateMonster; }
    bool IsCreateMonsterCom() const { return _isCreateMonsterCom; }
    float NextReTime() const { return _nextReTime; }
    const std::optional<MonsterCreateData>& CreateData() const { return _monsterCreateData; }

    std::shared_ptr<MonsterAi> FindMonster(engine::Vec3 pos, float disSqr) const;
    std::shared_ptr<MonsterAi> FindClosestMonster(engine::Vec3 pos) const;
    std::shared_ptr<MonsterAi> FindClosestMonsterByDisSqr(engine::Vec3 pos, float disSqr) const;
    std::shared_ptr<MonsterAi> FindClosestMonsterWithOut(engine::Vec3 pos, int identify) const;
    /// Live monsters within the fellow radius of `roleAi`, itself counted when it is one.
    int FindMonsterClosestFellows(const RoleAiBase& roleAi) const;
    /// Appends, in list order, the live monsters marked by thunder within squared distance `disSqr` of
    /// `pos` whose identities are not in `identifys`, recording each; answers how many are listed in all.
    int FindThunderMonsters(engine::Vec3 pos, float disSqr,
                            std::vector<std::shared_ptr<RoleAiBase>>& roleAiBases,
                            std::vector<int>& identifys) const;
    /// A developer's sweep: every live monster but the last takes one blow of the hero's attack.
    void DieDieDie();

    const List& Monsters() const { return _monsterList; }
    const List& Dying() const { return _recycleList; }

    /// Squared radius of a fellow count.
    static constexpr float SqrFindFellowsRadii = 16;
    /// The value `MonsterCreate` carries: the hero gives up a target it has only chosen.
    static constexpr int CreateEventValue = 100;
    /// Seconds of scaled time between two monsters of one wave entry.
    static constexpr float SpawnGap = 0.2f;
    /// Kills counted before the next one gathers every drop (every eleventh kill).
    static constexpr int KillsPerGathering = 10;
    /// How far from its born point a monster may stand, in tenths of a unit, so a wave does not stack.
    static constexpr int BornSpreadTenths = 15;

private:
    friend class Singleton<MonsterServices>;
    MonsterServices();

    engine::Routine CreateLevelMonster(int generation);
    bool IsAllMonsterDie();
    void OnAllMonsterDie();
    static bool IsBoss(MonsterType monsterType);

    List _monsterList;
    List _recycleList;
    std::optional<MonsterCreateData> _monsterCreateData;
    bool _isCreateMonster = false;
    bool _isCreateMonsterCom = true;
    int _curWaves = 0;
    float _nextReTime = 0;
    int _totalMonsterNum = 0;
    int _generation = 0;  // raised to stop the wave routine that carries an older value
};

}  // namespace game
