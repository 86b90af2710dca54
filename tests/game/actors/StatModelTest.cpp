/*
 * Checks the combat numbers from the bottom up: a single attribute first, then the per-element
 * values built from attributes, then the base stats read out of level rows. An attribute has a
 * base, a flat addition and a proportional addition, from which its maximum is worked out, and a
 * current value that can differ from that maximum. The cases pin which of these an operation
 * touches and what happens when an element or a factor is absent. Whole element values are
 * compared through one helper, so a changed order fails just as a changed number does. The tests
 * share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "game/actors/ElementValue.h"
#include "game/actors/PropertyData.h"
#include "game/actors/RoleBaseAttr.h"
#include "game/config/AttackTables.h"
#include "game/config/RoleTables.h"

using namespace game;

namespace {

// Plain integers, because hurt rows and the calls that take lists of elements use int and not the
// enum.
constexpr int Pu = static_cast<int>(ElementType::Pu);
constexpr int Lei = static_cast<int>(ElementType::Lei);
constexpr int Bing = static_cast<int>(ElementType::Bing);

/// Current values of an element value, in its own order, to compare in one line.
std::vector<std::pair<ElementType, float>> Currents(const ElementValue& value) {
    // Vectors compare position by position, so the order of the elements is part of each
    // expectation.
    std::vector<std::pair<ElementType, float>> out;
    for (const auto& [type, attribute] : value.Attributes)
        out.emplace_back(type, attribute.CurrentVal);
    return out;
}

using Pairs = std::vector<std::pair<ElementType, float>>;

}  // namespace

TEST(AttributeTest, BonusesMoveTheMaximumAndTheCurrentValueOnlyWhenAsked) {
    Attribute hp(100);
    hp.AddPro(0.5f, true);
    EXPECT_FLOAT_EQ(hp.MaxVal, 150);
    EXPECT_FLOAT_EQ(hp.CurrentVal, 150);
    // The flat addition is not scaled by the proportion: 150 + 10 = 160, not 165.
    hp.AddValue(10, false);
    EXPECT_FLOAT_EQ(hp.MaxVal, 160);
    EXPECT_FLOAT_EQ(hp.CurrentVal, 150);

    hp.CurrentVal = 40;  // wounded: a raise of the maximum heals by as much
    // A raise of the base is multiplied by the proportion already held: (100 + 20) * 1.5 + 10 =
    // 190. The maximum grows by 30, not 20, and so the wounded 40 becomes 70.
    hp.AddBase(20, true);
    EXPECT_FLOAT_EQ(hp.MaxVal, 190);
    EXPECT_FLOAT_EQ(hp.CurrentVal, 70);
    hp.ResetCurrentValue();
    EXPECT_FLOAT_EQ(hp.CurrentVal, 190);
}

TEST(AttributeTest, CheckCurrentValueCutsOnlyAboveTheMaximum) {
    Attribute hp(50);
    hp.CurrentVal = 80;
    // With true the value may stay above the maximum; with false it is cut down to it.
    hp.CheckCurrentValue(true);
    EXPECT_FLOAT_EQ(hp.CurrentVal, 80);
    hp.CheckCurrentValue(false);
    EXPECT_FLOAT_EQ(hp.CurrentVal, 50);
    // The check has no lower bound, so a negative value survives it.
    hp.CurrentVal = -5;
    hp.CheckCurrentValue(false);
    EXPECT_FLOAT_EQ(hp.CurrentVal, -5);
}

TEST(AttributeTest, SumsAddPartsAndDifferencesSubtractCurrentValues) {
    Attribute a(100);
    a.CurrentVal = 20;
    Attribute b(10);
    b.CurrentVal = 5;
    // A sum is rebuilt from the parts and starts full: 100 + 10 = 110. Wounds are not carried
    // over, or the current value would be 20 + 5 = 25.
    const Attribute sum = a + b;
    EXPECT_FLOAT_EQ(sum.CurrentVal, 110);
    EXPECT_FLOAT_EQ(sum.MaxVal, 110);

    Attribute attack(30), defence(50);
    // The result becomes the base of a new attribute, 30 - 50 = -20, with no floor at zero.
    const Attribute difference = attack - defence;
    EXPECT_FLOAT_EQ(difference.BaseVal, -20);
    EXPECT_FLOAT_EQ(difference.CurrentVal, -20);
    EXPECT_FLOAT_EQ(difference.AddVal, 0);
}

TEST(AttributeTest, CopiesAndProportion) {
    // The arguments are base, flat addition and proportion: 100 * 1.5 + 10 = 160. The share below
    // is measured against that maximum, 40 / 160 = 0.25.
    Attribute hp(100, 10, 0.5f);
    EXPECT_FLOAT_EQ(hp.MaxVal, 160);
    hp.CurrentVal = 40;
    EXPECT_FLOAT_EQ(hp.Pro(), 0.25f);
    EXPECT_FLOAT_EQ(hp.Clone().CurrentVal, 40) << "a clone keeps the wound";
    EXPECT_FLOAT_EQ(Attribute::FromParts(hp).CurrentVal, 160) << "a rebuilt one starts full";
    EXPECT_FLOAT_EQ(Attribute(0).Pro(), 0) << "an empty bar, not a division by zero";
}

TEST(ElementValueTest, DefenceReducesOnlyTheElementsBothHold) {
    const ElementValue attack(Dictionary<ElementType, float>{{ElementType::Pu, 100}, {ElementType::Lei, 50}});
    const ElementValue defence(
        Dictionary<ElementType, float>{{ElementType::Pu, 30}, {ElementType::Bing, 40}});
    // Pu drops by 30. Lei meets no defence and stays whole, and Bing, held only by the defence,
    // does not appear as -40.
    EXPECT_EQ(Currents(attack - defence), (Pairs{{ElementType::Pu, 70}, {ElementType::Lei, 50}}));
    EXPECT_EQ(Currents(attack), (Pairs{{ElementType::Pu, 100}, {ElementType::Lei, 50}}))
        << "operands unchanged";
}

TEST(ElementValueTest, SumsKeepTheFirstOperandsOrderAndAddNewElementsBehind) {
    const ElementValue a(Dictionary<ElementType, float>{{ElementType::Lei, 5}, {ElementType::Pu, 1}});
    const ElementValue b(Dictionary<ElementType, float>{{ElementType::Bing, 7}, {ElementType::Pu, 2}});
    // Pu is summed in its place in the first operand, 1 + 2 = 3, and Bing goes to the end.
    EXPECT_EQ(Currents(a + b), (Pairs{{ElementType::Lei, 5}, {ElementType::Pu, 3}, {ElementType::Bing, 7}}));
    EXPECT_EQ(Currents(a * 2), (Pairs{{ElementType::Lei, 10}, {ElementType::Pu, 2}}));
}

TEST(ElementValueTest, FinalHurtWeighsListedElementsAndSkipsMissingFactors) {
    ElementValue hit(Dictionary<ElementType, float>{{ElementType::Pu, 10}, {ElementType::Lei, 4}});
    // Factors are paired with elements by position. Lei stands second and the factor list has one
    // entry, so Lei keeps 4 instead of dropping to zero.
    hit.CountFinalHurt({Pu, Lei}, {2});
    EXPECT_EQ(Currents(hit), (Pairs{{ElementType::Pu, 20}, {ElementType::Lei, 4}}));
    EXPECT_FLOAT_EQ(hit.GetAll().CurrentVal, 24);
    // Bing is not held, so no entry is made for it, but its place still counts: Lei takes the
    // second factor, 4 * 0.5 = 2. Pu is not listed and keeps the 20 from the first call.
    hit.CountFinalHurt({Bing, Lei}, {3, 0.5f});
    EXPECT_EQ(Currents(hit), (Pairs{{ElementType::Pu, 20}, {ElementType::Lei, 2}}));
}

TEST(ElementValueTest, AddNewOfANumberRaisesOnlyTheBase) {
    ElementValue attack(Dictionary<ElementType, float>{{ElementType::Pu, 10}});
    attack.AddNew(ElementType::Pu, 5);
    EXPECT_FLOAT_EQ(attack.Attributes.At(ElementType::Pu).BaseVal, 15);
    EXPECT_FLOAT_EQ(attack.Attributes.At(ElementType::Pu).CurrentVal, 10);
    EXPECT_FLOAT_EQ(attack.GetAll().CurrentVal, 15) << "the sum recounts from the parts";
    // An element not held yet gets a new entry, and that one starts full.
    attack.AddNew(ElementType::Huo, 3);
    EXPECT_FLOAT_EQ(attack.Attributes.At(ElementType::Huo).CurrentVal, 3);
}

TEST(ElementValueTest, BonusesOnMissingAndExistingEntries) {
    ElementValue defence(Dictionary<ElementType, float>{{ElementType::Pu, 100}});
    defence.Attributes.At(ElementType::Pu).CurrentVal = 10;
    defence.AddNewProToAddition(ElementType::Pu, 0.5f).AddNewToAddition(ElementType::Lei, 7);
    // A proportion on a missing element makes an entry with base zero. Its value is 0, yet the 0.2
    // is remembered for a base added later.
    defence.AddNewProToAddition(ElementType::Bing, 0.2f);
    const Attribute pu = defence.Attributes.At(ElementType::Pu);
    EXPECT_FLOAT_EQ(pu.MaxVal, 150);
    EXPECT_FLOAT_EQ(pu.CurrentVal, 150) << "refilled to the new maximum";
    EXPECT_EQ(Currents(defence),
              (Pairs{{ElementType::Pu, 150}, {ElementType::Lei, 7}, {ElementType::Bing, 0}}));
    EXPECT_FLOAT_EQ(defence.Attributes.At(ElementType::Bing).AddProVal, 0.2f);

    // Proportions add up rather than multiply: 0.5 - 0.5 = 0 brings back 100, while 150 * 0.5
    // would give 75.
    defence.AddNewProToAddition(ElementType::Pu, -0.5f);  // a defence stance ending
    EXPECT_FLOAT_EQ(defence.Attributes.At(ElementType::Pu).CurrentVal, 100);
}

TEST(ElementValueTest, ElementAttackGrowsFromThePlainBase) {
    ElementValue noPlain(Dictionary<ElementType, float>{{ElementType::Lei, 8}});
    // Without a Pu entry there is nothing to scale, so the share is zero. The member calls below
    // then leave Lei at 8 and create Bing at 0.
    EXPECT_FLOAT_EQ(ElementValue::CountElementAttack(noPlain, 3), 0);
    noPlain.CountElementAttack(ElementType::Lei, 3);
    noPlain.CountElementAttack(ElementType::Bing, 3);
    EXPECT_EQ(Currents(noPlain), (Pairs{{ElementType::Lei, 8}, {ElementType::Bing, 0}}));

    ElementValue attack(Dictionary<ElementType, float>{{ElementType::Pu, 10}, {ElementType::Lei, 5}});
    // The share of Pu is added to what the element already has: 5 + 10 * 1.5 = 20.
    attack.CountElementAttack(ElementType::Lei, 1.5f);
    EXPECT_FLOAT_EQ(attack.Attributes.At(ElementType::Lei).CurrentVal, 20);
}

TEST(ElementValueTest, UseAttackOfElementsTakesCurrentValuesOfThoseHeld) {
    ElementValue attack(Dictionary<ElementType, float>{{ElementType::Pu, 10}, {ElementType::Lei, 5}});
    attack.Attributes.At(ElementType::Pu).CurrentVal = 12;
    // The result follows the order of the list, not that of the attack. Bing is skipped, and the
    // second Lei does not double the first.
    EXPECT_EQ(Currents(attack.GetUseAttack(std::vector<int>{Lei, Bing, Pu, Lei})),
              (Pairs{{ElementType::Lei, 5}, {ElementType::Pu, 12}}));
    Attribute found;
    EXPECT_TRUE(attack.TryGetAttribute(ElementType::Pu, found));
    EXPECT_FLOAT_EQ(found.CurrentVal, 12);
    EXPECT_FALSE(attack.TryGetAttribute(ElementType::Feng, found));
}

TEST(PropertyDataTest, StartsEmpty) {
    const PropertyData data;
    EXPECT_TRUE(data.Attack.Attributes.Empty());
    EXPECT_TRUE(data.Defense.Attributes.Empty());
    EXPECT_EQ(data.HP, Attribute(0));
    EXPECT_EQ(static_cast<int>(PropertyType::CritDamage), 70000);
}

TEST(ElementValueTest, UseAttackOfAHurtRowWeighsEachHeldElement) {
    const ElementValue attack(Dictionary<ElementType, float>{{ElementType::Pu, 10}, {ElementType::Huo, 20}});
    HurtConfig row;
    // Paired by position with the factors: Huo 20 * 0.5 = 10, Lei skipped, Pu 10 * 2 = 20. The
    // second Huo adds 20 * 1 to the base, 10 + 20 = 30, and leaves the current value at 10.
    row.ElementType = {static_cast<int>(ElementType::Huo), Lei, Pu, static_cast<int>(ElementType::Huo)};
    row.Atk = {0.5f, 9, 2, 1};
    const ElementValue used = attack.GetUseAttack(row);
    EXPECT_EQ(Currents(used), (Pairs{{ElementType::Huo, 10}, {ElementType::Pu, 20}}))
        << "fire listed again does not raise its current value; thunder is not held";
    EXPECT_FLOAT_EQ(used.Attributes.At(ElementType::Huo).BaseVal, 30) << "the second share goes to the base";
    row.Atk = {0.5f};
    EXPECT_EQ(Currents(attack.GetUseAttack(row)), (Pairs{{ElementType::Huo, 10}}))
        << "elements without a factor carry no attack";
}

TEST(RoleBaseAttrTest, AHeroLevelRowKeepsOnlyPositiveElements) {
    HeroLevelData level;
    level.Hp = 500;
    level.Atk = 40;
    level.HuoAtk = 7;
    // A zero in the row leaves the element out altogether, instead of storing an entry of 0.
    level.BingAtk = 0;
    level.LeiDef = 3;
    level.CritValue = 1.5f;
    level.Dodge = 0.1f;
    const RoleBaseAttr attr = RoleBaseAttr::Create(level);
    EXPECT_FLOAT_EQ(attr.Hp, 500);
    EXPECT_FLOAT_EQ(attr.CritValue, 1.5f);
    EXPECT_FLOAT_EQ(attr.Dodge, 0.1f);
    EXPECT_EQ(attr.Attacks, (Dictionary<ElementType, float>{{ElementType::Pu, 40}, {ElementType::Huo, 7}}));
    EXPECT_FALSE(attr.Attacks.Contains(ElementType::Bing));
    EXPECT_EQ(attr.Defenses, (Dictionary<ElementType, float>{{ElementType::Lei, 3}}));
}

TEST(RoleBaseAttrTest, AMonsterEntryComesFromItsPositionAndShortListsGiveZero) {
    MonsterLevelData level;
    level.MonsterIds = {20001, 20002};
    level.Hp = {100, 250};
    level.Atk = {10, 25};
    level.FengAtk = {0, 4};
    level.Defense = {5};  // the second monster was left out of this column
    level.Crit = {0.1f, 0.2f};
    // The index picks the same position in each column, here the second monster. A column too
    // short for it reads as zero, and for an element zero means no entry.
    const RoleBaseAttr second = RoleBaseAttr::Create(level, 1);
    EXPECT_FLOAT_EQ(second.Hp, 250);
    EXPECT_FLOAT_EQ(second.Crit, 0.2f);
    EXPECT_EQ(second.Attacks,
              (Dictionary<ElementType, float>{{ElementType::Pu, 25}, {ElementType::Feng, 4}}));
    EXPECT_TRUE(second.Defenses.Empty());
    EXPECT_FLOAT_EQ(second.Tenacity, 0);
    EXPECT_EQ(RoleBaseAttr::Create(level, 0).Defenses,
              (Dictionary<ElementType, float>{{ElementType::Pu, 5}}));
}
