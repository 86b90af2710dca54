/*
 * Tests what raising a skill costs: one step, a quick upgrade limited by an amount, and the price
 * up to a chosen level. The fixture registers the skills and gives each test a fresh save, and
 * each test then registers its own cost rows. A row belongs to a level and holds groups of skill
 * ids with prices at matching positions, so the tests mainly check that the right group and
 * position are found. An absent optional means the skill cannot be priced, which differs from a
 * price of 0.
 */
#include <optional>
#include <vector>

#include "game/battle/Equip.h"
#include "game/combat/HeroSkill.h"
#include "tests/game/battle/EquipTestSupport.h"
#include "tests/game/save/SaveTestSupport.h"

using namespace game;
using equiptest::Register;
using equiptest::SkillRow;
using Costs = std::optional<std::vector<int>>;

namespace {

// The kinds of payment the queries take as their last argument; any other number buys nothing.
constexpr int Gold = 1;
constexpr int Crystals = 2;

/// Cost rows made in the test; each test gets its own save, since a skill slot reads its record there.
class SkillUpgrade : public savetest::SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        // Cleared here and again at the end, so rows registered by one test cannot reach the next.
        ConfigService::sharedInstance().Clear();
        Register<HeroSkillConfigCategory>(std::vector<HeroSkillConfig>{
            SkillRow(1001, 1, 1, ElementType::Lei), SkillRow(1002, 1, 1, ElementType::Bing),
            SkillRow(20011, 2, 1, ElementType::Lei), SkillRow(30011, 3, 1, ElementType::Lei)});
    }
    void TearDown() override {
        ConfigService::sharedInstance().Clear();
        SaveTest::TearDown();
    }

    static HeroSkill Skill(int id, int level) {
        HeroSkillSaveData record;
        record.Init(id, 1);
        // Set after Init, so the slot starts at the level the test asks for.
        record.Level = level;
        return HeroSkill(record);
    }
    /// Rows `first` to `last` with the thunder element skill costing `gold(level)` and `level` crystals.
    template <typename GoldOf>
    static void ElementRows(int first, int last, GoldOf gold) {
        std::vector<SkillUpgradeMoney> rows;
        for (int level = first; level <= last; ++level) {
            SkillUpgradeMoney row;
            row.Id = level;
            row.Element = {1001, 1002};
            // The second skill costs twice as much as the first, so reading the wrong position
            // shows up in the result.
            row.ElementMoney = {gold(level), 2 * gold(level)};
            row.ElementMaterial = {level, 2 * level};
            rows.push_back(row);
        }
        Register<SkillUpgradeMoneyCategory>(std::move(rows));
    }
};

}  // namespace

TEST_F(SkillUpgrade, OneUpgradeReadsTheSkillsOwnPositionInItsGroup) {
    ElementRows(1, 10, [](int level) { return 100 * level; });
    // Skill 1002 stands at position 1 of the row for level 5, so it costs 2 * 500 = 1000 gold and
    // 2 * 5 = 10 crystals.
    EXPECT_EQ(SkillUpgradeMoneyCategory::GetSkillUpGradeData(Skill(1002, 5)), (Costs{{1000, 10}}));
    EXPECT_EQ(SkillUpgradeMoneyCategory::GetSkillUpGradeData(Skill(1001, 5)), (Costs{{500, 5}}));
    EXPECT_EQ(SkillUpgradeMoneyCategory::GetSkillUpGradeData(Skill(30011, 5)), std::nullopt)
        << "a passive skill of tier 1 has no group";
    EXPECT_EQ(SkillUpgradeMoneyCategory::GetSkillUpGradeData(Skill(20011, 5)), std::nullopt)
        << "the group does not list the skill";
    EXPECT_EQ(SkillUpgradeMoneyCategory::GetSkillUpGradeData(Skill(1001, 11)), std::nullopt) << "no row";
    EXPECT_EQ(SkillUpgradeMoneyCategory::GetIndex(Skill(1002, 5)), 1);
    // Gives the row's position and not its id: level 4 is the fourth row, at 3. A level without a
    // row gives -1.
    EXPECT_EQ(SkillUpgradeMoneyCategory::GetIndexByLevel(4), 3);
    EXPECT_EQ(SkillUpgradeMoneyCategory::GetIndexByLevel(11), -1);
    // Answers the whole price list of group 1 at level 2, not the price of a single skill.
    EXPECT_EQ(SkillUpgradeMoneyCategory::GetMoney(1, 2, 3), (Costs{{200, 400}}));
    EXPECT_EQ(SkillUpgradeMoneyCategory::GetMaterial(1, 2, 1), (Costs{{2, 4}}));
    EXPECT_EQ(SkillUpgradeMoneyCategory::GetMoney(3, 2, 1), std::nullopt);
    EXPECT_EQ(SkillUpgradeMoneyCategory::GetMoney(1, 20, 1), std::nullopt);
}

TEST_F(SkillUpgrade, TheQuickUpgradeWalksAsFarAsTheAmountReaches) {
    ElementRows(1, 5, [](int level) { return 10 * (level - 2); });  // rows 3, 4, 5 cost 10, 20, 30
    const HeroSkill skill = Skill(1001, 3);
    struct Case {
        double money;
        std::vector<int> answer;
    };
    // An answer is the summed cost and the level reached. The sum includes the step that meets or
    // passes the amount, but the level does not. With 25, the first 10 stays below and leads to
    // level 4; adding 20 makes 30 and ends the walk, giving {30, 4}. An exact 60 therefore ends at
    // 5, while 1000 uses up the rows and reaches 6.
    for (const Case& c : {Case{25, {30, 4}}, Case{60, {60, 5}}, Case{5, {10, 3}}, Case{0, {0, 3}},
                          Case{-3, {0, 3}}, Case{1000, {60, 6}}})
        EXPECT_EQ(SkillUpgradeMoneyCategory::GetSkillUpGradeAllMoney(skill, c.money, Gold), Costs{c.answer})
            << "with " << c.money;
    EXPECT_EQ(SkillUpgradeMoneyCategory::GetSkillUpGradeAllMoney(skill, 100, 3), (Costs{{0, 3}}));
    // Crystals cost the level itself: 3 leads to level 4, then 3 + 4 = 7 meets the amount.
    EXPECT_EQ(SkillUpgradeMoneyCategory::GetSkillUpGradeAllMoney(skill, 7, Crystals), (Costs{{7, 4}}));
    // Sums the steps from the current level up to, but not including, the target: levels 3 and 4
    // cost 10 + 20 = 30.
    EXPECT_EQ(SkillUpgradeMoneyCategory::Consume(skill, 5, Gold), 30);
    EXPECT_EQ(SkillUpgradeMoneyCategory::Consume(skill, 5, Crystals), 7);
    EXPECT_EQ(SkillUpgradeMoneyCategory::Consume(skill, 3, Gold), 0);
    EXPECT_EQ(SkillUpgradeMoneyCategory::Consume(skill, 2, Gold), 0);
    // Where the walk below answers none for a skill without a group, this sum answers 0.
    EXPECT_EQ(SkillUpgradeMoneyCategory::Consume(Skill(30011, 3), 5, Gold), 0) << "no group";
    EXPECT_EQ(SkillUpgradeMoneyCategory::GetSkillUpGradeAllMoney(Skill(30011, 3), 100, Gold), std::nullopt);
    EXPECT_EQ(SkillUpgradeMoneyCategory::GetSkillUpGradeAllMoney(Skill(1001, 9), 100, Gold), std::nullopt)
        << "a level without a row answers none instead of failing";
}

TEST_F(SkillUpgrade, LevelsStopAtOneHundred) {
    // The rows go on beyond level 100, so it is the cap that stops the walk and not the end of the
    // table.
    ElementRows(1, 120, [](int) { return 1; });
    EXPECT_EQ(SkillUpgradeMoneyCategory::GetSkillUpGradeAllMoney(Skill(1001, 98), 1e9, Gold),
              (Costs{{2, 100}}));
    EXPECT_EQ(SkillUpgradeMoneyCategory::GetSkillUpGradeAllMoney(Skill(1001, 99), 1e9, Gold),
              (Costs{{1, 100}}));
    EXPECT_EQ(SkillUpgradeMoneyCategory::GetSkillUpGradeAllMoney(Skill(1001, 100), 1e9, Gold),
              (Costs{{0, 100}}));
    EXPECT_EQ(SkillUpgradeMoneyCategory::GetSkillUpGradeData(Skill(1001, 100)), std::nullopt);
    // The target of 150 is cut to 100, which leaves the single step from 99.
    EXPECT_EQ(SkillUpgradeMoneyCategory::Consume(Skill(1001, 99), 150, Gold), 1)
        << "only the step to 100 is priced";
    EXPECT_EQ(SkillUpgradeMoneyCategory::Consume(Skill(1001, 100), 101, Gold), 0);
}

TEST_F(SkillUpgrade, AnActiveSkillIsChargedAtItsOwnIdNotAtItsElement) {
    std::vector<SkillUpgradeMoney> rows;
    for (int level = 1; level <= 5; ++level) {
        SkillUpgradeMoney row;
        row.Id = level;
        row.Element = {1001, 1002, 1003};
        row.ElementMoney = {1, 1, 1};
        row.ElementMaterial = {1, 1, 1};
        // The position in this list and the position of the element in Element differ, so using
        // one for the other would give 5 instead of 100 * level.
        row.ActiveSkill1 = {20031, 20021, 20011};  // the skill at position 2, its element at 0
        row.ActiveMoney1 = {5, 6, 100 * level};
        row.ActiveMaterial1 = {5, 6, level};
        rows.push_back(row);
    }
    Register<SkillUpgradeMoneyCategory>(std::move(rows));
    const HeroSkill skill = Skill(20011, 2);
    // This is the element's position, which is not the one used for the prices of an active skill.
    EXPECT_EQ(SkillUpgradeMoneyCategory::GetIndex(skill), 0);
    EXPECT_EQ(SkillUpgradeMoneyCategory::GetSkillUpGradeData(skill), (Costs{{200, 2}}));
    // From level 2 the steps cost 200 and 300. The first leads to level 3, and the second meets
    // the 500 exactly and ends the walk there.
    EXPECT_EQ(SkillUpgradeMoneyCategory::GetSkillUpGradeAllMoney(skill, 500, Gold), (Costs{{500, 3}}));
    EXPECT_EQ(SkillUpgradeMoneyCategory::GetSkillUpGradeAllMoney(skill, 5, Crystals), (Costs{{5, 3}}));
    EXPECT_EQ(SkillUpgradeMoneyCategory::Consume(skill, 4, Gold), 500);
    EXPECT_EQ(SkillUpgradeMoneyCategory::Consume(skill, 4, Crystals), 5);
}

TEST_F(SkillUpgrade, TheWalkStopsBeforeARowThatDoesNotPriceTheSkill) {
    std::vector<SkillUpgradeMoney> rows;
    for (int level = 1; level <= 6; ++level) {
        SkillUpgradeMoney row;
        row.Id = level;
        // Row 4 lists another skill only, so the walk from level 2 pays for rows 2 and 3 and stops
        // at level 4 with 20 spent.
        row.Element = level == 4 ? std::vector<int>{1002} : std::vector<int>{1001};
        row.ElementMoney = {10};
        row.ElementMaterial = {1};
        rows.push_back(row);
    }
    Register<SkillUpgradeMoneyCategory>(std::move(rows));
    EXPECT_EQ(SkillUpgradeMoneyCategory::GetSkillUpGradeAllMoney(Skill(1001, 2), 1000, Gold),
              (Costs{{20, 4}}));
    EXPECT_EQ(SkillUpgradeMoneyCategory::Consume(Skill(1001, 2), 4, Gold), 20);
}

TEST_F(SkillUpgrade, IntensifyExperienceSumsTheItemsRows) {
    equiptest::EquipTable({equiptest::EquipRow(20001, 0, 1, {"0"}, ElementType::Pu, 30),
                           equiptest::EquipRow(20002, 1, 1, {"0"}, ElementType::Pu, 50)});
    EXPECT_EQ(EquipConfigCategory::GetIntensifyExp({}), 0);
    EquipSaveData a;
    a.Init(20001);
    EquipSaveData b;
    b.Init(20002);
    // The experience of both rows is added, 30 + 50 = 80, and an empty list gives 0.
    EXPECT_EQ(EquipConfigCategory::GetIntensifyExp({std::make_shared<Equip>(a), std::make_shared<Equip>(b)}),
              80);
}
