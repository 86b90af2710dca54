/*
 * Lists the fields of the equipment records, so that a cooked row can be read into them by key. A
 * member missing from its list is not filled from the table and keeps its default. References are
 * declared after the visits and tell which package, text, prefab or table a value names.
 */
#include "game/config/EquipTables.h"

#include "engine/core/Fields.h"
#include "game/config/ConfigFields.h"

namespace game {

void EquipConfig::Fields(engine::FieldVisitor& v) {
    v.Visit("Id", Id);
    v.Visit("Type", Type);
    v.Visit("Quality", Quality);
    v.Visit("Icon", Icon);
    v.Visit("Name", Name);
    v.Visit("Des", Des);
    v.Visit("Part", Part);
    v.Visit("ABName", ABName);
    v.Visit("ModelName", ModelName);
    // Read as its number and cast back, since the member is an enumeration rather than an int.
    VisitNumber(v, "ElementType", ElementType);
    v.Visit("AdvancedId", AdvancedId);
    v.Visit("SupplyExp", SupplyExp);
    v.Visit("SupplyMoney", SupplyMoney);
    // Each entry stays one string here, for example a key, a colon and a percent; splitting it is
    // left to the reader of the row.
    v.Visit("EquipAttributes", EquipAttributes);
    // Every window that draws the item looks its picture up in the shared package.
    v.Refers("Icon", "ui:Public");
    // Name and Des are ints: the row stores the number of a text, not the wording.
    v.Refers("Name", "text");
    v.Refers("Des", "text");
    // The part the hero wears for this item: a prefab of the item's bundle.
    v.Refers("ModelName", "prefab");
}

// Plain numbers throughout, so no field declares a reference.
void EquipDataConfig::Fields(engine::FieldVisitor& v) {
    v.Visit("Id", Id);
    v.Visit("Attack", Attack);
    v.Visit("LeiAtk", LeiAtk);
    v.Visit("BingAtk", BingAtk);
    v.Visit("HuoAtk", HuoAtk);
    v.Visit("TuAtk", TuAtk);
    v.Visit("FengAtk", FengAtk);
    v.Visit("Defense", Defense);
    v.Visit("LeiDef", LeiDef);
    v.Visit("BingDef", BingDef);
    v.Visit("HuoDef", HuoDef);
    v.Visit("TuDef", TuDef);
    v.Visit("FengDef", FengDef);
    v.Visit("Crit", Crit);
    v.Visit("CritDamage", CritDamage);
    v.Visit("Hp", Hp);
    v.Visit("Tenacity", Tenacity);
    v.Visit("HitRatio", HitRatio);
    v.Visit("Dodge", Dodge);
    v.Visit("UpgradeExp", UpgradeExp);
    v.Visit("UpgradeCoin", UpgradeCoin);
}

void EquipSuitConfig::Fields(engine::FieldVisitor& v) {
    v.Visit("Id", Id);
    v.Visit("Equips", Equips);
    v.Visit("Addition", Addition);
    v.Visit("Quality", Quality);
    v.Visit("Name", Name);
    // Equips is a list, and its entries are ids of EquipConfig rows.
    v.Refers("Equips", "table:EquipConfig");
    v.Refers("Name", "text");
}

void UpgradeEquipmentBarConfig::Fields(engine::FieldVisitor& v) {
    v.Visit("Id", Id);
    v.Visit("Index", Index);
    // Hp and the stats after it are lists in this record, while EquipDataConfig has single numbers
    // under the same names, so the rows of the two tables are not interchangeable.
    v.Visit("Hp", Hp);
    v.Visit("Attack", Attack);
    v.Visit("Defense", Defense);
    v.Visit("CritDamage", CritDamage);
    v.Visit("Crit", Crit);
    v.Visit("Tenacity", Tenacity);
    v.Visit("HitRatio", HitRatio);
    v.Visit("Dodge", Dodge);
    v.Visit("NeedExp", NeedExp);
    v.Visit("NeedMoney", NeedMoney);
}

}  // namespace game
