#pragma once

#include "game/actors/Attribute.h"
#include "game/actors/ElementValue.h"

namespace game {

/// The stat kinds by table number, as equipment rows and equipment bonuses key them. A bonus key adds
/// the element to the kind: 20001 is thunder attack.
enum class PropertyType {
    HP = 10000,
    Attack = 20000,
    Defense = 30000,
    MP = 40000,
    Crit = 50000,
    Tenacity = 60000,
    CritDamage = 70000,
    Hit = 80000,
    Dodge = 90000,
};

/// A full stat set: what the player's integrated stats come to. A plain value; a new one has no
/// element entries and every scalar at 0.
struct PropertyData {
    ElementValue Attack;
    ElementValue Defense;
    Attribute HP{0};
    Attribute MP{0};
    Attribute Crit{0};
    Attribute Tenacity{0};
    Attribute CritValue{0};  ///< damage multiplier of a critical hit, such as 1.5
    Attribute Hit{0};
    Attribute Dodge{0};
};

}  // namespace game
