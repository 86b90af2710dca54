/*
 * Drives the player's store through its calls and checks the results in up to three places: the
 * value held in memory, the events raised and what reached the save. The fixture supplies the
 * store, the recorded events and the log lines. Values are often put in place with SetValue, which
 * skips the checks and events of calls such as UseGold or AddEnergy. The experience tests must lay
 * down level rows and a level before InitData, because AddExp works from the level row that is
 * current then. Refused calls matter as much as accepted ones: they must leave both the balance
 * and the event list untouched.
 */
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "tests/game/battle/BattleTestSupport.h"

using namespace game;
using battletest::PlayerStore;
using CE = CustomEventType;

namespace {

// Adds nothing to its base; TEST_F takes the suite's name from the fixture class, so this gives
// these tests a name of their own.
class PlayerData : public PlayerStore {};

}  // namespace

TEST_F(PlayerData, AFreshSaveIsNewUntilTheStoreClearsIt) {
    EXPECT_TRUE(Store().IsNewPlayer.Value());
    EXPECT_TRUE(Store().IsNewPlayer.Value());  // reading keeps the flag
    EXPECT_EQ(Store().Diamond.Value(), 100);
    Store().AddDiamond(50);  // the starting grant lands on top of the default
    Store().ClearNewPlayer();
    EXPECT_FALSE(Store().IsNewPlayer.Value());
    EXPECT_EQ(Store().Diamond.Value(), 150);
    ASSERT_TRUE(DataSaveHelper::SaveData());
    // Reads the written file back without going through the store. Members "100" and "302" hold
    // the new-player flag and the diamonds, so these names are part of the save format and must
    // not change.
    const auto saved = nlohmann::json::parse(DecipherWithOpenSsl());
    EXPECT_EQ(saved["100"], false);
    EXPECT_EQ(saved["302"], 150);
}

TEST_F(PlayerData, SpendingTestsTheBalanceAndRaisesOnlyOnSuccess) {
    Store().Gold.SetValue(10);
    // An amount above the balance takes nothing, not even a part, whereas the exact balance of 10
    // may be spent further down.
    EXPECT_FALSE(Store().UseGold(10.5));
    EXPECT_EQ(Store().Gold.Value(), 10);
    EXPECT_EQ(Count(CE::UpGradeGold), 0);
    EXPECT_TRUE(Store().UseGold(10));
    EXPECT_EQ(Store().Gold.Value(), 0);
    EXPECT_EQ(Count(CE::UpGradeGold), 1);

    EXPECT_FALSE(Store().UseDiamond(101));
    EXPECT_TRUE(Store().UseDiamond(30));
    EXPECT_EQ(Store().Diamond.Value(), 70);
    EXPECT_EQ(Count(CE::UpgradeDiamond), 1);

    Store().AddCrystalElement(4);
    EXPECT_FALSE(Store().UseCrystalElement(5));
    EXPECT_TRUE(Store().UseCrystalElement(4));
    EXPECT_EQ(Store().CrystalElement.Value(), 0);
}

TEST_F(PlayerData, NegativeOrNonNumberAmountsAreRefused) {
    Store().Gold.SetValue(10);
    Store().AddGold(-5);
    EXPECT_FALSE(Store().UseGold(-5));
    // Comparisons with NaN are false, so a plain test for too little gold or for a negative amount
    // would let it through and turn the balance into NaN.
    EXPECT_FALSE(Store().UseGold(std::nan("")));
    // An infinite balance could never be spent down again, so the grant has to be refused before
    // it is added.
    Store().AddGold(std::numeric_limits<double>::infinity());
    EXPECT_EQ(Store().Gold.Value(), 10);
    Store().AddDiamond(-1);
    EXPECT_FALSE(Store().UseDiamond(-1));
    EXPECT_EQ(Store().Diamond.Value(), 100);
    EXPECT_FALSE(Store().AddEnergy(-1, true));
    EXPECT_FALSE(Store().UseEnergy(-1));
    Store().AddCrystalElement(-3);
    EXPECT_FALSE(Store().UseCrystalElement(-3));
    Store().AddBlueForgeCoin(-2);
    EXPECT_FALSE(Store().UseOrangeForgeCoin(-2));
    Store().AddFight(-7);
    Store().CutFight(-7);
    EXPECT_EQ(Store().Energy.Value(), 0);
    EXPECT_EQ(Store().CrystalElement.Value(), 0);
    EXPECT_EQ(Store().ForgeCoinBlue(), 0);
    EXPECT_EQ(Store().PlayerFight.Value(), 0);
    // One check covers the refusals above, including the adds that return nothing and so cannot
    // report them.
    EXPECT_TRUE(Raised.empty());
}

TEST_F(PlayerData, ForgeCoinsAreStoredBySettersAddsAndUses) {
    Store().SetForgeCoinBlue(3);
    Store().AddPurpleForgeCoin(4);
    Store().SetForgeCoinOrange(2);
    EXPECT_FALSE(Store().UseForgeCoin(GoodsId::ForgeCoinPurple, 5));
    EXPECT_TRUE(Store().UseForgeCoin(GoodsId::ForgeCoinPurple, 4));
    // An id that is not a forge coin is refused; the counts read below show that no coin was taken
    // for it.
    EXPECT_FALSE(Store().UseForgeCoin(GoodsId::Gold, 1));
    // The default of -1 tells a missing entry from a stored 0, which matters for purple: 4 added
    // and 4 used must be saved as 0.
    EXPECT_EQ(DataSaveHelper::GetInt(PlayerDataKey::ForgeCoin, -1), 3);
    EXPECT_EQ(DataSaveHelper::GetInt(PlayerDataKey::ForgeCoin1, -1), 0);
    EXPECT_EQ(DataSaveHelper::GetInt(PlayerDataKey::ForgeCoin2, -1), 2);
}

TEST_F(PlayerData, FightIsCutOnlyWhenThereIsEnough) {
    Store().AddFight(1000);
    // Cutting more than there is leaves the value alone instead of stopping at 0, and raises
    // nothing: the two events counted below come from the add and the cut of 400.
    Store().CutFight(1500);
    EXPECT_EQ(Store().PlayerFight.Value(), 1000);
    Store().CutFight(400);
    EXPECT_EQ(Store().PlayerFight.Value(), 600);
    EXPECT_EQ(Count(CE::UpGradeFight), 2);
}

TEST_F(PlayerData, EnergyGrantsStopAtTheCapUnlessAllowedToExceedIt) {
    struct Case {
        int before, grant;
        bool exceed, accepted;
        int after;
    };
    // The cap is tested against the balance before the grant, not after it: 18 takes 5 and ends at
    // 23, above the cap, while 20 takes nothing unless exceeding is allowed.
    for (const Case& c :
         {Case{18, 5, false, true, 23}, Case{20, 5, false, false, 20}, Case{20, 5, true, true, 25}}) {
        Store().Energy.SetValue(c.before);
        EXPECT_EQ(Store().AddEnergy(c.grant, c.exceed), c.accepted) << c.before;
        EXPECT_EQ(Store().Energy.Value(), c.after) << c.before;
    }
    EXPECT_EQ(Count(CE::UpGradeEnergy), 2);
    Store().Energy.SetValue(4);
    EXPECT_FALSE(Store().UseEnergy(5));
    EXPECT_EQ(Store().Energy.Value(), 4);
}

TEST_F(PlayerData, ExperienceCarriesOverSeveralLevels) {
    LevelRows({100, 200, 300, 400});
    Store().PlayerLevel.SetValue(1);
    Store().PlayerExp.SetValue(50);
    Store().InitData();
    // 50 + 280 = 330. Level 1 takes 100 and leaves 230, level 2 takes 200 and leaves 30, which is
    // below the 300 of level 3. Two levels are gained, yet each event is raised once, in the order
    // checked below.
    Store().AddExp(280);
    EXPECT_EQ(Store().PlayerLevel.Value(), 3);
    EXPECT_EQ(Store().PlayerExp.Value(), 30);
    EXPECT_EQ(Store().LevelDataConfig()->NeedExp, 300);
    EXPECT_EQ(Raised, (std::vector<CE>{CE::UpGradePlayerLevel, CE::RefreshRoleLevelData, CE::UpGradeFight}));
    Store().AddExp(100);  // below the threshold: simply adds
    EXPECT_EQ(Store().PlayerExp.Value(), 130);
    Store().AddExp(-100);
    EXPECT_EQ(Store().PlayerExp.Value(), 130);
}

TEST_F(PlayerData, ExperienceWaitsOnePointShortAtTheTopConfiguredLevel) {
    LevelRows({100, 200});
    Store().PlayerLevel.SetValue(2);
    Store().InitData();
    // There is no row for level 3, so the level cannot rise; the experience is held at 200 - 1 =
    // 199 and the rest is dropped without an event.
    Store().AddExp(5000);
    EXPECT_EQ(Store().PlayerLevel.Value(), 2);
    EXPECT_EQ(Store().PlayerExp.Value(), 199);
    EXPECT_TRUE(Raised.empty());
}

TEST_F(PlayerData, ExperienceNeverLevelsPastTheCapEvenWithRowsBeyondIt) {
    LevelRows(std::vector<int>(105, 10));
    Store().PlayerLevel.SetValue(98);
    Store().InitData();
    // Levels 98 and 99 take 10 each. At 100 the rise stops although rows go on to 105, and what is
    // left is cut to 10 - 1 = 9.
    Store().AddExp(1000);
    EXPECT_EQ(Store().PlayerLevel.Value(), 100);
    EXPECT_EQ(Store().PlayerExp.Value(), 9);
    EXPECT_EQ(Store().LevelDataConfig()->Id, 100);
    EXPECT_EQ(Count(CE::UpGradePlayerLevel), 1);
}

TEST_F(PlayerData, LevelUpStopsAtOneHundredAndRaisesOnEveryChange) {
    struct Case {
        int before, gain, after, events;
    };
    // Events follow the change made, not the gain asked for: 99 + 3 stops at 100 and raises once,
    // while 100 + 1 and 5 + 0 change nothing and raise nothing.
    for (const Case& c : {Case{99, 3, 100, 1}, Case{99, 1, 100, 1}, Case{100, 1, 100, 0}, Case{5, 0, 5, 0}}) {
        Raised.clear();
        Store().PlayerLevel.SetValue(c.before);
        Store().UpGrade(c.gain);
        EXPECT_EQ(Store().PlayerLevel.Value(), c.after) << c.before << "+" << c.gain;
        EXPECT_EQ(Count(CE::UpGradePlayerLevel), c.events) << c.before << "+" << c.gain;
        EXPECT_EQ(Count(CE::RefreshRoleLevelData), c.events);
    }
    Store().PlayerLevel.SetValue(100);
    Store().PlayerLastLevel.SetValue(99);
    EXPECT_TRUE(Store().IsHaveLevelReward());
    Store().PlayerLastLevel.SetValue(100);
    EXPECT_FALSE(Store().IsHaveLevelReward());
}

TEST_F(PlayerData, VersionsCompareByNumberWhenTheyHaveOneShape) {
    struct Case {
        const char *before, *after;
        bool newer;
    };
    // As text "10" sorts before "2", so 1.10.0 would look older than 1.2.9; by number it is newer.
    // Versions with a different count of parts, or with a part that is no number, are not reported
    // as newer.
    for (const Case& c :
         {Case{"1.2.9", "1.10.0", true}, Case{"1.2", "1.2.1", false}, Case{"1.3.0", "1.2.5", false},
          Case{"1.2.3", "1.2.3", false}, Case{"1.x.0", "1.2.0", false}}) {  // a damaged text in the save
        EXPECT_EQ(PlayerDataServices::CheckVersion(c.before, c.after), c.newer) << c.before << " " << c.after;
    }
}

TEST_F(PlayerData, TheSelectedChapterComesFromTheSaveOrTheFirstOpenMainChapter) {
    int asked = 0;
    PlayerDataServices::FirstOpenMainChapter = [&asked](int hard) {
        ++asked;
        return hard == 1 ? 20000 : -1;
    };
    EXPECT_EQ(Store().GetCurChapterIdByHard(0), 10000);
    EXPECT_EQ(asked, 0);
    // An answer of -1 is handed back but not stored, so a chapter that opens later can still be
    // found.
    EXPECT_EQ(Store().GetCurChapterIdByHard(2), -1);
    EXPECT_FALSE(Store().CurChapterId.Get().Contains(2));
    EXPECT_EQ(Store().GetCurChapterIdByHard(1), 20000);
    EXPECT_EQ(Store().GetCurChapterIdByHard(1), 20000);
    // One question was for difficulty 2 and one for difficulty 1; the second call for 1 was
    // answered from the table.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(DataSaveHelper::GetString(PlayerDataKey::CurChapterId, ""), R"({"0":10000,"1":20000})");
}

TEST_F(PlayerData, TheLevelSnapshotCopiesTheRunningTablesAndResets) {
    RunningLevel running;
    running.DropItems.Set(100, GameItem{100, GoodsId::Gold, 40, 0});
    running.Elements.Set(ElementType::Huo, 2);
    running.CurLevelId = 1003;
    LevelSaveData::SetRunningLevelSource([&running] { return running; });
    Store().SaveLevelSaveData();
    // The source returns the level by value, but its tables could still be shared, so both are
    // changed here to show that the snapshot holds 40 and a single element.
    running.DropItems.At(100).Number = 999;  // the battle goes on after the snapshot
    running.Elements.Set(ElementType::Lei, 1);
    const auto& snapshot = Store().LevelSaveData.Get();
    ASSERT_TRUE(snapshot && snapshot->DropItems);
    EXPECT_EQ(snapshot->DropItems->At(100).Number, 40);
    EXPECT_EQ(snapshot->Elements.Size(), 1u);
    EXPECT_EQ(snapshot->isSaveData, 1);
    EXPECT_NE(DataSaveHelper::GetString(PlayerDataKey::LevelSaveData, "").find("1003"), std::string::npos);
    Store().ReSetLevelSaveData();
    EXPECT_EQ(Store().LevelSaveData.Get()->isSaveData, 0);
    for (const auto& [level, line] : Logged)
        EXPECT_EQ(line.find('{'), std::string::npos) << "save contents stay out of the log: " << line;
    // The reset has to reach the stored text as well, or the old level would come back with the
    // next load.
    EXPECT_EQ(DataSaveHelper::GetString(PlayerDataKey::LevelSaveData, "").find("1003"), std::string::npos);
}

TEST_F(PlayerData, SettingsOfANewPlayer) {
    Store().InitDefaultConfig();
    EXPECT_EQ(Store().CurrentVolume.Value(), 100);
    // The defaults passed here and below differ from the expected values, so the checks pass only
    // if the entries were really written.
    EXPECT_EQ(DataSaveHelper::GetInt(PlayerDataKey::CurrentVolume, 0), 100);
    EXPECT_EQ(DataSaveHelper::GetInt(PlayerDataKey::IsBGMMute, -1), 0);
}

TEST_F(PlayerData, EquipmentRecordsKeepUniqueIdentities) {
    EquipSaveData first;
    first.Init(10101);
    // The copy carries the same Identify, which is the key of the table. Stored under it, the twin
    // would overwrite the first record and its level would read 3.
    EquipSaveData twin = first;
    twin.Level = 3;
    Store().AddEquip(first);
    Store().AddEquip(twin);  // same identity: drawn afresh, the first record stays
    const auto& owned = Store().EquipSaveDatas.Get();
    ASSERT_EQ(owned.Size(), 2u);
    EXPECT_EQ(owned.At(first.Identify).Level, 1);
    Store().RemoveEquip(first.Identify);
    Store().RemoveEquip(12345);
    EXPECT_EQ(Store().EquipSaveDatas.Get().Size(), 1u);
    // The closing quote ends the match at the end of the key, so a longer number that starts with
    // the same digits does not count.
    EXPECT_EQ(DataSaveHelper::GetString(PlayerDataKey::Equip, "").find(std::to_string(first.Identify) + "\""),
              std::string::npos);
}

TEST_F(PlayerData, EquipmentGroupsArePaddedAndWornPartsRaiseOnChange) {
    EXPECT_EQ(Store().EquipedIdentify().Size(), 3u);
    EXPECT_EQ(DataSaveHelper::GetString(PlayerDataKey::EquipedIdentify, ""), R"({"0":{},"1":{},"2":{}})");
    Store().Equip(1, 2, 777);
    EXPECT_EQ(Store().EquipedIdentify().At(1).At(2), 777);
    EXPECT_TRUE(Store().EquipedIdentify().At(0).Empty());
    Store().UnEquip(0, 2);  // not worn there
    EXPECT_EQ(Count(CE::RefreshRoleEquippedData), 1);
    Store().Equip(0, 4, 777);
    // Takes the piece out of each group that wears it, here groups 0 and 1, but raises a single
    // event.
    Store().RefreshEquipGroupData(777);
    EXPECT_TRUE(Store().EquipedIdentify().At(0).Empty());
    EXPECT_TRUE(Store().EquipedIdentify().At(1).Empty());
    Store().Equip(0, 5, 900);
    Store().UnEquip(0, 5);
    EXPECT_EQ(DataSaveHelper::GetString(PlayerDataKey::EquipedIdentify, ""), R"({"0":{},"1":{},"2":{}})");
    // Three Equip calls, one refresh and one UnEquip make five; the UnEquip of a part that was not
    // worn adds none.
    EXPECT_EQ(Count(CE::RefreshRoleEquippedData), 5);
}

TEST_F(PlayerData, AGroupTableAlreadySavedIsKeptWhenPadding) {
    // Writes the table directly, without Equip. The padding below may add missing groups but must
    // not put an empty one over group 2.
    Store()._quipedIdentify.Get().Set(2, Dictionary<int, int>{{0, 55}});
    Store().InitEquipGroupData();
    EXPECT_EQ(Store().EquipedIdentify().At(2).At(0), 55);
    EXPECT_EQ(Store().EquipedIdentify().Size(), 3u);
}

TEST_F(PlayerData, ANewSkillRecordNeverReplacesAnOwnedOne) {
    HeroSkillSaveData owned;
    owned.Init(10011, 0);
    owned.Level = 7;
    Store().AddNewSkill(10011, owned);
    HeroSkillSaveData again;
    again.Init(10011, 1);
    Store().AddNewSkill(10011, again);
    EXPECT_EQ(Store().HeroSkillSaveDatas.Get().At(10011).Level, 7);
    // The event is raised for the refused record too, so a listener cannot take it as proof that
    // something changed.
    EXPECT_EQ(Count(CE::RefreshRoleElementData), 2);
    EXPECT_NE(DataSaveHelper::GetString(PlayerDataKey::HeroSkill, "").find("10011"), std::string::npos);
}
