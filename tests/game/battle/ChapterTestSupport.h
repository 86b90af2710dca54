#pragma once

#include <memory>
#include <vector>

#include "game/battle/ChapterServices.h"
#include "game/config/ConfigService.h"
#include "game/config/ProgressTables.h"
#include "tests/game/battle/BattleTestSupport.h"

namespace chaptertest {

/// Chapters of two difficulties and a side chapter, with chains of level rows, registered in the
/// test's configuration tables. Chapter c of the table has levels c*10+1 .. c*10+Length, except
/// where a test makes its own.
///
///   10000  difficulty 0, first, open from the start      levels 100001..100005
///   10001  difficulty 0, second: 10000 whole             levels 100011..100015
///   10002  difficulty 0, third: 10001 up to its level 2  levels 100021..100025
///   20000  difficulty 1, first: 10000 whole              levels 200001..200005
///   30000  side chapter, open                           levels 300001..300005
class ChapterStore : public battletest::PlayerStore {
protected:
    static constexpr int Length = 5;

    void SetUp() override {
        PlayerStore::SetUp();
        auto chapters = std::make_unique<game::ChapterConfigCategory>();
        chapters->Data = {Chapter(10000, 0, 0, 0, 0, 0), Chapter(10001, 0, 0, 1, 10000, -1),
                          Chapter(10002, 0, 0, 2, 10001, Level(10001, 2)), Chapter(20000, 0, 1, 0, 10000, -1),
                          Chapter(30000, 1, 0, 0, 0, 0)};
        game::ConfigService::sharedInstance().Register(std::move(chapters));
        auto levels = std::make_unique<game::LevelConfigCategory>();
        for (int chapter : {10000, 10001, 10002, 20000, 30000})
            for (int index = 1; index <= Length; ++index) {
                game::LevelConfig row;
                row.Id = Level(chapter, index);
                row.LevelIndex = index;
                row.NextLevelId = index == Length ? 0 : Level(chapter, index + 1);
                row.MapId = {1};
                levels->Data.push_back(row);
            }
        game::ConfigService::sharedInstance().Register(std::move(levels));
    }

    static int Level(int chapter, int index) { return chapter * 10 + index; }

    static game::ChapterConfig Chapter(int id, int type, int hard, int index, int unlockChapter,
                                       int unlockLevel) {
        game::ChapterConfig row;
        row.Id = id;
        row.Type = type;
        row.HardType = hard;
        row.ChapterIndex = index;
        row.Name = 1001001;
        row.Length = Length;
        row.Power = 5;
        row.StartLevelId = Level(id, 1);
        row.EndLevelId = Level(id, Length);
        row.UnlockChapterId = unlockChapter;
        row.UnlockLevelId = unlockLevel;
        return row;
    }

    game::ChapterServices& Service() { return game::ChapterServices::Instance(); }
    game::Dictionary<int, int>& Progress() { return Store().UnlockChapter.Get(); }
};

}  // namespace chaptertest
