#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/actors/monster/MonsterHooks.h"
#include "game/frame/Singleton.h"

namespace game {

class AiBase;
class MonsterSkillBase;
class RoleAiBase;

/// The monsters' shots in flight: makes the bullet or pool that an attack row names, steps every live shot
/// once a battle frame after the monsters, and recycles each in the pass in which it ends. This is the
/// monster side of the battle's live skill list.
///
/// A service for the run; it owns its shots from start to recycling. Main thread only.
class MonsterShotServices final : public Singleton<MonsterShotServices> {
public:
    /// The shot of attack row `attackId`, started and listed; null when that row is missing or names no
    /// monster shot.
    std::shared_ptr<AiBase> StartMonsterSkill(const std::shared_ptr<RoleAiBase>& parent, int attackId,
                                              int level, int element, const SkillStartValue& start,
                                              const std::string& bundle, const std::string& model);
    void Update();
    void RecycleAll();

    const std::vector<std::shared_ptr<MonsterSkillBase>>& Shots() const { return _shots; }

private:
    friend class Singleton<MonsterShotServices>;
    MonsterShotServices() = default;

    std::vector<std::shared_ptr<MonsterSkillBase>> _shots;
};

}  // namespace game
