/*
 * Checks the typed cells that stand between the game and the save object: their defaults, their
 * caches, when a change reaches the save, and what they make of damaged data. Assigning to a cell
 * writes into the save object at once, while a container changed in place waits for the cell's
 * Save, and the file changes only with SaveData. A cell loads on its first read and then serves
 * its own cache, so several tests use a second cell to see what the save really holds.
 */
#include <nlohmann/json.hpp>

#include "SaveTestSupport.h"
#include "game/frame/save/PlayerSaveCells.h"
#include "game/frame/save/SaveCipher.h"

using namespace game;
using nlohmann::ordered_json;

namespace {

class SaveCells : public savetest::SaveTest {
protected:
    // This parses the save object held in memory, so it shows a change before any file is written.
    ordered_json Object() { return ordered_json::parse(DataSaveHelper::DumpForTests()); }
};

}  // namespace

TEST_F(SaveCells, AFreshSaveGivesEveryDefault) {
    PlayerSaveCells cells({"1.2.3"});
    EXPECT_EQ(cells.CurChapterId.Get(), (Dictionary<int, int>{{0, 10000}}));
    EXPECT_EQ(cells.Diamond.Value(), 100);
    EXPECT_EQ(cells.CurrentUseHeroId.Value(), 1000);
    EXPECT_EQ(cells.CurHeroControlState.Value(), 1);
    EXPECT_EQ(cells.MaxChapterId.Value(), 10000);
    EXPECT_EQ(cells.LastLoadDataGameVersion.Value(), "1.2.3");
    EXPECT_EQ(cells.PlayerCurrentSkill.Get(), (Dictionary<int, std::vector<int>>{{0, {}}}));
    EXPECT_FALSE(cells.LevelSaveData.Get().has_value());
    EXPECT_EQ(cells.Gold.Value(), 0.0);
    EXPECT_TRUE(cells.IsNewPlayer.Value());
    EXPECT_TRUE(cells.IsNewPlayer.Value()) << "reading the flag does not clear it";
    EXPECT_EQ(cells.ForgeCoin(2), 0);
    EXPECT_EQ(Object().size(), 1u) << "reading writes nothing but the hidden-number key";
    EXPECT_TRUE(DataSaveHelper::IsHaveKey(PlayerDataKey::IntHideKey));
}

TEST_F(SaveCells, AssignmentsWriteThroughAndEachCellKeepsItsOwnCache) {
    LocalDataInt first("104", 0);
    LocalDataInt second("104", 0);
    first.SetValue(5);
    EXPECT_EQ(Object()["104"], 5) << "in the save object at once, before any file write";
    // Loading may have created an empty file, so only a file with content counts as a write.
    EXPECT_FALSE(std::filesystem::exists(File()) && std::filesystem::file_size(File()) > 0);
    // The second cell has not been read until now, so this read takes 5 from the save object and
    // fills its cache.
    EXPECT_EQ(second.Value(), 5);
    first.SetValue(6);
    EXPECT_EQ(second.Value(), 5) << "a loaded cell serves its cache";
    EXPECT_EQ(first.Value(), 6);
    // The call is made on the type and not on one cell, and it makes the second cell load again.
    LocalDataInt::ReGetData();
    EXPECT_EQ(second.Value(), 6);

    LocalDataBool flag("100", true);
    EXPECT_EQ(flag.ToString(), "True");
    flag.SetValue(false);
    EXPECT_EQ(flag.ToString(), "False");
    LocalDataDouble fight("306", 0);
    fight.SetValue(1234.5);
    // Text rounds the half upwards to a whole number, F1 keeps one decimal, and D3 pads an integer
    // to three digits.
    EXPECT_EQ(fight.Text(), "1235");
    EXPECT_EQ(fight.ToString("F1"), "1234.5");
    EXPECT_EQ(first.ToString("D3"), "006");
}

TEST_F(SaveCells, ContainersChangedInPlaceReachTheSaveOnlyOnSave) {
    PlayerSaveCells cells;
    EquipSaveData sword;
    sword.Init(101);
    // Get gives access to the cell's own container, so this changes the cache and leaves the save
    // object untouched.
    cells.EquipSaveDatas.Get()[sword.Identify] = sword;
    EXPECT_FALSE(DataSaveHelper::IsHaveKey(PlayerDataKey::Equip));
    cells.EquipSaveDatas.Save();
    EXPECT_EQ(Object()["102"], ToSaveText(cells.EquipSaveDatas.Get()));
    cells._quipedIdentify.Get()[0][1] = sword.Identify;
    cells.GuideRate.Get()[GuideType::firstGame] = -1;
    cells._quipedIdentify.Save();
    cells.GuideRate.Save();
    // The dictionary is stored as JSON text inside a string member, with its integer keys written
    // as strings; enum keys are written by name.
    EXPECT_EQ(Object()["103"], R"({"0":{"1":)" + std::to_string(sword.Identify) + "}}");
    EXPECT_EQ(Object()["810"], R"({"firstGame":-1})");

    cells.LevelSaveData.SetValue(LevelSaveData{});
    EXPECT_NE(Object()["804"].get<std::string>(), "");
    cells.LevelSaveData.SetValue(std::nullopt);
    // Clearing the record stores an empty text and keeps the member in the save.
    EXPECT_EQ(Object()["804"], "");
    LocalDataCus<LevelSaveData> again("804");
    EXPECT_FALSE(again.Get().has_value()) << "empty text is no record";
}

TEST_F(SaveCells, AReadBeforeTheLoadLoadsTheSaveFirst) {
    // The file has to be in place before any cell or helper call, because the first read triggers
    // the load.
    savetest::WriteFile(File(), SaveCipher::Encode(R"({"305":12,"801":1001})"));
    ASSERT_FALSE(DataSaveHelper::IsLoaded());
    LocalDataInt hero("801", 1000);
    EXPECT_EQ(hero.Value(), 1001);
    EXPECT_TRUE(DataSaveHelper::IsLoaded());
}

TEST_F(SaveCells, AHostileSaveGivesDefaultsForDamagedCellsAndLosesNothingElse) {
    // Members 102, 101, 810 and 804 hold JSON as text, so damage can sit in the member itself, in
    // the text, or in a single entry inside it.
    const std::string hostile = R"({
        "302": -50, "301": 99999999999, "300": "lots", "305": 12, "115": 10005,
        "116": 7, "304": 42, "100": "yes", "306": -1,
        "102": "{\"7\":{\"EqupeId\":101,\"Identify\":7,\"Level\":-3,\"CurrentExp\":\"x\",\"ElementType\":1001},\"bad\":{},\"8\":[1]}",
        "101": "{not json", "810": "{\"firstGame\":-1,\"Unknown\":3}",
        "804": "{\"isSaveData\":1,\"MapId\":\"x\",\"DropItems\":{\"100\":{\"Id\":100,\"Type\":100,\"Number\":5}},\"Elements\":{\"Lei\":2,\"Nope\":1}}",
        "future": {"kept": [1, 2, 3]}
    })";
    WriteWithOpenSsl(hostile);
    PlayerSaveCells cells;
    // -50 is a valid integer but not accepted for this cell, so the default of 100 is returned.
    // Sound neighbours such as 305 and 115 keep their stored values.
    EXPECT_EQ(cells.Diamond.Value(), 100);
    EXPECT_EQ(cells.Energy.Value(), 0);
    EXPECT_EQ(cells.Gold.Value(), 0.0);
    EXPECT_EQ(cells.PlayerLevel.Value(), 12);
    EXPECT_EQ(cells.MaxChapterId.Value(), 10005);
    EXPECT_EQ(cells.CurHeroControlState.Value(), 1);
    EXPECT_EQ(cells.PlayerName.Value(), "");
    EXPECT_TRUE(cells.IsNewPlayer.Value());
    EXPECT_EQ(cells.PlayerFight.Value(), 0.0);
    EXPECT_TRUE(cells.UnlockChapter.Get().Empty());

    const auto& equips = cells.EquipSaveDatas.Get();
    // Key \"bad\" is not a number and entry \"8\" is a list where a record is expected, so only
    // entry 7 remains.
    ASSERT_EQ(equips.Size(), 1u) << "entries that do not convert are dropped, the rest kept";
    // Inside a kept entry each bad field is repaired alone: level -3 becomes 1 and the text in
    // CurrentExp becomes 0.
    EXPECT_EQ(equips.At(7).Level, 1);
    EXPECT_EQ(equips.At(7).CurrentExp, 0.0f);
    EXPECT_EQ(equips.At(7).ElementType, ElementType::Lei);
    EXPECT_EQ(cells.GuideRate.Get(), (Dictionary<GuideType, int>{{GuideType::firstGame, -1}}));
    const auto& level = cells.LevelSaveData.Get();
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->isSaveData, 1);
    EXPECT_EQ(level->MapId, 0);
    EXPECT_EQ(level->DropItems->At(100).Number, 5);
    // The unknown name \"Nope\" is dropped without costing the entry beside it.
    EXPECT_EQ(level->Elements, (Dictionary<ElementType, int>{{ElementType::Lei, 2}}));

    cells.Diamond.SetValue(120);
    ASSERT_TRUE(DataSaveHelper::SaveData());
    auto written = ordered_json::parse(DecipherWithOpenSsl());
    auto expected = ordered_json::parse(hostile);
    expected["302"] = 120;
    // The hidden-number key is created during this run and cannot be known beforehand, so it is
    // taken from the written file.
    expected["112"] = written["112"];
    EXPECT_EQ(written, expected) << "only what was assigned changed; damaged members stay as they were";
}
