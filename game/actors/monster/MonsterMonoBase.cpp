/*
 * Narrows the row and parent stored by the base class to the monster's types with unchecked static
 * casts, so both must really be a monster's.
 */
#include "game/actors/monster/MonsterMonoBase.h"

#include "game/actors/monster/MonsterAi.h"
#include "game/config/RoleTables.h"

namespace game {

const MonsterDataConfig* MonsterMonoBase::GetConfig() const {
    return static_cast<const MonsterDataConfig*>(AiMonoBase::GetConfig());
}

std::shared_ptr<MonsterAi> MonsterMonoBase::GetParent() const {
    return std::static_pointer_cast<MonsterAi>(AiMonoBase::GetParent());
}

}  // namespace game
