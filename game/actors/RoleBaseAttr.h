#pragma once

#include "game/frame/Dictionary.h"
#include "game/frame/save/ElementType.h"

namespace game {

struct HeroLevelData;
struct MonsterLevelData;

/// A flat row of plain stat numbers, from which a role's attributes are built: a hero level, a
/// monster at a level, an equipment item. Only the elements with a value above 0 have an entry.
///
/// A plain value. Rows from the monster cache are shared and only read; copy one to change it.
struct RoleBaseAttr {
    float Hp = 0;
    Dictionary<ElementType, float> Attacks;
    Dictionary<ElementType, float> Defenses;
    float Crit = 0;
    float CritValue = 0;
    float Tenacity = 0;
    float Hit = 0;
    float Dodge = 0;

    /// The row of one hero level.
    static RoleBaseAttr Create(const HeroLevelData& heroLevelData);
    /// The row of the monster at `index` of a monster level row's lists. A list too short for `index`
    /// gives 0 for that stat, so a row that forgot a monster makes it weak rather than crashing the spawn.
    static RoleBaseAttr Create(const MonsterLevelData& monsterLevelData, int index);

    bool operator==(const RoleBaseAttr&) const = default;
};

}  // namespace game
