#include <gtest/gtest.h>

#include <set>

#include "engine/assets/AssetService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/config/ConfigService.h"
#include "game/config/EquipTables.h"
#include "game/config/LanguageConfig.h"
#include "game/config/ProgressTables.h"
#include "game/config/RoleTables.h"
#include "game/config/SkillTables.h"
#include "game/config/SkillUpgradeMoney.h"
#include "game/frame/assets/ResourcesService.h"

using namespace game;

namespace {

/// The game's own tables, as the cook wrote them, loaded the way start-up loads them.
class GameTablesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Log::SetEcho(false);
        engine::AssetService::SetDataFolder(NORVANE_COOKED_DATA);
        engine::Runtime::Get().CreateObject("Resources").AddComponent<ResourcesService>();
        ConfigService::sharedInstance().PreLoad();
    }
    static void TearDownTestSuite() {
        ConfigService::sharedInstance().Clear();
        engine::Runtime::Get().Shutdown();
    }
    static const ConfigService& Config() { return ConfigService::sharedInstance(); }
};

TEST_F(GameTablesTest, ANewPlayerAndTheHeroHaveTheirRows) {
    const InitConfig* start = Config().Get<InitConfig>(10000);
    ASSERT_NE(start, nullptr);
    EXPECT_GE(start->PlayerLevel, 1);
    const HeroDataConfig* hero = Config().Get<HeroDataConfig>(1000);
    ASSERT_NE(hero, nullptr);
    EXPECT_NE(Config().Get<HeroModelConfig>(hero->ModelId), nullptr);
}

TEST_F(GameTablesTest, LevelTablesCoverEveryLevelToTheCap) {
    for (int level = 1; level <= 100; ++level) {
        SCOPED_TRACE(level);
        const HeroLevelData* row = Config().Get<HeroLevelData>(level);
        ASSERT_NE(row, nullptr);
        EXPECT_GT(row->NeedExp, 0);
        if (level > 1) {
            EXPECT_GE(row->NeedExp, Config().Get<HeroLevelData>(level - 1)->NeedExp)
                << "experience never shrinks";
            EXPECT_GE(row->Hp, Config().Get<HeroLevelData>(level - 1)->Hp);
        }
        EXPECT_NE(Config().Get<ElementLevelData>(level), nullptr);
        EXPECT_NE(Config().Get<SkillUpgradeMoney>(level), nullptr);
        EXPECT_NE(Config().Get<EquipDataConfig>(level), nullptr);
    }
}

TEST_F(GameTablesTest, EverySkillOfEveryElementAndTierExists) {
    for (int element = 1001; element <= 1005; ++element) {
        ASSERT_NE(Config().Get<HeroSkillConfig>(element), nullptr) << element;
        for (int tier = 1; tier <= 3; ++tier) {
            const HeroSkillConfig* skill = Config().Get<HeroSkillConfig>(element * 10 + tier);
            ASSERT_NE(skill, nullptr) << element * 10 + tier;
            EXPECT_EQ(static_cast<int>(skill->EleType), element);
            EXPECT_EQ(skill->SkillLevel, tier);
        }
    }
}

TEST_F(GameTablesTest, EveryPartHasItemsOfEveryQualityAndADefaultLook) {
    std::set<std::pair<int, int>> found;
    for (const EquipConfig* item : Config().GetAll<EquipConfig>()) {
        if (item->Id > 10000) found.emplace(item->Part, item->Quality);
    }
    for (int part = 0; part < 6; ++part) {
        EXPECT_NE(Config().Get<EquipConfig>(101 + part), nullptr) << part;
        for (int quality = 0; quality <= 4; ++quality)
            EXPECT_EQ(found.count({part, quality}), 1u) << "part " << part << " quality " << quality;
    }
    ASSERT_GE(Config().Get<EquipConfig>(101)->SupplyMoney.size(), 5u);
}

TEST_F(GameTablesTest, EveryGrantedGoodsKindHasAnItemRow) {
    for (int goods : {100, 101, 102, 103, 104, 116, 117, 118, 4001})
        EXPECT_NE(Config().Get<ItemConfig>(goods), nullptr) << goods;
}

TEST_F(GameTablesTest, EachDifficultyHasMainChapters) {
    for (int hard = 0; hard <= 1; ++hard) {
        int chapters = 0;
        for (const ChapterConfig* chapter : Config().GetAll<ChapterConfig>())
            chapters += chapter->Type == 0 && chapter->HardType == hard;
        EXPECT_GE(chapters, 3) << hard;
    }
}

TEST_F(GameTablesTest, EveryTextIsWrittenInThreeLanguages) {
    for (const LanguageConfig* text : Config().GetAll<LanguageConfig>()) {
        SCOPED_TRACE(text->Id);
        EXPECT_FALSE(text->ChineseSimplified.empty());
        EXPECT_FALSE(text->ChineseTraditional.empty());
        EXPECT_FALSE(text->English.empty());
    }
}

}  // namespace
