/*
 * Plays a new player's opening through the shared player, equip, skill and attribute services on
 * the cooked tables, so a table that no longer fits the rules shows up here. The fixture loads the
 * tables; the scenario then starts a player from the init row, gains a level, wears a weapon and
 * prices a skill upgrade. The steps build on each other: gold from the start and the level rewards
 * is what the upgrade price is held against, and the power measured first is the baseline for the
 * weapon.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/actors/AttributeServices.h"
#include "game/battle/EquipServices.h"
#include "game/battle/GameItemServices.h"
#include "game/battle/HeroSkillServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/combat/HeroSkill.h"
#include "game/config/ConfigService.h"
#include "game/config/ProgressTables.h"
#include "game/config/RoleTables.h"
#include "game/config/SkillUpgradeMoney.h"
#include "game/frame/assets/ResourcesService.h"
#include "tests/game/save/SaveTestSupport.h"

using namespace game;

namespace {

/// A new player's first steps on the game's own tables: the rules and the numbers have to fit.
class RealTablesTest : public savetest::SaveTest {
protected:
    // PreLoad comes last, so the data folder is set and the resource component exists by the time
    // the tables are read.
    void SetUp() override {
        SaveTest::SetUp();
        engine::AssetService::SetDataFolder(NORVANE_COOKED_DATA);
        engine::Runtime::Get().CreateObject("Resources").AddComponent<ResourcesService>();
        ConfigService::sharedInstance().PreLoad();
    }
    void TearDown() override {
        ConfigService::sharedInstance().Clear();
        engine::Runtime::Get().Shutdown();
        SaveTest::TearDown();
    }
};

TEST_F(RealTablesTest, ANewPlayerLevelsUpEquipsAndUpgradesASkill) {
    auto& store = PlayerDataServices::Instance();
    // Row 10000 has to exist, since the lookup is dereferenced straight away.
    const InitConfig& start = *ConfigService::sharedInstance().Get<InitConfig>(10000);
    store.PlayerLevel.SetValue(start.PlayerLevel);
    // Both levels start equal, so the later range from last to current level covers just the
    // levels gained in this test.
    store.PlayerLastLevel.SetValue(start.PlayerLevel);
    store.AddGold(start.Golds);
    store.AddDiamond(start.Diamond);
    store.AddEnergy(start.Energy, true);
    EquipServices::Instance().InitEquipsdata();
    HeroSkillServices::Instance().CheckNoLockSkill();
    store.InitData();
    AttributeServices::Instance().InitData();
    auto& stats = AttributeServices::Instance();
    const float firstPower = stats.GetFightingCapacity(*stats.GetPlayerData());
    EXPECT_GT(firstPower, 0);

    // A chapter's worth of experience raises a level or two, and the rewards of those levels arrive.
    store.AddExp(ConfigService::sharedInstance().Get<HeroLevelData>(1)->NeedExp + 10);
    EXPECT_GE(store.PlayerLevel.Value(), 2);
    for (const GameItem& item :
         RewardConfigCategory::GetRewardByLevel(store.PlayerLastLevel.Value(), store.PlayerLevel.Value()))
        GameItemServices::Instance().GetGameItem(item);
    // Moving the last level up marks these rewards as handed out.
    store.PlayerLastLevel.SetValue(store.PlayerLevel.Value());
    EXPECT_GT(store.Gold.Value(), start.Golds);

    // The best weapon granted so far is worn and the power shows it.
    auto granted = EquipServices::Instance().AddEquip(11001);
    ASSERT_TRUE(granted);
    EquipServices::Instance().Equip(0, 0, granted->Identify());
    EXPECT_GT(stats.GetFightingCapacity(*stats.GetPlayerData()), firstPower);
    EXPECT_EQ(EquipServices::Instance().GetEquippedWeapon(), 11001);

    // The element skills are owned from the start, and one upgrade is affordable.
    auto thunder = HeroSkillServices::Instance().GetSkill(1001);
    ASSERT_TRUE(thunder);
    const auto cost = SkillUpgradeMoneyCategory::GetSkillUpGradeData(*thunder);
    ASSERT_TRUE(cost.has_value());
    EXPECT_GT((*cost)[0], 0);
    EXPECT_LE((*cost)[0], store.Gold.Value());
    // Asks how far the gold in hand reaches from level 1; a second entry above 1 means at least
    // one upgrade is within reach.
    const auto reach = SkillUpgradeMoneyCategory::GetSkillUpGradeAllMoney(*thunder, store.Gold.Value(), 1);
    ASSERT_TRUE(reach.has_value());
    EXPECT_GT((*reach)[1], 1);
    // The price computed over levels 1 and 2 must agree with the single-step price read above.
    EXPECT_EQ(SkillUpgradeMoneyCategory::Consume(*thunder, 2, 1), (*cost)[0]);
    for (const auto& [level, line] : Logged)
        EXPECT_NE(level, engine::LogLevel::Error) << line;
}

}  // namespace
