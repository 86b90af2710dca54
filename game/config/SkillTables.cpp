/*
 * Lists the fields of the skill, element level and element merge records for an
 * engine::FieldVisitor. Values are handed over by name and reference first; the Refers calls then
 * mark which names are keys into tables, texts or the UI package. SkillQueries reads the resulting
 * records, and its factor lookups depend on the lists of an ElementLevelData row lining up by
 * position.
 */
#include "game/config/SkillTables.h"

#include "engine/core/Fields.h"
#include "game/config/ConfigFields.h"

namespace game {

void HeroSkillConfig::Fields(engine::FieldVisitor& v) {
    v.Visit("Id", Id);
    v.Visit("Icon", Icon);
    v.Visit("Name", Name);
    v.Visit("Des", Des);
    v.Visit("UnlockDes", UnlockDes);
    v.Visit("ModelName", ModelName);
    v.Visit("ABName", ABName);
    v.Visit("SkillAniType", SkillAniType);
    v.Visit("Num", Num);
    v.Visit("SkillLevel", SkillLevel);
    v.Visit("SkillType", SkillType);
    // An enum, so it goes through VisitNumber.
    VisitNumber(v, "EleType", EleType);
    v.Visit("UnlockType", UnlockType);
    v.Visit("UnlockId", UnlockId);
    v.Visit("UnlockValue", UnlockValue);
    v.Visit("AttackType", AttackType);
    v.Visit("AttackConfig", AttackConfig);
    v.Visit("Indicator", Indicator);
    v.Visit("EffectHigh", EffectHigh);
    v.Visit("PassiveSkill", PassiveSkill);
    v.Visit("IsLockTarget", IsLockTarget);
    v.Visit("Sound", Sound);
    v.Refers("Icon", "ui:Public");
    v.Refers("Name", "text");
    v.Refers("Des", "text");
    v.Refers("UnlockDes", "text");
    // Points back into the skill's own table: the row named here is the skill whose level opens
    // this one.
    v.Refers("UnlockId", "table:HeroSkillConfig");
    v.Refers("AttackConfig", "table:AttackConfig");
    v.Refers("Indicator", "table:ColliderFindConfig");
    v.Refers("Sound", "table:SoundConfig");
}

void ElementLevelData::Fields(engine::FieldVisitor& v) {
    v.Visit("Id", Id);
    v.Visit("ElementType", ElementType);
    v.Visit("Atk", Atk);
    // The three lists of an element form one group: entry 2 of LeiIds takes its plain factor from
    // entry 2 of LeiAtks and its combination factor from entry 2 of LeiCombineAtks. A factor list
    // that is too short makes the skills at its end count as unlisted.
    v.Visit("LeiIds", LeiIds);
    v.Visit("LeiAtks", LeiAtks);
    v.Visit("LeiCombineAtks", LeiCombineAtks);
    v.Visit("BingIds", BingIds);
    v.Visit("BingAtks", BingAtks);
    v.Visit("BingCombineAtks", BingCombineAtks);
    v.Visit("HuoIds", HuoIds);
    v.Visit("HuoAtks", HuoAtks);
    v.Visit("HuoCombineAtks", HuoCombineAtks);
    v.Visit("TuIds", TuIds);
    v.Visit("TuAtks", TuAtks);
    v.Visit("TuCombineAtks", TuCombineAtks);
    v.Visit("FengIds", FengIds);
    v.Visit("FengAtks", FengAtks);
    v.Visit("FengCombineAtks", FengCombineAtks);
    v.Refers("LeiIds", "table:HeroSkillConfig");
    v.Refers("BingIds", "table:HeroSkillConfig");
    v.Refers("HuoIds", "table:HeroSkillConfig");
    v.Refers("TuIds", "table:HeroSkillConfig");
    v.Refers("FengIds", "table:HeroSkillConfig");
}

void ElementMergeConfig::Fields(engine::FieldVisitor& v) {
    v.Visit("Id", Id);
    v.Visit("Element", Element);
    // A text number here, unlike the Effect string lists of the model tables.
    v.Visit("Effect", Effect);
    v.Visit("Des1", Des1);
    v.Visit("Des2", Des2);
    v.Refers("Effect", "text");
    // Des1 and Des2 are lists, so the reference covers their entries, where 0 in Des1 stands for
    // no text.
    v.Refers("Des1", "text");
    v.Refers("Des2", "text");
}

}  // namespace game
