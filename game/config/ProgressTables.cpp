/*
 * Lists the fields of the progress tables for whichever visitor walks them. The Visit calls fix
 * the cell order of an authoring row, so adding, removing or moving one changes which cell each
 * later field reads. The Refers calls then name, by the same field names, what a value points to:
 * a table, a text or a UI picture. The row importer and exporter have no handling of their own for
 * Refers, so only Visit order matters to them.
 */
#include "game/config/ProgressTables.h"

#include "engine/core/Fields.h"
#include "game/config/ConfigFields.h"

namespace game {

void ChapterConfig::Fields(engine::FieldVisitor& v) {
    v.Visit("Id", Id);
    v.Visit("Type", Type);
    v.Visit("HardType", HardType);
    v.Visit("SceneType", SceneType);
    v.Visit("NextChapter", NextChapter);
    v.Visit("ChapterIndex", ChapterIndex);
    v.Visit("HardId", HardId);
    v.Visit("Name", Name);
    v.Visit("Des", Des);
    v.Visit("Icon", Icon);
    v.Visit("Length", Length);
    v.Visit("Power", Power);
    v.Visit("StartLevelId", StartLevelId);
    v.Visit("EndLevelId", EndLevelId);
    v.Visit("UnlockChapterId", UnlockChapterId);
    v.Visit("UnlockLevelId", UnlockLevelId);
    // A whole picture URL ("ui://Main/map/Chapter10000"), not a name within one package.
    v.Refers("Icon", "ui");
    v.Refers("NextChapter", "table:ChapterConfig");
    v.Refers("Name", "text");
    v.Refers("Des", "text");
    v.Refers("StartLevelId", "table:LevelConfig");
    v.Refers("EndLevelId", "table:LevelConfig");
    // 0 here and -1 in `UnlockLevelId` are markers, not ids of rows.
    v.Refers("UnlockChapterId", "table:ChapterConfig");
    v.Refers("UnlockLevelId", "table:LevelConfig");
}

void LevelConfig::Fields(engine::FieldVisitor& v) {
    v.Visit("Id", Id);
    v.Visit("LevelIndex", LevelIndex);
    v.Visit("NextLevelId", NextLevelId);
    v.Visit("LevelType", LevelType);
    v.Visit("MapId", MapId);
    // Visited as a single string, so a "|" inside the JSON does not split it.
    v.Visit("CreateMonsterData", CreateMonsterData);
    v.Visit("DropData", DropData);
    v.Visit("Exp", Exp);
    v.Refers("NextLevelId", "table:LevelConfig");
    v.Refers("MapId", "table:MapConfig");
    v.Refers("DropData", "table:DropConfig");
}

void MapConfig::Fields(engine::FieldVisitor& v) {
    v.Visit("Id", Id);
    v.Visit("SceneType", SceneType);
    v.Visit("ABName", ABName);
    v.Visit("ModelName", ModelName);
    v.Visit("MapSize", MapSize);
    v.Visit("Door", Door);
}

// Cells 4, 7 and 10 are unread, so the positions jump: `GeneralDrop` reads cell 5, `EliteDrop`
// cell 8 and `BossDrop` cell 11. The last field reads cell 12, so ten fields need a row of
// thirteen cells.
void DropConfig::Fields(engine::FieldVisitor& v) {
    v.Visit("Id", Id);
    v.Visit("GeneralDropCount", GeneralDropCount);
    v.Visit("EliteDropCount", EliteDropCount);
    v.Visit("BossDropCount", BossDropCount);
    v.Visit("GeneralDrop", GeneralDrop);
    v.Visit("GeneralDropItemNum", GeneralDropItemNum);
    v.Visit("EliteDrop", EliteDrop);
    v.Visit("EliteDropItemNum", EliteDropItemNum);
    v.Visit("BossDrop", BossDrop);
    v.Visit("BossDropItemNum", BossDropItemNum);
}

void RewardConfig::Fields(engine::FieldVisitor& v) {
    v.Visit("Id", Id);
    v.Visit("Item", Item);
    v.Visit("ChestKey", ChestKey);
    v.Visit("Equip", Equip);
    v.Visit("Gold", Gold);
    v.Visit("Diamond", Diamond);
    v.Visit("Energy", Energy);
    v.Visit("Exp", Exp);
    v.Visit("CrystalElement", CrystalElement);
    v.Visit("ForgeCoinBlue", ForgeCoinBlue);
    v.Visit("ForgeCoinPurple", ForgeCoinPurple);
    v.Visit("ForgeCoinOrange", ForgeCoinOrange);
    // The entries are "id:count" texts rather than bare ids, and a first entry "0" names no
    // equipment.
    v.Refers("Equip", "table:EquipConfig");
}

void InitConfig::Fields(engine::FieldVisitor& v) {
    v.Visit("Id", Id);
    v.Visit("PlayerLevel", PlayerLevel);
    // `Golds` is a double, so this cell may hold "1.5" or "1e3", which the integer cells around it
    // reject.
    v.Visit("Golds", Golds);
    v.Visit("Energy", Energy);
    v.Visit("Diamond", Diamond);
    v.Visit("Chapter", Chapter);
}

void ItemConfig::Fields(engine::FieldVisitor& v) {
    v.Visit("Id", Id);
    v.Visit("Type", Type);
    v.Visit("TypeNumber", TypeNumber);
    v.Visit("Name", Name);
    v.Visit("Quality", Quality);
    v.Visit("Icon", Icon);
    v.Visit("Des", Des);
    v.Visit("ModelName", ModelName);
    v.Visit("ABName", ABName);
    // Names the package the icon is in, unlike the chapter icon, which is a whole URL.
    v.Refers("Icon", "ui:Public");
    v.Refers("Name", "text");
    v.Refers("Des", "text");
}

void SoundConfig::Fields(engine::FieldVisitor& v) {
    v.Visit("Id", Id);
    v.Visit("ClipName", ClipName);
    v.Visit("ABName", ABName);
    v.Visit("Duration", Duration);
    // An integer: "0.5" is fine for `Duration` above but throws here.
    v.Visit("SpatialBlend", SpatialBlend);
    v.Visit("Priority", Priority);
}

void TestConfig::Fields(engine::FieldVisitor& v) {
    v.Visit("Id", Id);
    v.Visit("Test", Test);
    v.Visit("AF", AF);
    // Visited as a plain int and not through VisitEnum, so the visitor gets no value names.
    v.Visit("EnumTest", EnumTest);
    v.Visit("Strs", Strs);
    v.Visit("Ints", Ints);
}

}  // namespace game
