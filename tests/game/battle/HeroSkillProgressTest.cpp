/*
 * Checks how skills become owned, how they are looked up and how their levels reach the save,
 * against a skill table of nine rows. Asking whether a skill is unlocked is not a plain read: when
 * its rule is met, the query creates the record. The order of rows and calls therefore decides
 * what a test finds. Records live in the player store, and the save is read back as JSON to see
 * what was really written.
 */
#include <nlohmann/json.hpp>

#include "game/battle/HeroSkillServices.h"
#include "game/combat/HeroSkill.h"
#include "tests/game/battle/BattleTestSupport.h"
#include "tests/game/battle/EquipTestSupport.h"

using namespace game;
using equiptest::SkillRow;

namespace {

/// A player store with a small skill table: thunder's element row and skills, an active skill owned
/// from the start, rules that unlock on it (one after it in the table, one before), a hidden row.
class SkillProgress : public battletest::PlayerStore {
protected:
    void SetUp() override {
        PlayerStore::SetUp();
        ConfigService::sharedInstance().Clear();
        // The last three arguments are the unlock type, id and value: 1, 20011, 5 asks for skill
        // 20011 at level 5. Keep the row order, since 20013 has to stand before 20011 and 20012
        // after it.
        equiptest::Register<HeroSkillConfigCategory>(std::vector<HeroSkillConfig>{
            SkillRow(20013, 2, 3, ElementType::Lei, 1, 20011, 1),  // before its prerequisite
            SkillRow(1001, 1, 1, ElementType::Lei, -2), SkillRow(10011, 1, 1, ElementType::Lei),
            SkillRow(10012, 1, 2, ElementType::Lei), SkillRow(20011, 2, 1, ElementType::Lei, -1),
            SkillRow(20012, 2, 2, ElementType::Lei, 1, 20011, 1),
            SkillRow(20021, 2, 1, ElementType::Bing, 1, 20011, 5), SkillRow(10033, 1, 3, ElementType::Huo),
            SkillRow(2, 2, 2, ElementType::Pu)});
        // The one upgrade row has id 99, so a lookup of 99 succeeds and 100 gives null.
        SkillUpgradeMoney row;
        row.Id = 99;
        equiptest::Register<SkillUpgradeMoneyCategory>(std::vector<SkillUpgradeMoney>{row});
    }
    // The service outlives the fixture, so these rows are dropped here and cannot reach the next
    // test.
    void TearDown() override {
        ConfigService::sharedInstance().Clear();
        PlayerStore::TearDown();
    }

    HeroSkillServices& Skills() { return HeroSkillServices::Instance(); }
    const Dictionary<int, HeroSkillSaveData>& Saved() { return Store().HeroSkillSaveDatas.Get(); }
};

}  // namespace

TEST_F(SkillProgress, TheStartUpPassOwnsFreeSkillsAndRulesAlreadyMet) {
    Skills().CheckNoLockSkill();
    ASSERT_TRUE(Saved().Contains(20011));
    EXPECT_EQ(Saved().At(20011), (HeroSkillSaveData{20011, 1, 1}));
    ASSERT_TRUE(Saved().Contains(20012)) << "its prerequisite came first in the table";
    EXPECT_EQ(Saved().At(20012).UnlockState, 0);
    EXPECT_FALSE(Saved().Contains(20013)) << "asked before its prerequisite existed";
    EXPECT_FALSE(Saved().Contains(10011)) << "element skills come from battle picks";
    std::optional<HeroSkillSaveData> record;
    // The pass left 20013 without a record; this query finds 20011 owned and adds it. That makes
    // three records with 20011 and 20012, which the event count and the saved JSON below both
    // show.
    EXPECT_TRUE(Skills().IsSkillUnlock(20013, record));
    EXPECT_EQ(record, (HeroSkillSaveData{20013, 0, 1}));
    EXPECT_EQ(Count(CustomEventType::RefreshRoleElementData), 3);
    const auto saved = nlohmann::json::parse(DataSaveHelper::GetString(PlayerDataKey::HeroSkill, "{}"));
    EXPECT_EQ(saved.size(), 3u);
}

TEST_F(SkillProgress, ARuleUnlocksOnceThePrerequisiteReachesItsLevel) {
    // Called for its effect: it creates the record of 20011 whose level the next line sets.
    Skills().IsSkillUnlock(20011);
    Store().HeroSkillSaveDatas.Get().At(20011).Level = 4;
    std::optional<HeroSkillSaveData> record;
    EXPECT_FALSE(Skills().IsSkillUnlock(20021, record));
    EXPECT_FALSE(record.has_value());
    // The bound is inclusive: level 4 was refused above, level 5 is enough.
    Store().HeroSkillSaveDatas.Get().At(20011).Level = 5;
    EXPECT_TRUE(Skills().IsSkillUnlock(20021, record));
    EXPECT_EQ(record, (HeroSkillSaveData{20021, 0, 1}));
    EXPECT_FALSE(Skills().IsSkillUnlock(10011)) << "no rule, no record";
    EXPECT_FALSE(Skills().IsSkillUnlock(77777)) << "no row";
}

TEST_F(SkillProgress, TableLookUpsAndCounts) {
    // The single Huo row has tier 3, yet asking for 5 still finds it.
    EXPECT_EQ(Skills().GetSkillConfig(ElementType::Huo, 5)->Id, 10033);
    EXPECT_EQ(Skills().GetSkillConfig(ElementType::Pu, 2)->Id, 2);
    EXPECT_EQ(Skills().GetElementData(ElementType::Lei)->Id, 1001) << "found though never listed";
    std::vector<int> thunder;
    for (const auto* row : Skills().GetAllSkill(ElementType::Lei))
        thunder.push_back(row->Id);
    // Rows keep the table's order and are not sorted by id, which is why 20013 comes first.
    EXPECT_EQ(thunder, (std::vector<int>{20013, 10011, 10012, 20011, 20012})) << "hidden row left out";
    Skills().CheckNoLockSkill();
    // Unlocks directly, past the rule: 20011 is still at level 1 and the rule asks for 5.
    Skills().UnlockNewSkill(20021, 0);
    EXPECT_EQ(Skills().GetUnLockNum(ElementType::Lei), 2) << "20011 and 20012; 20013 waits for its query";
    EXPECT_EQ(Skills().GetUnLockNum(ElementType::Bing), 1);
    EXPECT_NE(Skills().GetUpGradeData(99), nullptr);
    EXPECT_EQ(Skills().GetUpGradeData(100), nullptr) << "no upgrade from the top level";
}

TEST_F(SkillProgress, ASlotRaisesTheLevelTheSaveWrites) {
    EXPECT_EQ(Skills().GetSkill(20011), nullptr);
    Skills().CheckNoLockSkill();
    auto slot = Skills().GetSkill(20011);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->TempLevel, 0);
    EXPECT_FALSE(slot->IsCDing);
    Skills().UnlockNewSkill(10011, 0);  // the save's dictionary grows under the slot
    // Written through the slot taken before the dictionary grew. A slot holding its own copy of
    // the record would leave the save at the old level.
    slot->HeroSkillSaveData().Level = 7;
    Store().SaveHeroSkill();
    const auto saved = nlohmann::json::parse(DataSaveHelper::GetString(PlayerDataKey::HeroSkill, "{}"));
    EXPECT_EQ(saved["20011"]["Level"], 7);
    EXPECT_EQ(Skills().GetSkill(20011)->HeroSkillSaveData().Level, 7);
}
