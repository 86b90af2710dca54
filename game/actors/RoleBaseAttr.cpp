/*
 * Builds a role's starting attributes from level tables: a hero row holds single values, a monster
 * row holds lists read at one index. Plain stats are copied as they are, while attack and defence
 * become per-element entries only when positive.
 */
#include "game/actors/RoleBaseAttr.h"

#include <array>
#include <vector>

#include "game/config/RoleTables.h"

namespace game {
namespace {

// Both Create functions list their values in exactly this order; changing it here alone would
// assign values to the wrong element.
constexpr std::array<ElementType, 6> Elements{ElementType::Pu,  ElementType::Lei, ElementType::Bing,
                                              ElementType::Huo, ElementType::Tu,  ElementType::Feng};

void AddPositive(Dictionary<ElementType, float>& row, const std::array<float, 6>& values) {
    // Zero and negative values get no entry: {5, 0, 2, 0, 0, 0} sets only Pu and Bing.
    for (size_t at = 0; at < Elements.size(); ++at)
        if (values[at] > 0) row.Set(Elements[at], values[at]);
}

/// The entry of a per-monster list; a list too short for the monster counts as 0.
float At(const std::vector<float>& list, size_t index) {
    return index < list.size() ? list[index] : 0;
}

}  // namespace

RoleBaseAttr RoleBaseAttr::Create(const HeroLevelData& row) {
    RoleBaseAttr attr;
    attr.Hp = row.Hp;
    attr.Crit = row.Crit;
    attr.Tenacity = row.Tenacity;
    attr.Hit = row.Hit;
    attr.Dodge = row.Dodge;
    attr.CritValue = row.CritValue;
    AddPositive(attr.Attacks, {row.Atk, row.LeiAtk, row.BingAtk, row.HuoAtk, row.TuAtk, row.FengAtk});
    AddPositive(attr.Defenses, {row.Defense, row.LeiDef, row.BingDef, row.HuoDef, row.TuDef, row.FengDef});
    return attr;
}

RoleBaseAttr RoleBaseAttr::Create(const MonsterLevelData& row, int index) {
    RoleBaseAttr attr;
    // Checked before the cast, as -1 would become a huge size_t; the attributes then keep their
    // defaults.
    if (index < 0) return attr;
    const auto i = static_cast<size_t>(index);
    attr.Hp = At(row.Hp, i);
    attr.Crit = At(row.Crit, i);
    attr.Tenacity = At(row.Tenacity, i);
    attr.Hit = At(row.Hit, i);
    attr.Dodge = At(row.Dodge, i);
    attr.CritValue = At(row.CritValue, i);
    AddPositive(attr.Attacks, {At(row.Atk, i), At(row.LeiAtk, i), At(row.BingAtk, i), At(row.HuoAtk, i),
                               At(row.TuAtk, i), At(row.FengAtk, i)});
    AddPositive(attr.Defenses, {At(row.Defense, i), At(row.LeiDef, i), At(row.BingDef, i), At(row.HuoDef, i),
                                At(row.TuDef, i), At(row.FengDef, i)});
    return attr;
}

}  // namespace game
