#pragma once

#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "game/frame/Singleton.h"

namespace game {

class MonsterAi;
class RoleAiBase;

/// The battle's monsters: the live list stepped each battle frame, the dying list whose bodies still
/// sink, spawning one monster, and the nearest-monster queries. The waves that call the spawn, the kill
/// count and the level's end are the level flow's; it listens through `OnAllDead`.
///
/// A service for the run; it owns its monsters (`shared_ptr`) from spawn to recycling. Main thread only.
class MonsterServices final : public Singleton<MonsterServices> {
public:
    using List = std::vector<std::shared_ptr<MonsterAi>>;

    /// A new monster of row `id` at level `level` placed at `pos`; null (logged) when the row or its
    /// model row is missing.
    std::shared_ptr<MonsterAi> CreateMonster(int id, int level, engine::Vec3 pos);
    /// Moves the monster from the live to the dying list; answers whether none is left alive.
    bool OnMonsterDie(int identify);
    void RemoveRecycleList(int identify);
    void Update();
    void Pause();
    void Resume();
    void RecycleAll();

    std::shared_ptr<MonsterAi> FindClosestMonster(engine::Vec3 pos) const;
    std::shared_ptr<MonsterAi> FindClosestMonsterByDisSqr(engine::Vec3 pos, float disSqr) const;
    /// Live monsters within the fellow radius of `roleAi`, itself counted when it is one.
    int FindMonsterClosestFellows(const RoleAiBase& roleAi) const;
    /// Appends, in list order, the live monsters marked by thunder within squared distance `disSqr` of
    /// `pos` whose identities are not in `identifys`, recording each; answers how many are listed in all.
    int FindThunderMonsters(engine::Vec3 pos, float disSqr,
                            std::vector<std::shared_ptr<RoleAiBase>>& roleAiBases,
                            std::vector<int>& identifys) const;

    const List& Monsters() const { return _monsterList; }
    const List& Dying() const { return _recycleList; }

    /// Squared radius of a fellow count.
    static constexpr float SqrFindFellowsRadii = 16;
    /// The value `MonsterCreate` carries: the hero gives up a target it has only chosen.
    static constexpr int CreateEventValue = 100;

private:
    friend class Singleton<MonsterServices>;
    MonsterServices();

    List _monsterList;
    List _recycleList;
};

}  // namespace game
