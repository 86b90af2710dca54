/*
 * Narrows the base's config row to the hero's type: a missing row gives null, while a row of
 * another type throws std::logic_error.
 */
#include "game/actors/hero/HeroMonoBase.h"

#include <stdexcept>

#include "game/config/RoleTables.h"

namespace game {

const HeroDataConfig* HeroMonoBase::GetConfig() const {
    const IConfig* config = AiMonoBase::GetConfig();
    if (config == nullptr) return nullptr;
    const auto* hero = dynamic_cast<const HeroDataConfig*>(config);
    if (hero == nullptr) throw std::logic_error("the hero's model holds a row that is not the hero's");
    return hero;
}

}  // namespace game
