/*
 * Checks how the hero's stats are put together from level rows, equipment and element skills, on
 * small tables whose results can be worked out by hand. The fixture registers the tables first and
 * then lets AttributeServices build its rows from them, so a table changed later has no effect on
 * those rows until InitData runs again. The earlier tests take the steps singly: an item's row,
 * the power score, the summing of rows and the growth by elements. The last one runs the whole
 * path through GetPlayerData and watches when the shared result is replaced.
 */
#include "game/actors/AttributeServices.h"
#include "game/battle/EquipServices.h"
#include "tests/game/battle/BattleTestSupport.h"
#include "tests/game/battle/EquipTestSupport.h"

using namespace game;
using equiptest::EquipRow;

namespace {

constexpr int Sword = 20001;  // +50 % plain attack
constexpr int Ring = 20002;   // +10 % crit, +20 % thunder defence, +100 % health

/// Level rows 1 to 3 (plain attack 10 x level, health 100 x level), equipment stat rows 1 to 3, a
/// thunder element factor of 0.5 at level 1, on a save of the test's own.
class PlayerStats : public battletest::PlayerStore {
protected:
    // The order matters: Clear drops the tables loaded before, the small ones are registered, and
    // only then does InitData read them.
    void SetUp() override {
        PlayerStore::SetUp();
        ConfigService::sharedInstance().Clear();
        std::vector<HeroLevelData> levels;
        for (int level = 1; level <= 3; ++level) {
            HeroLevelData row;
            row.Id = level;
            row.Atk = 10.0f * level;
            row.Hp = 100.0f * level;
            row.NeedExp = 100;
            levels.push_back(row);
        }
        equiptest::Register<HeroLevelDataCategory>(std::move(levels));
        std::vector<EquipDataConfig> items;
        for (int level = 1; level <= 3; ++level) {
            EquipDataConfig row;
            row.Id = level;
            // Gives attack 100, 200 and 200, so level 3 does not follow the pattern of 100 x
            // level.
            row.Attack = level == 3 ? 200 : 100.0f * level;
            row.Defense = 40;
            row.Crit = 30;
            row.Hp = 500;
            row.HitRatio = 7;
            items.push_back(row);
        }
        equiptest::Register<EquipDataConfigCategory>(std::move(items));
        // Each bonus is a stat id and a percentage, taken from the stat row of the item's level.
        // "31001:20" on defence 40 gives 8 thunder defence.
        equiptest::EquipTable({EquipRow(Sword, 0, 1, {"21000:50"}),
                               EquipRow(Ring, 3, 1, {"50000:10", "31001:20", "10000:100"})});
        ElementLevelData factors;
        factors.Id = 1;
        // The element and its factor are matched by position in the two lists, so both need the
        // same length.
        factors.ElementType = {1001};
        factors.Atk = {0.5f};
        equiptest::Register<ElementLevelDataCategory>(std::vector<ElementLevelData>{factors});
        Stats().InitData();
        Store().PlayerLevel.SetValue(1);
    }
    void TearDown() override {
        ConfigService::sharedInstance().Clear();
        PlayerStore::TearDown();
    }

    AttributeServices& Stats() { return AttributeServices::Instance(); }
    // Writes the level straight into the save data, past the usual enhancing, so a test can ask
    // for any level at once.
    std::shared_ptr<Equip> Item(int id, int level) {
        auto item = EquipServices::Instance().AddEquip(id);
        item->EquipSaveData().Level = level;
        return item;
    }
};

}  // namespace

TEST_F(PlayerStats, EquipmentRowsFollowTheTableWithAZeroRowFirst) {
    // Three table rows plus the zero row make four, which lets the level serve directly as the
    // index.
    ASSERT_EQ(Stats().EquipDatas.size(), 4u);
    EXPECT_EQ(Stats().EquipDatas[0].At(PropertyType::Attack), 0);
    EXPECT_EQ(Stats().EquipDatas[0].Size(), 8u);
    EXPECT_EQ(Stats().EquipDatas[2].At(PropertyType::Attack), 200);
    EXPECT_EQ(Stats().EquipDatas[2].At(PropertyType::Hit), 7);
}

TEST_F(PlayerStats, AnItemsRowIsItsBonusesOfItsLevelsStats) {
    const RoleBaseAttr sword = Stats().GetEquipData(*Item(Sword, 3));
    EXPECT_FLOAT_EQ(sword.Attacks.At(ElementType::Pu), 100) << "50 % of level 3's attack 200";
    const auto ring = Item(Ring, 2);
    const RoleBaseAttr row = Stats().GetEquipData(*ring);
    EXPECT_FLOAT_EQ(row.Crit, 3) << "10 % of crit 30";
    EXPECT_FLOAT_EQ(row.Defenses.At(ElementType::Lei), 8);
    EXPECT_FLOAT_EQ(row.Hp, 500);
    // A stat without a bonus gets no entry at all, not one of 0, so callers must ask Contains
    // before At.
    EXPECT_FALSE(row.Attacks.Contains(ElementType::Pu));
    EXPECT_FLOAT_EQ(Stats().GetEquipData(*ring, 3).Crit, 3) << "the preview of another level";
    // The swords give 50 % of 100 and 50 % of 200, and the ring adds health but no plain attack.
    const RoleBaseAttr both = Stats().GetEquipsData({Item(Sword, 1), ring, Item(Sword, 2)});
    EXPECT_FLOAT_EQ(both.Attacks.At(ElementType::Pu), 50 + 100);
    EXPECT_FLOAT_EQ(both.Hp, 500);
    EXPECT_FLOAT_EQ(Stats().GetEquipFightingCapacity(*ring), 8 + 50 + 1 + 0)
        << "other defence, health/10, crit/3";
}

TEST_F(PlayerStats, PowerScoreOfAStatSet) {
    RoleBaseAttr row;
    row.Attacks = {{ElementType::Pu, 100}, {ElementType::Lei, 50}};
    row.Defenses = {{ElementType::Pu, 20}, {ElementType::Bing, 10}};
    row.Hp = 1000;
    row.Crit = 6;
    row.Tenacity = 3;
    row.CritValue = 1.5f;
    const PropertyData data = Stats().Integrate(std::vector<RoleBaseAttr>{row}, std::vector<RoleBaseAttr>{});
    // The total is 1863. Attacks count in full over all elements, 100 + 50 = 150, and the critical
    // value of 1.5 weighs most with 1500.
    EXPECT_FLOAT_EQ(Stats().GetFightingCapacity(data), 150 + 100 + 100 + 3 + 1500 + 10);
    EXPECT_FLOAT_EQ(data.HP.CurrentVal, 1000);
}

TEST_F(PlayerStats, IntegrationTakesBaseRowsAsBaseAndBonusRowsAsFlatBonus) {
    RoleBaseAttr base;
    base.Hp = 100;
    base.Attacks = {{ElementType::Pu, 10}};
    RoleBaseAttr bonus;
    bonus.Hp = 50;
    bonus.Attacks = {{ElementType::Pu, 5}, {ElementType::Huo, 2}};
    const PropertyData data =
        Stats().Integrate(std::vector<RoleBaseAttr>{base, base}, std::vector<RoleBaseAttr>{bonus});
    EXPECT_FLOAT_EQ(data.HP.BaseVal, 200);
    EXPECT_FLOAT_EQ(data.HP.AddVal, 50);
    EXPECT_FLOAT_EQ(data.HP.CurrentVal, 250);
    // Both base rows and the bonus add up: 10 + 10 + 5 = 25.
    EXPECT_FLOAT_EQ(data.Attack.Attributes.At(ElementType::Pu).MaxVal, 25);
    // An element found only in a bonus row still gets its own entry.
    EXPECT_FLOAT_EQ(data.Attack.Attributes.At(ElementType::Huo).CurrentVal, 2);
    EXPECT_FLOAT_EQ(data.MP.MaxVal, 0);
    // The form taking three single rows yields a maximum MP of 1, where the form taking lists
    // leaves it at 0.
    EXPECT_FLOAT_EQ(Stats().Integrate(base, bonus, RoleBaseAttr{}).MP.MaxVal, 1);
}

TEST_F(PlayerStats, ElementSkillsGrowTheirElementsAttackEachCall) {
    HeroSkillSaveData thunder;
    thunder.Init(1001, 0);
    Dictionary<int, HeroSkillSaveData> saved{{1001, thunder}};
    ElementValue attack(Dictionary<ElementType, float>{{ElementType::Pu, 100}});
    Stats().CountElementAtk(attack, saved);
    // Thunder starts from nothing and gains 100 x (1 + 0.5) = 150 from the plain attack.
    EXPECT_FLOAT_EQ(attack.Attributes.At(ElementType::Lei).MaxVal, 150);
    Stats().CountElementAtk(attack, saved);
    // The gain goes into the base value each time, 150 + 150 = 300, so a stat build has to call
    // this once on a fresh value.
    EXPECT_FLOAT_EQ(attack.Attributes.At(ElementType::Lei).BaseVal, 300);
    EXPECT_FLOAT_EQ(Stats().GetElementSkillData(saved).Attacks.At(ElementType::Lei), 0.5f);
}

TEST_F(PlayerStats, PlayerStatsAreSharedUntilAnEventOutdatesThem) {
    auto sword = Item(Sword, 1);
    EquipServices::Instance().Equip(0, 0, sword->Identify());
    const auto first = Stats().GetPlayerData();
    // Compares pointers: an unchanged state hands out the same object and computes nothing anew.
    EXPECT_EQ(Stats().GetPlayerData(), first);
    EXPECT_FLOAT_EQ(first->Attack.Attributes.At(ElementType::Pu).MaxVal, 10 + 50);

    sword->EquipSaveData().Level = 2;  // enhanced, but no equipment event yet
    Store().UpGrade(1);                // level 2: raises the level refresh only
    const auto second = Stats().GetPlayerData();
    EXPECT_NE(second, first);
    EXPECT_FLOAT_EQ(second->HP.MaxVal, 200) << "the level row is rebuilt";
    // The sword's new level would give 50 % of 200 = 100. The 50 shows that the cached equipment
    // row from level 1 is still used, next to the new level's 20.
    EXPECT_FLOAT_EQ(second->Attack.Attributes.At(ElementType::Pu).MaxVal, 20 + 50)
        << "the equipment row is not";

    EquipServices::Instance().UnEquip(0, 0);
    const auto third = Stats().GetPlayerData();
    EXPECT_FLOAT_EQ(third->Attack.Attributes.At(ElementType::Pu).MaxVal, 20)
        << "unequipping refreshes the stats";
    Stats().ClearPlayerData();
    // The test still holds the third result, so a rebuilt one cannot reuse its address and the
    // pointers must differ.
    EXPECT_NE(Stats().GetPlayerData(), third);
}
