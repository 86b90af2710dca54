/*
 * Tests queries that combine several progress tables, on small tables made up for the purpose.
 * ChapterQueries covers the cached chapter lists and the unlock condition of a difficulty, which
 * leads from its first chapter to another chapter and a level there. RewardQueries covers turning
 * reward rows into records of goods, with qualities taken from the item and equipment tables. Both
 * fixtures register their rows before each test, and the expected values can be traced back to
 * those rows.
 */
#include <gtest/gtest.h>

#include "game/config/EquipTables.h"
#include "game/config/ProgressTables.h"
#include "game/frame/save/GameItem.h"
#include "tests/game/config/TableFixture.h"

using namespace game;

namespace {

// Sets just the columns the queries need. An unlockLevel of -1 stands for the whole unlock
// chapter, which means its last level.
ChapterConfig Chapter(int id, int type, int hard, int index, int unlockChapter, int unlockLevel,
                      int endLevel) {
    ChapterConfig chapter;
    chapter.Id = id;
    chapter.Type = type;
    chapter.HardType = hard;
    chapter.ChapterIndex = index;
    chapter.UnlockChapterId = unlockChapter;
    chapter.UnlockLevelId = unlockLevel;
    chapter.EndLevelId = endLevel;
    return chapter;
}

LevelConfig Level(int id, int index) {
    LevelConfig level;
    level.Id = id;
    level.LevelIndex = index;
    return level;
}

class ChapterQueries : public configtest::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        // The lists by difficulty live in a static map, so lists built from an earlier test's
        // table would otherwise still be there.
        ChapterConfigCategory::MainChapterId.clear();
        Register<ChapterConfigCategory>(std::vector<ChapterConfig>{
            Chapter(10000, 0, 0, 1, 0, 0, 1005),
            Chapter(10001, 0, 0, 2, 10000, -1, 2005),
            Chapter(15000, 1, 1, 1, 0, 0, 0),  // not a main chapter
            Chapter(20000, 0, 1, 1, 10001, 2002, 3005),
            Chapter(20001, 0, 1, 2, 20000, -1, 4005),
            Chapter(30000, 0, 2, 1, 20001, -1, 5005),
            Chapter(40000, 0, 3, 1, 99999, -1, 0),
        });
        // Only the two levels that an unlock condition leads to have rows: 2002 is named directly,
        // and 4005 is the end of chapter 20001.
        Register<LevelConfigCategory>(std::vector<LevelConfig>{Level(2002, 2), Level(4005, 5)});
    }

    struct Condition {
        int hard, chapterIndex, levelIndex;
        bool operator==(const Condition&) const = default;
    };
    static Condition UnlockOf(int hardType) {
        // Begins with zeros, so an answer of -1 proves that the query wrote all three values
        // itself.
        Condition c{};
        ChapterConfigCategory::GetHardUnlockCondition(hardType, c.hard, c.chapterIndex, c.levelIndex);
        return c;
    }
};

TEST_F(ChapterQueries, MainChaptersByDifficultyAreCachedLists) {
    EXPECT_EQ(ChapterConfigCategory::GetMainChapter(),
              (std::vector<int>{10000, 10001, 20000, 20001, 30000, 40000}));
    // Held by reference across the queries for difficulties 1 and 7, which add lists of their own
    // to the cache. The address compared further down shows that this list stays where it is.
    const std::vector<int>& easy = ChapterConfigCategory::GetMainChapterByHard(0);
    EXPECT_EQ(easy, (std::vector<int>{10000, 10001}));
    EXPECT_EQ(ChapterConfigCategory::GetMainChapterByHard(1), (std::vector<int>{20000, 20001}));
    EXPECT_TRUE(ChapterConfigCategory::GetMainChapterByHard(7).empty());
    EXPECT_EQ(&ChapterConfigCategory::GetMainChapterByHard(0), &easy) << "the same list, never moved";
    EXPECT_TRUE(ChapterConfigCategory::MainChapterId.count(7)) << "an empty difficulty is cached too";
}

TEST_F(ChapterQueries, ADifficultyUnlocksAtALevelOfAnotherChapter) {
    // Difficulty 1 opens with chapter 20000, which names chapter 10001 and level 2002. That
    // chapter has difficulty 0 and index 2, and the level has index 2, giving {0, 2, 2}.
    EXPECT_EQ(UnlockOf(1), (Condition{0, 2, 2})) << "level 2002 of the second easy chapter";
    EXPECT_TRUE(Errors.empty());
    EXPECT_EQ(UnlockOf(5), (Condition{-1, -1, -1})) << "no main chapters";
    // Chapter 10000 names no unlock chapter, so there is no condition to report.
    EXPECT_EQ(UnlockOf(0), (Condition{-1, -1, -1})) << "open from the start";
}

TEST_F(ChapterQueries, AWholeChapterUnlocksAtItsLastLevelAndMissingRowsAreLogged) {
    // Chapter 30000 names 20001 with -1 as its level, so the EndLevelId 4005 is used, and its row
    // has index 5.
    EXPECT_EQ(UnlockOf(2), (Condition{1, 2, 5})) << "the last level 4005 of chapter 20001";
    EXPECT_TRUE(Errors.empty());
    EXPECT_EQ(UnlockOf(3), (Condition{-1, -1, -1}));
    EXPECT_FALSE(Errors.empty()) << "the unlock chapter 99999 does not exist";
}

RewardConfig Reward(int id) {
    RewardConfig reward;
    reward.Id = id;
    return reward;
}

// The id is the goods kind's own number, so a reward's kind finds its item row directly.
ItemConfig Item(GoodsId kind, int quality) {
    ItemConfig item;
    item.Id = static_cast<int>(kind);
    item.Quality = quality;
    return item;
}

class RewardQueries : public configtest::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        Register<ItemConfigCategory>(std::vector<ItemConfig>{Item(GoodsId::Gold, 1),
                                                             Item(GoodsId::Diamond, 2), Item(GoodsId::Exp, 1),
                                                             Item(GoodsId::ForgeCoinOrange, 4)});
        // Swords take quality 3 from this row; the other goods take theirs from the item rows
        // above.
        EquipConfig sword;
        sword.Id = 30101;
        sword.Quality = 3;
        Register<EquipConfigCategory>(std::vector<EquipConfig>{sword});

        std::vector<RewardConfig> rows;
        rows.push_back(Reward(2));
        rows.back().Diamond = 50;
        for (int level = 3; level <= 5; ++level) {
            rows.push_back(Reward(level));
            rows.back().Gold = 100;
        }
        // After the loop the last row is level 5, so only that level grants swords. Entries read
        // as an id and a count, and the middle one cannot be read that way.
        rows.back().Equip = {"30101:2", "broken", "30101:3"};
        rows.push_back(Reward(6));
        rows.back().ForgeCoinOrange = 1;
        rows.back().Exp = 40;
        rows.back().Gold = 5;
        // The leading "0" switches equipment off for the whole row, although a valid entry follows
        // it.
        rows.back().Equip = {"0", "30101:1"};
        Register<RewardConfigCategory>(rows);
    }
};

TEST_F(RewardQueries, OnlyFieldsAboveZeroGrant) {
    // The arguments are goods kind, number, quality and equipment id, with 0 as the id for goods
    // that are not equipment.
    EXPECT_EQ(RewardConfigCategory::GetReward(2),
              (std::vector<GameItem>{GameItem::CreateGameItem(101, 50, 2, 0)}));
}

TEST_F(RewardQueries, LevelsAboveTheStartAreSummedIntoOneRecordPerGoods) {
    // The range leaves out the start and includes the end: from 2 to 4 adds levels 3 and 4, which
    // is 100 + 100 = 200 gold.
    EXPECT_EQ(RewardConfigCategory::GetRewardByLevel(2, 4),
              (std::vector<GameItem>{GameItem::CreateGameItem(100, 200, 1, 0)}))
        << "the start level's own diamonds are not granted again";
    EXPECT_EQ(RewardConfigCategory::GetRewardByLevel(2, 5).front(), GameItem::CreateGameItem(100, 300, 1, 0));
    const auto fromFour = RewardConfigCategory::GetRewardByLevel(4, 5);
    ASSERT_EQ(fromFour.size(), 2u);
    EXPECT_EQ(fromFour[0], GameItem::CreateGameItem(100, 100, 1, 0));
    EXPECT_EQ(fromFour[1], GameItem::CreateGameItem(30000, 5, 3, 30101))
        << "2 and 3 swords; the broken entry passed over";
    // An equal or reversed range is no error: it grants nothing and logs nothing.
    EXPECT_TRUE(RewardConfigCategory::GetRewardByLevel(5, 5).empty());
    EXPECT_TRUE(RewardConfigCategory::GetRewardByLevel(5, 1).empty());
    EXPECT_TRUE(Errors.empty());
}

TEST_F(RewardQueries, RecordsComeInGoodsOrderAndAZeroFirstEntryGrantsNoEquipment) {
    // The row was filled with forge coins, experience and gold in that order, but the records come
    // sorted by kind as 100, 103, 118. The order of filling has no influence.
    EXPECT_EQ(RewardConfigCategory::GetReward(6),
              (std::vector<GameItem>{GameItem::CreateGameItem(100, 5, 1, 0),
                                     GameItem::CreateGameItem(103, 40, 1, 0),
                                     GameItem::CreateGameItem(118, 1, 4, 0)}));
}

TEST_F(RewardQueries, AGivenMapIsFilledAndMissingRowsAreLogged) {
    Dictionary<int, GameItem> dic;
    dic.Set(100, GameItem::CreateGameItem(100, 7, 1, 0));
    RewardConfigCategory::GetReward(3, dic);
    // The 7 gold already in the map are kept and the row's 100 added, so a caller can collect
    // several rewards in one map.
    EXPECT_EQ(dic.At(100).Number, 107);
    // A level without a row returns the caller's own map unchanged, and the log is the only sign
    // of it.
    EXPECT_EQ(&RewardConfigCategory::GetReward(9, dic), &dic);
    EXPECT_EQ(dic.Size(), 1u);
    EXPECT_TRUE(Logged("RewardConfig has no level 9"));
}

}  // namespace
