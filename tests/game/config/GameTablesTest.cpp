/*
 * Checks the cooked game tables themselves, so a failure can point at the data as well as at the
 * code. Both fixtures share one static set-up and tear-down: the ConfigService singleton is filled
 * once per suite and after that only read. The first group of tests looks rows up by id and
 * follows references from one table into another. The second group walks from chapter to level to
 * wave to monster, using helpers that collect a chain before the tests assert on it.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <vector>

#include "engine/assets/AssetService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/actors/RoleEnums.h"
#include "game/actors/monster/MonsterCreateData.h"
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
    // Runs once for each fixture class that has tests, so ChapterTablesTest, which inherits it,
    // loads the tables again. The data folder and the resources component are in place before
    // PreLoad, which fills the tables the tests read.
    static void SetUpTestSuite() {
        engine::Log::SetEcho(false);
        engine::AssetService::SetDataFolder(NORVANE_COOKED_DATA);
        engine::Runtime::Get().CreateObject("Resources").AddComponent<ResourcesService>();
        ConfigService::sharedInstance().PreLoad();
    }
    // Empties the singleton and shuts the runtime down, so that a following suite in the same
    // process starts its own set-up from nothing.
    static void TearDownTestSuite() {
        ConfigService::sharedInstance().Clear();
        engine::Runtime::Get().Shutdown();
    }
    // Hands out a const reference, so a test cannot change tables that the rest of the suite reads
    // through it.
    static const ConfigService& Config() { return ConfigService::sharedInstance(); }
};

TEST_F(GameTablesTest, ANewPlayerAndTheHeroHaveTheirRows) {
    const InitConfig* start = Config().Get<InitConfig>(10000);
    ASSERT_NE(start, nullptr);
    EXPECT_GE(start->PlayerLevel, 1);
    const HeroDataConfig* hero = Config().Get<HeroDataConfig>(1000);
    // Fatal, because the next line reads ModelId through this pointer.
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
            // The row below was proven present by the fatal check of the previous pass, so it is
            // read without another one. Equal neighbours pass: 50, 50, 60 is accepted, 50, 40 is
            // not.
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
            // A tier's id is the element's id with one digit appended: element 1003 at tier 2
            // gives 1003 * 10 + 2 = 10032.
            const HeroSkillConfig* skill = Config().Get<HeroSkillConfig>(element * 10 + tier);
            ASSERT_NE(skill, nullptr) << element * 10 + tier;
            // The enum's values are the element ids themselves, so the cast compares directly with
            // the loop's number.
            EXPECT_EQ(static_cast<int>(skill->EleType), element);
            EXPECT_EQ(skill->SkillLevel, tier);
        }
    }
}

TEST_F(GameTablesTest, EveryPartHasItemsOfEveryQualityAndADefaultLook) {
    // Pairs of part and quality that occur at all. Being a set, it counts a pair as 1 however many
    // items share it.
    std::set<std::pair<int, int>> found;
    for (const EquipConfig* item : Config().GetAll<EquipConfig>()) {
        // Leaves out the low ids, so that the default looks at 101 to 106 cannot stand in for a
        // missing item.
        if (item->Id > 10000) found.emplace(item->Part, item->Quality);
    }
    // Six parts in five qualities make 30 pairs, and each has to occur.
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
        // The condition adds 1 when it holds and 0 otherwise, so the sum is the number of matching
        // rows.
        for (const ChapterConfig* chapter : Config().GetAll<ChapterConfig>())
            chapters += chapter->Type == 0 && chapter->HardType == hard;
        EXPECT_GE(chapters, 3) << hard;
    }
}

TEST_F(GameTablesTest, EveryTextIsWrittenInThreeLanguages) {
    for (const LanguageConfig* text : Config().GetAll<LanguageConfig>()) {
        // Puts the row's id into any failure message, as the checks below do not say which text is
        // empty.
        SCOPED_TRACE(text->Id);
        EXPECT_FALSE(text->ChineseSimplified.empty());
        EXPECT_FALSE(text->ChineseTraditional.empty());
        EXPECT_FALSE(text->English.empty());
    }
}

/// Every chapter of both difficulties, as the chapter map shows them: whole chains of levels with waves that
/// read, fought on tiles of the chapter's scene, ending with a boss and growing harder from the first on.
class ChapterTablesTest : public GameTablesTest {
protected:
    /// The main chapters of a difficulty in the order the map shows them.
    static std::vector<const ChapterConfig*> Chapters(int hard) {
        std::vector<const ChapterConfig*> chapters;
        for (const ChapterConfig* chapter : Config().GetAll<ChapterConfig>())
            if (chapter->Type == 0 && chapter->HardType == hard) chapters.push_back(chapter);
        // Later tests compare each chapter with the one before it and pair the difficulties by
        // position, so the order must come from ChapterIndex and not from the order GetAll happens
        // to give.
        std::sort(chapters.begin(), chapters.end(),
                  [](auto* a, auto* b) { return a->ChapterIndex < b->ChapterIndex; });
        return chapters;
    }
    /// A chapter's levels from its first to its last, or fewer where the chain breaks.
    static std::vector<const LevelConfig*> Levels(const ChapterConfig& chapter) {
        std::vector<const LevelConfig*> levels;
        // The bound lets one level more than Length through: with a Length of 5 a longer chain
        // stops at 6 entries. A caller comparing sizes therefore notices a chain that is too long,
        // and one that loops back on itself still ends.
        for (const LevelConfig* level = Config().TryGet<LevelConfig>(chapter.StartLevelId);
             level != nullptr && levels.size() <= static_cast<size_t>(chapter.Length);
             level = level->NextLevelId == 0 ? nullptr : Config().TryGet<LevelConfig>(level->NextLevelId))
            levels.push_back(level);
        return levels;
    }
    // Reads a level's wave text. A text that does not parse fails the running test with the
    // parser's message, but a default value is returned so the caller can go on to the remaining
    // levels.
    static MonsterCreateData Waves(const LevelConfig& level) {
        std::string error;
        auto waves = MonsterCreateData::Parse(level.CreateMonsterData, error);
        EXPECT_TRUE(waves) << level.Id << ": " << error;
        return waves.value_or(MonsterCreateData{});
    }
    /// The lowest and the highest monster level of a level's waves.
    static std::pair<int, int> MonsterLevels(const LevelConfig& level) {
        // Both start at the far end of the range, so the first value read replaces them. Levels 4,
        // 6 and 5 spread over two waves give {4, 6}.
        int low = INT_MAX, high = INT_MIN;
        const MonsterCreateData waves = Waves(level);
        for (int w = 0; w < waves.WaveNum; ++w)
            for (int value : waves.MonsterWaveDatas[w].MonsterLevel) {
                low = std::min(low, value);
                high = std::max(high, value);
            }
        return {low, high};
    }
};

TEST_F(ChapterTablesTest, EveryChapterOfBothDifficultiesIsAWholeChainOnTilesOfItsScene) {
    for (int hard : {0, 1}) {
        for (const ChapterConfig* chapter : Chapters(hard)) {
            const auto levels = Levels(*chapter);
            // Fatal, so that back() below is the chapter's real last level and not the point where
            // a chain broke off.
            ASSERT_EQ(levels.size(), static_cast<size_t>(chapter->Length)) << chapter->Id;
            EXPECT_EQ(levels.back()->Id, chapter->EndLevelId) << chapter->Id;
            for (size_t n = 0; n < levels.size(); ++n) {
                const LevelConfig& level = *levels[n];
                // Levels count from 1 within their chapter, while n counts from 0.
                EXPECT_EQ(level.LevelIndex, static_cast<int>(n) + 1) << level.Id;
                ASSERT_FALSE(level.MapId.empty()) << level.Id;
                for (int map : level.MapId) {
                    const MapConfig* tile = Config().TryGet<MapConfig>(map);
                    ASSERT_NE(tile, nullptr) << level.Id << " names tile " << map;
                    EXPECT_EQ(tile->SceneType, chapter->SceneType) << level.Id << " tile " << map;
                    // The bundle's name follows from the scene's number: a SceneType of 3 requires
                    // "scene3".
                    EXPECT_EQ(tile->ABName, fmt::format("scene{}", chapter->SceneType)) << map;
                }
                const MonsterCreateData waves = Waves(level);
                for (int w = 0; w < waves.WaveNum; ++w)
                    for (int monster : waves.MonsterWaveDatas[w].MonsterId)
                        EXPECT_NE(Config().TryGet<MonsterDataConfig>(monster), nullptr)
                            << level.Id << " " << monster;
            }
        }
    }
}

TEST_F(ChapterTablesTest, OnlyTheLastLevelOfEachChapterEndsWithABoss) {
    // An id without a row counts as no boss here; the test of whole chains is the one that reports
    // such ids.
    auto hasBoss = [](const MonsterWaveData& wave) {
        return std::any_of(wave.MonsterId.begin(), wave.MonsterId.end(), [](int id) {
            const MonsterDataConfig* monster = Config().TryGet<MonsterDataConfig>(id);
            return monster != nullptr && monster->MonsterType == MonsterType::Boss;
        });
    };
    for (int hard : {0, 1})
        for (const ChapterConfig* chapter : Chapters(hard)) {
            const auto levels = Levels(*chapter);
            for (const LevelConfig* level : levels) {
                const MonsterCreateData waves = Waves(*level);
                // Without a wave the index WaveNum - 1 below would be -1.
                ASSERT_GT(waves.WaveNum, 0) << level->Id;
                const bool last = level == levels.back();
                // Checks both directions at once: the chapter's last level must end with a boss,
                // and the final wave of an earlier level must not have one.
                EXPECT_EQ(hasBoss(waves.MonsterWaveDatas[waves.WaveNum - 1]), last) << level->Id;
                // Covers the waves before the final one, so with three waves it looks at indices 0
                // and 1. The message counts waves from 1.
                for (int w = 0; w + 1 < waves.WaveNum; ++w)
                    EXPECT_FALSE(hasBoss(waves.MonsterWaveDatas[w])) << level->Id << " wave " << w + 1;
            }
        }
}

TEST_F(ChapterTablesTest, MonstersGrowAlongTheChaptersAndTheSecondDifficultyIsHarder) {
    std::map<int, std::vector<int>> firstLevels;  // difficulty to the weakest monster of each chapter's start
    for (int hard : {0, 1}) {
        for (const ChapterConfig* chapter : Chapters(hard)) {
            // Starts over for each chapter, so the levels are compared only within their own
            // chapter; the step between chapters is checked further down.
            int before = 0;
            for (const LevelConfig* level : Levels(*chapter)) {
                const auto [low, high] = MonsterLevels(*level);
                // Compares the weakest monsters only: lows of 3, 3, 4 pass, while 3, 2 fails.
                EXPECT_GE(low, before) << level->Id << " is no easier than the level before it";
                EXPECT_LE(high - low, 2) << level->Id << " keeps its monsters close in strength";
                before = low;
            }
            const int start = MonsterLevels(*Levels(*chapter).front()).first;
            // The first chapter of a difficulty has no predecessor. For later ones the list still
            // ends with the previous chapter's start, because the new one is appended only after
            // the comparison.
            if (!firstLevels[hard].empty()) {
                EXPECT_GT(start, firstLevels[hard].back())
                    << chapter->Id << " starts above the chapter before";
            }
            firstLevels[hard].push_back(start);
        }
    }
    EXPECT_EQ(firstLevels[0].front(), 1) << "the first chapter opens with monsters a fresh hero can beat";
    // Pairs chapters by position, so the second difficulty has to start strictly higher in each of
    // them.
    for (size_t n = 0; n < firstLevels[0].size(); ++n)
        EXPECT_GT(firstLevels[1][n], firstLevels[0][n]) << "chapter " << n + 1;
}

}  // namespace
