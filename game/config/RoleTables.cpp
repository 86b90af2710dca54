/*
 * Lists the fields of the hero and monster config records for an engine::FieldVisitor. A record
 * first hands over its fields as name and reference pairs through Visit or VisitNumber, then uses
 * Refers to say which of those names hold keys into another table or the texts. The visitor gets
 * references to the members themselves, so one list can serve for filling a record as well as for
 * reading it.
 */
#include "game/config/RoleTables.h"

#include "engine/core/Fields.h"
#include "game/config/ConfigFields.h"

namespace game {

void HeroDataConfig::Fields(engine::FieldVisitor& v) {
    // Id is inherited from ConfigRecord, so it has to be listed here beside the record's own
    // fields.
    v.Visit("Id", Id);
    v.Visit("ModelId", ModelId);
    v.Visit("MoveSpeed", MoveSpeed);
    v.Visit("TurnSpeed", TurnSpeed);
    v.Visit("AttackDis", AttackDis);
    v.Visit("NormalAttacks", NormalAttacks);
    v.Visit("RollSpeed", RollSpeed);
    v.Visit("RollInterval", RollInterval);
    // The name given to Refers repeats the one given to Visit; rename both together, or the
    // reference no longer points at a listed field.
    v.Refers("ModelId", "table:HeroModelConfig");
    v.Refers("NormalAttacks", "table:AttackConfig");
}

// Single numbers per stat, unlike the lists of MonsterLevelData, because a level row serves one
// hero. GetHeroData fetches the row with the player level as its key.
void HeroLevelData::Fields(engine::FieldVisitor& v) {
    v.Visit("Id", Id);
    v.Visit("Hp", Hp);
    v.Visit("Atk", Atk);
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
    v.Visit("Tenacity", Tenacity);
    v.Visit("CritValue", CritValue);
    v.Visit("Hit", Hit);
    v.Visit("Dodge", Dodge);
    v.Visit("NeedExp", NeedExp);
}

void HeroModelConfig::Fields(engine::FieldVisitor& v) {
    v.Visit("Id", Id);
    v.Visit("ModelName", ModelName);
    v.Visit("ModelAB", ModelAB);
    v.Visit("Effect", Effect);
    v.Visit("Size", Size);
    v.Visit("BloodBarHigh", BloodBarHigh);
}

void MonsterDataConfig::Fields(engine::FieldVisitor& v) {
    v.Visit("Id", Id);
    v.Visit("ModelId", ModelId);
    v.Visit("ModelSacle", ModelSacle);
    v.Visit("Name", Name);
    v.Visit("AttackType", AttackType);
    v.Visit("MoveType", MoveType);
    // An enum member goes through VisitNumber instead of Visit, as does BornControlState below.
    VisitNumber(v, "MonsterType", MonsterType);
    v.Visit("SaunterDis", SaunterDis);
    v.Visit("AttackWaitDis", AttackWaitDis);
    v.Visit("MoveSpeed", MoveSpeed);
    v.Visit("TurnSpeed", TurnSpeed);
    v.Visit("FindDisSqr", FindDisSqr);
    v.Visit("AttackDis", AttackDis);
    v.Visit("AttackTemp", AttackTemp);
    VisitNumber(v, "BornControlState", BornControlState);
    v.Visit("AttackIds", AttackIds);
    v.Visit("HP", HP);
    v.Visit("MpRecover", MpRecover);
    v.Refers("ModelId", "table:MonsterModelConfig");
    v.Refers("Name", "text");
    // The entries are text with a weight behind the id: "12:30" refers to attack 12, not to a row
    // named by the whole string.
    v.Refers("AttackIds", "table:AttackConfig");
}

void MonsterLevelData::Fields(engine::FieldVisitor& v) {
    v.Visit("Id", Id);
    // The order of this list gives the stat lists their meaning. With MonsterIds {20001, 20002},
    // the second entry of Hp, Atk and the rest belongs to 20002, so adding or removing a monster
    // means changing the lists at the same position.
    v.Visit("MonsterIds", MonsterIds);
    v.Visit("Hp", Hp);
    v.Visit("Atk", Atk);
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
    v.Visit("Tenacity", Tenacity);
    v.Visit("CritValue", CritValue);
    v.Visit("Hit", Hit);
    v.Visit("Dodge", Dodge);
    v.Refers("MonsterIds", "table:MonsterDataConfig");
}

void MonsterModelConfig::Fields(engine::FieldVisitor& v) {
    v.Visit("Id", Id);
    v.Visit("ModelName", ModelName);
    v.Visit("ModelAB", ModelAB);
    v.Visit("Effect", Effect);
    // Measured before ModelSacle of MonsterDataConfig applies, so the body's final width depends
    // on both tables.
    v.Visit("Size", Size);
    v.Visit("BornEffect", BornEffect);
    v.Visit("BloodBarHigh", BloodBarHigh);
}

}  // namespace game
