#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/ACategory.h"
#include "game/frame/Dictionary.h"

namespace game {

struct GameItem;

/// One chapter of a difficulty.
struct ChapterConfig final : ConfigRecord<ChapterConfig> {
    static constexpr std::string_view RecordClass = "ChapterConfig";
    static constexpr std::array<int, 0> UnreadCells{};
    static constexpr bool ExportEndsWithTab = false;

    int Type = 0;             ///< 0 main chapter
    int HardType = 0;         ///< difficulty, from 0
    int SceneType = 0;        ///< scene kind: map tiles and their bundle "scene<n>"
    int NextChapter = 0;      ///< unused
    int ChapterIndex = 0;     ///< position within its difficulty
    std::vector<int> HardId;  ///< unused
    int Name = 0;             ///< text of the title
    int Des = 0;              ///< text of a description
    std::string Icon;         ///< unused
    int Length = 0;           ///< number of levels
    int Power = 0;            ///< energy that entering costs
    int StartLevelId = 0;     ///< first level
    int EndLevelId = 0;       ///< last level
    int UnlockChapterId = 0;  ///< chapter whose progress unlocks this one; 0 from the start
    int UnlockLevelId = 0;    ///< level of that chapter to pass; -1 the whole chapter

    void Fields(engine::FieldVisitor& visitor) override;
};

/// Chapters, with the main chapters of each difficulty cached on first use for the run.
class ChapterConfigCategory final : public ACategoryOf<ChapterConfig> {
public:
    /// The highest difficulty the chapter map offers.
    static constexpr int MaxHardType = 1;
    /// Main chapter ids by difficulty, in table order. A map, so a list handed out never moves.
    static inline std::map<int, std::vector<int>> MainChapterId;

    /// Every main chapter id, in table order (a new list).
    static std::vector<int> GetMainChapter();
    /// The main chapter ids of a difficulty; the same cached list on every call, empty when it has none.
    static const std::vector<int>& GetMainChapterByHard(int hardType);
    /// What unlocks a difficulty: the difficulty, chapter position and level position to pass. All -1
    /// when the difficulty has no main chapter or its first chapter is open from the start; a level that
    /// cannot be found leaves `levelIndex` -1 (logged).
    static void GetHardUnlockCondition(int hardType, int& hard, int& chapterIndex, int& levelIndex);
};

/// One level of a chapter.
struct LevelConfig final : ConfigRecord<LevelConfig> {
    static constexpr std::string_view RecordClass = "LevelConfig";
    static constexpr std::array<int, 0> UnreadCells{};
    static constexpr bool ExportEndsWithTab = true;

    int LevelIndex = 0;             ///< position within its chapter, from 1
    int NextLevelId = 0;            ///< the following level; 0 after the last
    int LevelType = 0;              ///< unused
    std::vector<int> MapId;         ///< map tiles, one picked at random
    std::string CreateMonsterData;  ///< the monster waves as JSON text
    int DropData = 0;               ///< drop table
    int Exp = 0;                    ///< experience per monster killed

    void Fields(engine::FieldVisitor& visitor) override;
};

class LevelConfigCategory final : public ACategoryOf<LevelConfig> {};

/// One map tile.
struct MapConfig final : ConfigRecord<MapConfig> {
    static constexpr std::string_view RecordClass = "MapConfig";
    static constexpr std::array<int, 0> UnreadCells{};
    static constexpr bool ExportEndsWithTab = false;

    int SceneType = 0;      ///< scene kind
    std::string ABName;     ///< bundle of the tile model
    std::string ModelName;  ///< tile model
    int MapSize = 0;        ///< unused
    std::vector<int> Door;  ///< unused

    void Fields(engine::FieldVisitor& visitor) override;
};

class MapConfigCategory final : public ACategoryOf<MapConfig> {};

/// What the monsters of a level drop, for general, elite and boss monsters.
struct DropConfig final : ConfigRecord<DropConfig> {
    static constexpr std::string_view RecordClass = "DropConfig";
    static constexpr std::array<int, 3> UnreadCells{4, 7, 10};
    static constexpr bool ExportEndsWithTab = false;

    std::vector<std::string> GeneralDropCount;  ///< "count:percent" chances of how many drops a kill gives
    std::vector<std::string> EliteDropCount;
    std::vector<std::string> BossDropCount;
    std::vector<std::string> GeneralDrop;         ///< "goods id:real id:weight" of what may drop
    std::vector<std::string> GeneralDropItemNum;  ///< "low:high" number dropped per drop entry
    std::vector<std::string> EliteDrop;
    std::vector<std::string> EliteDropItemNum;
    std::vector<std::string> BossDrop;
    std::vector<std::string> BossDropItemNum;

    void Fields(engine::FieldVisitor& visitor) override;
};

class DropConfigCategory final : public ACategoryOf<DropConfig> {};

/// What reaching a player level grants.
struct RewardConfig final : ConfigRecord<RewardConfig> {
    static constexpr std::string_view RecordClass = "RewardConfig";
    static constexpr std::array<int, 0> UnreadCells{};
    static constexpr bool ExportEndsWithTab = true;

    std::vector<std::string> Item;      ///< never granted
    std::vector<std::string> ChestKey;  ///< never granted
    std::vector<std::string> Equip;     ///< "equipment id:count"; a first entry "0" means none
    int Gold = 0;
    int Diamond = 0;
    int Energy = 0;
    int Exp = 0;
    int CrystalElement = 0;
    int ForgeCoinBlue = 0;
    int ForgeCoinPurple = 0;
    int ForgeCoinOrange = 0;

    void Fields(engine::FieldVisitor& visitor) override;
};

/// Level-up rewards as goods records.
class RewardConfigCategory final : public ACategoryOf<RewardConfig> {
public:
    /// The rewards of every level above `startLevel` up to `endLevel`, like goods summed into one record,
    /// in the order they first appear.
    static std::vector<GameItem> GetRewardByLevel(int startLevel, int endLevel);
    /// Adds the rewards of player level `id` to `dic` (keyed by goods id, or equipment id for equipment)
    /// and answers it. A level without a row adds nothing (logged).
    static Dictionary<int, GameItem>& GetReward(int id, Dictionary<int, GameItem>& dic);
    static std::vector<GameItem> GetReward(int id);
};

/// What a new player starts with (row 10000).
struct InitConfig final : ConfigRecord<InitConfig> {
    static constexpr std::string_view RecordClass = "InitConfig";
    static constexpr std::array<int, 0> UnreadCells{};
    static constexpr bool ExportEndsWithTab = true;

    int PlayerLevel = 0;  ///< starting player level
    double Golds = 0;     ///< starting gold
    int Energy = 0;       ///< starting energy
    int Diamond = 0;      ///< starting diamonds
    int Chapter = 0;      ///< unused

    void Fields(engine::FieldVisitor& visitor) override;
};

class InitConfigCategory final : public ACategoryOf<InitConfig> {};

/// One kind of goods.
struct ItemConfig final : ConfigRecord<ItemConfig> {
    static constexpr std::string_view RecordClass = "ItemConfig";
    static constexpr std::array<int, 0> UnreadCells{};
    static constexpr bool ExportEndsWithTab = true;

    int Type = 0;  ///< unused
    std::vector<int>
        TypeNumber;         ///< numbers of the goods; entry 2 is the enhancement experience of one forge coin
    int Name = 0;           ///< text of the name
    int Quality = 0;        ///< quality grade
    std::string Icon;       ///< icon in the UI package "Public"
    int Des = 0;            ///< text of a description
    std::string ModelName;  ///< model of the dropped item
    std::string ABName;     ///< bundle of that model

    void Fields(engine::FieldVisitor& visitor) override;
};

class ItemConfigCategory final : public ACategoryOf<ItemConfig> {};

/// One sound, played by id.
struct SoundConfig final : ConfigRecord<SoundConfig> {
    static constexpr std::string_view RecordClass = "SoundConfig";
    static constexpr std::array<int, 0> UnreadCells{};
    static constexpr bool ExportEndsWithTab = false;

    std::string ClipName;  ///< clip, looked up as "ABName@ClipName"
    std::string ABName;    ///< bundle of the clip
    float Duration = 0;    ///< fraction of the clip after which the sound counts as finished
    int SpatialBlend = 0;  ///< 1 plays at its place in the world while positional sound is on
    int Priority = 0;      ///< above 0: ignores the limit on identical sounds

    void Fields(engine::FieldVisitor& visitor) override;
};

class SoundConfigCategory final : public ACategoryOf<SoundConfig> {};

/// A table the game does not read.
struct TestConfig final : ConfigRecord<TestConfig> {
    static constexpr std::string_view RecordClass = "TestConfig";
    static constexpr std::array<int, 0> UnreadCells{};
    static constexpr bool ExportEndsWithTab = false;

    std::string Test;
    float AF = 0;
    int EnumTest = 0;  ///< a pause-state number
    std::vector<std::string> Strs;
    std::vector<int> Ints;

    void Fields(engine::FieldVisitor& visitor) override;
};

class TestConfigCategory final : public ACategoryOf<TestConfig> {};

}  // namespace game
