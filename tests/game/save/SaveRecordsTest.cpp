/*
 * Checks that save records survive the trip to text and file and back with the values they should
 * hold. A level snapshot passes from a running level through a LocalDataCus cell into the store,
 * then to the enciphered file and into a second cell under the same key. Equipment and skill
 * records are initialised directly and compared as save text. The SaveTest fixture gives each test
 * its own folder and counts logged errors.
 */
#include <nlohmann/json.hpp>

#include "SaveTestSupport.h"
#include "game/frame/save/PlayerSaveCells.h"

using namespace game;
using nlohmann::ordered_json;

namespace {

class SaveRecords : public savetest::SaveTest {};

// The last argument of CreateGameItem becomes the saved Id, and 0 there falls back to the type:
// the first item is saved with Id 100, the second with Id 101 under Type 30001.
RunningLevel Running() {
    RunningLevel running;
    running.DropItems[100] = GameItem::CreateGameItem(100, 40, 0, 0);
    running.DropItems[30001] = GameItem::CreateGameItem(30001, 1, 3, 101);
    running.DropExp = 55;
    running.ResurgenceNumber = 1;
    running.Elements[ElementType::Lei] = 2;
    running.Elements[ElementType::Huo] = 1;
    running.Hp = 87.5f;
    running.MP = 12.25f;
    running.MapId = 300;
    running.CurLevelId = 10003;
    running.ChapterId = 10000;
    return running;
}

}  // namespace

TEST_F(SaveRecords, ALevelSnapshotReadsBackInTheNextRunAndCopiesItsTables) {
    RunningLevel running = Running();
    // The source captures the level by reference, so SetData sees it as it stands at that call,
    // and the later edits reach the source but must not reach the record.
    LevelSaveData::SetRunningLevelSource([&] { return running; });
    LocalDataCus<LevelSaveData> cell("804");
    cell.SetValue(LevelSaveData{});
    cell.Get()->SetData();
    cell.Save();
    running.Elements[ElementType::Lei] = 9;  // the battle goes on; the snapshot must not follow
    running.DropItems.Clear();

    // ordered_json keeps the keys in the order they were written, so the dump also pins the field
    // order.
    const auto text = ordered_json::parse(DataSaveHelper::GetString("804", ""));
    EXPECT_EQ(text.dump(),
              R"({"isSaveData":1,"MapId":300,"Hp":87.5,"MP":12.25,"CurLevelId":10003,)"
              R"("DropItems":{"100":{"Id":100,"Type":100,"Number":40,"Quality":0},)"
              R"("30001":{"Id":101,"Type":30001,"Number":1,"Quality":3}},"Exp":55,"ResurgenceNumber":1,)"
              R"("Elements":{"Lei":2,"Huo":1},"ChapterId":10000})");
    ASSERT_TRUE(DataSaveHelper::SaveData());
    ASSERT_TRUE(DataSaveHelper::ReWriteAllData(savetest::ReadFile(File())));
    LocalDataCus<LevelSaveData> next("804");
    ASSERT_TRUE(next.Get().has_value());
    EXPECT_EQ(*next.Get(), *cell.Get());
    EXPECT_EQ(next.Get()->Elements.At(ElementType::Lei), 2);

    next.Get()->ReSetData();
    next.Save();
    const auto reset = ordered_json::parse(DataSaveHelper::GetString("804", ""));
    EXPECT_EQ(reset["isSaveData"], 0);
    EXPECT_TRUE(reset["DropItems"].is_null());
    EXPECT_EQ(reset["Elements"], ordered_json::object());
}

TEST_F(SaveRecords, SetDataWithoutASourceChangesNothing) {
    LevelSaveData record;
    record.SetData();
    EXPECT_EQ(record, LevelSaveData{});
    EXPECT_EQ(Errors(), 1);
}

TEST_F(SaveRecords, NewEquipmentAndSkills) {
    EquipSaveData first;
    EquipSaveData second;
    first.Init(105);
    second.Init(105);
    EXPECT_EQ(first.EqupeId, 105);
    EXPECT_EQ(first.Level, 1);
    EXPECT_EQ(first.CurrentExp, 0.0f);
    EXPECT_EQ(static_cast<int>(first.ElementType), 0);
    EXPECT_NE(first.Identify, second.Identify);

    // For 1009 the type may differ from call to call, so the range is checked over many calls;
    // 1000 and 1004 each give a fixed type.
    for (int i = 0; i < 200; ++i) {
        first.InitEquipElementType(1009);
        const int type = static_cast<int>(first.ElementType);
        EXPECT_TRUE(type >= 1001 && type <= 1005) << type;
    }
    first.InitEquipElementType(1000);
    EXPECT_EQ(first.ElementType, ElementType::Pu);
    first.InitEquipElementType(1004);
    EXPECT_EQ(first.ElementType, ElementType::Tu);
    EXPECT_EQ(ToSaveText(first), R"({"EqupeId":105,"Identify":)" + std::to_string(first.Identify) +
                                     R"(,"Level":1,"CurrentExp":0.0,"ElementType":1004})");

    HeroSkillSaveData skill;
    skill.Level = 3;
    skill.Init(10011, 0);
    EXPECT_EQ(ToSaveText(skill), R"({"Id":10011,"UnlockState":0,"Level":1})");
    // A missing UnlockState reads as 0, and a saved level of 0 is raised to 1.
    EXPECT_EQ(FromSaveText<HeroSkillSaveData>(R"({"Id":10011,"Level":0})"), (HeroSkillSaveData{10011, 0, 1}));
}
