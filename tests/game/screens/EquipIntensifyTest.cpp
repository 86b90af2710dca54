#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Widgets.h"
#include "game/actors/AttributeServices.h"
#include "game/battle/Equip.h"
#include "game/battle/EquipServices.h"
#include "game/config/ConfigService.h"
#include "game/config/ProgressTables.h"
#include "game/frame/assets/ResourcesService.h"
#include "game/screens/UIEquipIntensifyController.h"
#include "tests/game/battle/BattleTestSupport.h"
#include "tests/game/battle/EquipTestSupport.h"

using namespace game;
using equiptest::EquipRow;

namespace {

constexpr int Sword = 20001;     // weapon, quality 0: factor 1
constexpr int Helm = 20002;      // helmet, quality 2: factor 1.5, gives 20 experience on top at level 1
constexpr int OddSword = 20003;  // weapon of a quality grade past the factor table
constexpr int BlueCoin = 116;    // forge coin worth 100 experience a unit
constexpr int PlayerCap = 10;

/// The enhancement preview on a small table: factors 1, 1.2, 1.5, 2, 3 by quality; levels 1 to 3 need
/// 100, 150, 200 experience and cost 50, 60, 80 gold, every later level 250 and 100; player level 10.
class EquipIntensify : public battletest::PlayerStore {
protected:
    void SetUp() override {
        PlayerStore::SetUp();
        ConfigService::sharedInstance().Clear();
        equiptest::EquipTable({EquipRow(Sword, 0, 0), EquipRow(Helm, 1, 2, {"0"}, ElementType::Pu, 20),
                               EquipRow(OddSword, 0, 9)});
        std::vector<EquipDataConfig> levels;
        const int exps[] = {100, 150, 200}, coins[] = {50, 60, 80};
        for (int level = 1; level <= 20; ++level) {
            EquipDataConfig row;
            row.Id = level;
            row.Attack = 10.0f * level;
            row.UpgradeExp = level <= 3 ? exps[level - 1] : 250;
            row.UpgradeCoin = level <= 3 ? coins[level - 1] : 100;
            levels.push_back(row);
        }
        equiptest::Register<EquipDataConfigCategory>(std::move(levels));
        ItemConfig coin;
        coin.Id = BlueCoin;
        coin.TypeNumber = {0, 0, 100};
        equiptest::Register<ItemConfigCategory>(std::vector<ItemConfig>{coin});
        AttributeServices::Instance().InitData();
        EquipServices::Instance().InitEquipsdata();
        Store().PlayerLevel.SetValue(PlayerCap);

        auto pane = std::make_unique<engine::Container>();
        auto bar = std::make_unique<engine::ProgressBar>();
        bar->SetName("Pro_IntensifyExp");
        for (const char* name : {"Text_CurLevel", "Text_Next_Level"}) {
            auto label = std::make_unique<engine::Label>();
            label->SetName(name);
            bar->AddChild(std::move(label));
        }
        pane->AddChild(std::move(bar));
        Ui.SetContentPane(std::move(pane));
        Ui.GetAllComponent();
    }
    void TearDown() override {
        ConfigService::sharedInstance().Clear();
        PlayerStore::TearDown();
    }

    /// A new owned item of that row at that level and experience, worn on its part when asked.
    std::shared_ptr<Equip> Own(int id, int level, float exp, bool wear = false) {
        auto item = EquipServices::Instance().AddEquip(id);
        item->EquipSaveData().Level = level;
        item->EquipSaveData().CurrentExp = exp;
        Store().SaveEquip();
        if (wear) EquipServices::Instance().Equip(0, item->EquipConfig()->Part, item->Identify());
        return item;
    }
    static GameItem Material(const Equip& item) {
        return GameItem::CreateGameItem(static_cast<int>(GoodsId::Equip), 1, 0, item.Identify());
    }
    void Preview(int level, double exp, double gold = 0) {
        Ui._curLevel = level;
        Ui.CurrentExp = exp;
        Ui.ComsumeGold = gold;
    }
    std::string BarText(const char* name) { return Ui.Pro_IntensifyExp->FindDeep(name)->PlainText(); }

    UIEquipIntensifyController Ui;
};

TEST_F(EquipIntensify, ExperienceFillsLevelsAndPricesWhatItFills) {
    struct Case {
        int level;
        double exp, add;
        int cap;
        int wantLevel;
        double wantExp, wantGold;
        int wantCode;
    };
    const Case cases[] = {
        {1, 0, 250, PlayerCap, 3, 0, 110,
         UIEquipIntensifyController::UpLoadBelowCap},  // two empty bars bought whole
        {1, 30, 130, PlayerCap, 2, 60, 59,
         UIEquipIntensifyController::UpLoadBelowCap},  // 35 for the rest of 1, 24 inside 2
        {1, 90, 5, 1, 1, 95, 2.5, UIEquipIntensifyController::UpLoadAtCap},
        {1, 90, 20, 1, 1, 110, 5,
         UIEquipIntensifyController::UpLoadOverCap},  // only the 10 that fill the bar are paid
        // 200 buys level 4 and 250 level 5; the rest overflows the bar of level 5, of which 250 are paid.
        {3, 0, 5000, 5, 5, 4550, 80 + 100 + 100, UIEquipIntensifyController::UpLoadOverCap},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " +" << c.add);
        Store().PlayerLevel.SetValue(c.cap);
        Preview(c.level, c.exp);
        const auto [exp, code] = Ui.UpLoad(c.add);
        EXPECT_EQ(Ui._curLevel, c.wantLevel);
        EXPECT_DOUBLE_EQ(exp, c.wantExp);
        EXPECT_NEAR(Ui.ComsumeGold, c.wantGold, 1e-4);  // the level gold is a single-precision rate
        EXPECT_EQ(code, c.wantCode);
        EXPECT_DOUBLE_EQ(Ui.CurrentExp, exp);
    }
}

TEST_F(EquipIntensify, TakingExperienceOutGivesItsGoldBack) {
    Preview(1, 30);
    Ui.UpLoad(130);
    ASSERT_DOUBLE_EQ(Ui.ComsumeGold, 59);
    // Down through level 2 (24 back) into a full bar of level 1, of which 70 leave (35 back).
    const auto [exp, level] = Ui.DownLoad(130, 0, Ui._curLevel);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(Ui._curLevel, 1);
    EXPECT_DOUBLE_EQ(exp, 30);
    EXPECT_NEAR(Ui.ComsumeGold, 0, 1e-4);

    // Above a full bar at the cap only the part inside the bar is refunded.
    Store().PlayerLevel.SetValue(2);
    Preview(2, 160, 100);
    Ui.DownLoad(30, 0, 2);
    EXPECT_DOUBLE_EQ(Ui.CurrentExp, 130);
    EXPECT_DOUBLE_EQ(Ui.ComsumeGold, 100 - 60.0 * 20 / 150);
}

TEST_F(EquipIntensify, AMaterialIsWorthItsExperienceAndTheGoldInvestedInIt) {
    const auto old = Own(Sword, 3, 40);   // factor 1: the bars of levels 1 and 2 and its own 40
    const auto fresh = Own(Helm, 1, 10);  // factor 1.5, level 1: its 10 and the row's 20 on top
    struct Case {
        GameItem item;
        double exp, gold;
    };
    const Case cases[] = {
        {Material(*old), 290, (50 + 60 + 40.0f / 200 * 80) * 0.8f},
        {Material(*fresh), 45, 7.5},
        {GameItem::CreateGameItem(BlueCoin, 5, 0, 0), 100, 0},
        {GameItem::CreateGameItem(static_cast<int>(GoodsId::Equip), 1, 0, 987654), 0, 0},  // not owned
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item.Id);
        const auto [exp, gold] = Ui.GetMaterialAddition(c.item);
        EXPECT_FLOAT_EQ(static_cast<float>(exp), static_cast<float>(c.exp));
        EXPECT_FLOAT_EQ(static_cast<float>(gold), static_cast<float>(c.gold));
    }
    // An owned item whose record has left the save is worth nothing.
    Store().EquipSaveDatas.Get().Erase(fresh->Identify());
    EXPECT_EQ(Ui.GetMaterialAddition(Material(*fresh)), (std::pair<double, double>{0, 0}));
}

TEST_F(EquipIntensify, AQualityPastTheFactorTableTakesTheNearestGrade) {
    const auto odd = Own(OddSword, 1, 10);
    EXPECT_FLOAT_EQ(static_cast<float>(Ui.GetMaterialAddition(Material(*odd)).first), 10 * 3.0f);
    EXPECT_FLOAT_EQ(Ui.ComsumeExp, 3.0f);
    EXPECT_FLOAT_EQ(UIEquipIntensifyController::UpGradeConsumeOf(-1), 1.0f);
    EXPECT_FLOAT_EQ(UIEquipIntensifyController::UpGradeConsumeOf(4), 3.0f);
}

TEST_F(EquipIntensify, TheBarShowsTheWornItemsSavedLevel) {
    Own(Sword, 2, 60, true);
    Ui.selectIndex = 0;
    Ui.InitProgress();
    EXPECT_EQ(Ui._curLevel, 2);
    EXPECT_DOUBLE_EQ(Ui.CurrentExp, 60);
    EXPECT_FLOAT_EQ(Ui.Pro_IntensifyExp->Max(), 150);
    EXPECT_FLOAT_EQ(Ui.Pro_IntensifyExp->Value(), 60);
    EXPECT_EQ(BarText("Text_CurLevel"), "2");
    EXPECT_EQ(BarText("Text_Next_Level"), "3");

    Ui.selectIndex = 3;  // nothing worn there: an empty first level
    Ui.InitProgress();
    EXPECT_EQ(Ui._curLevel, 1);
    EXPECT_DOUBLE_EQ(Ui.CurrentExp, 0);
    EXPECT_FLOAT_EQ(Ui.Pro_IntensifyExp->Max(), 100);
}

TEST_F(EquipIntensify, ASavedFullBarRisesALevelAndStartsItEmpty) {
    const auto sword = Own(Sword, 2, 150, true);
    const int raised = Count(CustomEventType::RefreshRoleEquippedData);
    Ui.InitProgress();
    Ui.CheckIsCanUp();
    EXPECT_EQ(sword->EquipSaveData().Level, 3);
    EXPECT_EQ(Ui._curLevel, 3);
    EXPECT_FLOAT_EQ(Ui.Pro_IntensifyExp->Value(), 0);
    EXPECT_EQ(Count(CustomEventType::RefreshRoleEquippedData), raised + 1);
    const auto saved = nlohmann::json::parse(DataSaveHelper::GetString(PlayerDataKey::Equip, "{}"));
    EXPECT_EQ(saved[std::to_string(sword->Identify())]["Level"], 3);
    // The bar that bought the level is spent: opening again shows the new level empty, not refilled.
    Ui.InitProgress();
    EXPECT_FLOAT_EQ(Ui.Pro_IntensifyExp->Value(), 0);
    EXPECT_FLOAT_EQ(sword->EquipSaveData().CurrentExp, 0);

    // At the player's level a full bar stays full.
    Store().PlayerLevel.SetValue(3);
    sword->EquipSaveData().CurrentExp = 200;
    Ui.InitProgress();
    Ui.CheckIsCanUp();
    EXPECT_EQ(sword->EquipSaveData().Level, 3);
}

TEST_F(EquipIntensify, StoredExperienceKeepsOnlyTheOverflowAboveAFullBar) {
    EXPECT_FLOAT_EQ(UIEquipIntensifyController::StoredExp(100, 100), 0);
    EXPECT_FLOAT_EQ(UIEquipIntensifyController::StoredExp(110, 100), 10);
    EXPECT_FLOAT_EQ(UIEquipIntensifyController::StoredExp(60, 100), 60);
}

TEST_F(EquipIntensify, RangeCoinSumsTheLevelsFromTheSavedOne) {
    Ui.selectIndex = 4;  // nothing worn there
    EXPECT_DOUBLE_EQ(Ui.RangeCoin(5, UIEquipIntensifyController::RangeGold), 0);
    Ui.selectIndex = 0;
    Own(Sword, 2, 0, true);
    Ui.CurrentUpGradeConsume = 1.5f;
    EXPECT_DOUBLE_EQ(Ui.RangeCoin(4, UIEquipIntensifyController::RangeGold), 1.5 * (60 + 80));
    EXPECT_DOUBLE_EQ(Ui.RangeCoin(4, UIEquipIntensifyController::RangeExp), 1.5 * (150 + 200));
    EXPECT_DOUBLE_EQ(Ui.RangeCoin(4, 7), 0);
    Ui.ComsumeGold = 100;
    Ui.SubGold(50, 200, 80);
    EXPECT_DOUBLE_EQ(Ui.ComsumeGold, 80);
}

/// The game's own tables: a blue forge coin fed to a fresh common weapon of a level-10 player.
class EquipIntensifyRealTables : public battletest::PlayerStore {
protected:
    void SetUp() override {
        PlayerStore::SetUp();
        engine::AssetService::SetDataFolder(NORVANE_COOKED_DATA);
        engine::Runtime::Get().CreateObject("Resources").AddComponent<ResourcesService>();
        ConfigService::sharedInstance().PreLoad();
        EquipServices::Instance().InitEquipsdata();
        Store().PlayerLevel.SetValue(PlayerCap);
    }
    void TearDown() override {
        ConfigService::sharedInstance().Clear();
        engine::Runtime::Get().Shutdown();
        PlayerStore::TearDown();
    }
};

TEST_F(EquipIntensifyRealTables, ABlueForgeCoinLiftsAFreshItemTwoLevels) {
    UIEquipIntensifyController ui;
    const auto coin = GameItem::CreateGameItem(BlueCoin, 3, 0, 0);
    const auto [exp, gold] = ui.GetMaterialAddition(coin);
    ASSERT_DOUBLE_EQ(exp, 100);
    EXPECT_DOUBLE_EQ(gold, 0);
    ui.CurrentUpGradeConsume = UIEquipIntensifyController::UpGradeConsumeOf(0);
    ASSERT_FLOAT_EQ(ui.CurrentUpGradeConsume, 1);
    const auto* one = ConfigService::sharedInstance().Get<EquipDataConfig>(1);
    const auto* two = ConfigService::sharedInstance().Get<EquipDataConfig>(2);
    const auto* three = ConfigService::sharedInstance().Get<EquipDataConfig>(3);
    ASSERT_TRUE(one && two && three);
    ASSERT_LT(one->UpgradeExp + two->UpgradeExp, 100);  // the table's first levels are cheap
    ui.UpLoad(exp);
    EXPECT_EQ(ui._curLevel, 3);
    const double rest = 100 - one->UpgradeExp - two->UpgradeExp;
    EXPECT_DOUBLE_EQ(ui.CurrentExp, rest);
    EXPECT_NEAR(ui.ComsumeGold,
                one->UpgradeCoin + two->UpgradeCoin + rest * three->UpgradeCoin / three->UpgradeExp, 1e-3);
    // Taking the coin out again returns every coin of gold.
    ui.DownLoad(exp, gold, ui._curLevel);
    EXPECT_EQ(ui._curLevel, 1);
    EXPECT_NEAR(ui.CurrentExp, 0, 1e-9);
    EXPECT_NEAR(ui.ComsumeGold, 0, 1e-3);
}

}  // namespace
