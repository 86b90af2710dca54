/*
 * Hands a visitor every column of a skill-cost row, each under a string name paired with the
 * member that holds it, and then marks which columns point into another table. The names are
 * separate literals, so renaming a member leaves the visited name as it was.
 */
#include "game/config/SkillUpgradeMoney.h"

#include "engine/core/Fields.h"
#include "game/config/ConfigFields.h"

namespace game {

void SkillUpgradeMoney::Fields(engine::FieldVisitor& v) {
    v.Visit("Id", Id);
    v.Visit("Element", Element);
    v.Visit("ElementMoney", ElementMoney);
    v.Visit("ElementMaterial", ElementMaterial);
    v.Visit("ActiveSkill1", ActiveSkill1);
    v.Visit("ActiveMoney1", ActiveMoney1);
    v.Visit("ActiveMaterial1", ActiveMaterial1);
    v.Visit("ActiveSkill2", ActiveSkill2);
    v.Visit("ActiveMoney2", ActiveMoney2);
    v.Visit("ActiveMaterial2", ActiveMaterial2);
    v.Visit("ActiveSkill3", ActiveSkill3);
    v.Visit("ActiveMoney3", ActiveMoney3);
    v.Visit("ActiveMaterial3", ActiveMaterial3);
    v.Visit("PassiveSkill1", PassiveSkill1);
    v.Visit("PassiveMoney1", PassiveMoney1);
    v.Visit("PassiveMaterial1", PassiveMaterial1);
    v.Visit("PassiveSkill2", PassiveSkill2);
    v.Visit("PassiveMoney2", PassiveMoney2);
    v.Visit("PassiveMaterial2", PassiveMaterial2);
    // Only the six id lists refer to skills; the money and material lists hold amounts, matched to
    // an id by position.
    v.Refers("Element", "table:HeroSkillConfig");
    v.Refers("ActiveSkill1", "table:HeroSkillConfig");
    v.Refers("ActiveSkill2", "table:HeroSkillConfig");
    v.Refers("ActiveSkill3", "table:HeroSkillConfig");
    v.Refers("PassiveSkill1", "table:HeroSkillConfig");
    v.Refers("PassiveSkill2", "table:HeroSkillConfig");
}

}  // namespace game
