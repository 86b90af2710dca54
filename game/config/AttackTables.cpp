/*
 * Lists the fields of the attack, damage, hit-area, tint and indicator records for whatever
 * visitor is passed in. While a table loads, MakeTable hands each new record's Fields to the
 * prefab filler, which fills the members from one cooked row. Visit ties a row's key to a member,
 * and Refers then names what a visited field points at, such as a table or a sprite.
 */
#include "game/config/AttackTables.h"

#include "engine/core/Fields.h"
#include "game/config/ConfigFields.h"

namespace game {

void AttackConfig::Fields(engine::FieldVisitor& v) {
    v.Visit("Id", Id);
    v.Visit("ABName", ABName);
    v.Visit("HitEffect", HitEffect);
    v.Visit("UseMp", UseMp);
    v.Visit("AttackType", AttackType);
    v.Visit("HurtConfigId", HurtConfigId);
    v.Visit("EndHurtConfigId", EndHurtConfigId);
    v.Visit("UseCon", UseCon);
    // An enumeration goes through VisitNumber, which visits an int copy and casts the result back
    // without checking that an enumerator has that number.
    VisitNumber(v, "AddControl", AddControl);
    VisitNumber(v, "AttackControl", AttackControl);
    v.Visit("AttackControlTime", AttackControlTime);
    v.Visit("HitForce", HitForce);
    // No reference is declared for this one, since its number names a hit area for some attacks
    // and another attack for others.
    v.Visit("ColliderFind", ColliderFind);
    v.Visit("AttackDis", AttackDis);
    v.Visit("ForceTime", ForceTime);
    v.Visit("CD", CD);
    // The string is the key in the table rows, so its spelling has to stay in step with them.
    v.Visit("Durtion", Durtion);
    v.Visit("Interval", Interval);
    v.Visit("Speed", Speed);
    v.Visit("IsLockDirection", IsLockDirection);
    v.Visit("IsThrough", IsThrough);
    v.Visit("WarningIndicator", WarningIndicator);
    v.Refers("HurtConfigId", "table:HurtConfig");
    v.Refers("EndHurtConfigId", "table:HurtConfig");
}

void HurtConfig::Fields(engine::FieldVisitor& v) {
    v.Visit("Id", Id);
    v.Visit("ABName", ABName);
    v.Visit("Effect", Effect);
    v.Visit("ElementType", ElementType);
    // Runs parallel to ElementType: the factor at place 0 belongs to the element at place 0. The
    // visit does not compare the two lengths.
    v.Visit("Atk", Atk);
    v.Visit("HitNum", HitNum);
    v.Visit("HurtEffectType", HurtEffectType);
    v.Visit("HurtType", HurtType);
    v.Visit("Durtion", Durtion);
    v.Visit("Interval", Interval);
}

void ColliderFindConfig::Fields(engine::FieldVisitor& v) {
    v.Visit("Id", Id);
    v.Visit("AreaType", AreaType);
    v.Visit("Dir", Dir);
    v.Visit("OffsetDis", OffsetDis);
    v.Visit("Long", Long);
    v.Visit("Width", Width);
    v.Visit("TextrueName", TextrueName);
    v.Refers("TextrueName", "sprite");
    v.Visit("ShowProgress", ShowProgress);
    v.Visit("IndicatorConter", IndicatorConter);
    v.Visit("IndicatorOffset", IndicatorOffset);
}

void ShaderEffectParams::Fields(engine::FieldVisitor& v) {
    v.Visit("Id", Id);
    v.Visit("KeyWord", KeyWord);
    v.Visit("VFXColor", VFXColor);
    v.Visit("Tiling", Tiling);
    v.Visit("Offset", Offset);
    v.Visit("MixVal", MixVal);
    v.Visit("AniTime", AniTime);
}

void TextrueConfig::Fields(engine::FieldVisitor& v) {
    v.Visit("Id", Id);
    v.Visit("Name", Name);
    v.Visit("TextrueName", TextrueName);
    v.Refers("TextrueName", "sprite");
    v.Visit("ABName", ABName);
    v.Visit("AltasName", AltasName);
}

}  // namespace game
