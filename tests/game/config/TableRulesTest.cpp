/*
 * Writes small tables to a scratch folder, cooks them and compares the reported errors with the
 * expected ones. SetUp writes a set that cooks without errors, a test may swap one table through
 * Put, and Cook runs the cooker over the folder and joins its errors into one string. Put asks
 * ClassRegistry for the fields of each record, so the tables and rules are registered once for the
 * suite, before SetUp writes anything.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "game/config/ConfigTables.h"
#include "tools/cook/ConfigRules.h"
#include "tools/cook/Cook.h"
#include "tools/cook/Schema.h"
#include "tools/cook/TableCooker.h"
#include "tests/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

/// Cooks a small set of the game's own tables, broken one way at a time.
class TableRulesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        game::RegisterConfigTables();
        cook::RegisterConfigRules();
    }
    void SetUp() override {
        _root = testsupport::ScratchFolder("norvane-rules");
        // SetUp also runs before each case of the broken-rule test, with no TearDown between, so
        // tables and cooked output of the case before must go here.
        fs::remove_all(_root);
        engine::Log::SetEcho(false);
        Put("LanguageConfig",
            "Id\tChineseSimplified\tChineseTraditional\tEnglish\n5001001\t史莱姆\t史萊姆\tSlime\n");
        Put("MonsterModelConfig", "Id\tModelName\n1\tSlime\n");
        Put("MonsterDataConfig",
            "Id\tModelId\tModelSacle\tName\n20001\t1\t1\t5001001\n20002\t1\t2\t5001001\n");
        // List cells run in parallel: 20001 has 100 of every stat and 20002 has 300, at both
        // levels.
        Put("MonsterLevelData", MonsterLevels("20001|20002", "100|300"));
        Put("MapConfig", "Id\tSceneType\n1\t1\n");
        Put("DropConfig",
            "Id\tGeneralDropCount\t#\tGeneralDrop\tGeneralDropItemNum\n1\t1:100\t\t100:0:10\t5:10\n");
        Put("ItemConfig", "Id\n100\n");
        // The wave uses levels 1 and 2, so MonsterLevelData needs both of its rows.
        Put("LevelConfig",
            "Id\tLevelIndex\tNextLevelId\tLevelType\tMapId\tCreateMonsterData\tDropData\tExp\n" +
                Level(R"([{"MonsterId": [20001, 20002], "MonsterNum": [3, 1], "MonsterLevel": [1, 2]}])"));
        Put("SkillUpgradeMoney", "Id\tElement\tElementMoney\tElementMaterial\n1\t\t\t\n2\t\t\t\n");
    }
    void TearDown() override { fs::remove_all(_root); }

    /// Monster stats at levels 1 and 2, the same `stats` in every list.
    static std::string MonsterLevels(const std::string& monsters, const std::string& stats) {
        // The row starts with a tab because its id is put in front at the end, where the same
        // cells serve for ids 1 and 2.
        std::string header = "Id\tMonsterIds", row = "\t" + monsters;
        for (const char* stat :
             {"Hp", "Atk", "LeiAtk", "BingAtk", "HuoAtk", "TuAtk", "FengAtk", "Defense", "LeiDef", "BingDef",
              "HuoDef", "TuDef", "FengDef", "Crit", "Tenacity", "CritValue", "Hit", "Dodge"}) {
            header += std::string("\t") + stat;
            row += "\t" + stats;
        }
        return header + "\n1" + row + "\n2" + row + "\n";
    }
    // `count` goes into WaveNum and is independent of `waves`, so a case can make the two
    // disagree.
    static std::string Level(const std::string& waves, int count = 1) {
        return "1\t1\t0\t0\t1\t{\"WaveNum\": " + std::to_string(count) + ", \"MonsterWaveDatas\": " + waves +
               "}\t1\t5\n";
    }
    /// Writes a table whose header names every field of its record; `text` gives some of the columns in
    /// its own header line, and the others are left empty.
    void Put(const std::string& table, const std::string& text) {
        const auto fields = cook::FieldsOf(
            [&](engine::FieldVisitor& v) { engine::ClassRegistry::VisitRecordSchema(table, v); });
        std::vector<std::string> lines;
        // A closing newline adds no empty line: "a\nb\n" gives two lines, and so does "a\nb".
        for (size_t start = 0, at; start < text.size(); start = at + 1) {
            at = text.find('\n', start);
            if (at == std::string::npos) at = text.size();
            lines.push_back(text.substr(start, at - start));
        }
        const auto given = cook::Split(lines.at(0), '\t');
        std::string out;
        for (const auto& field : fields)
            out += (out.empty() ? "" : "\t") + field.Name;
        out += '\n';
        for (size_t i = 1; i < lines.size(); ++i) {
            const auto cells = cook::Split(lines[i], '\t');
            std::string row;
            for (size_t f = 0; f < fields.size(); ++f) {
                std::string cell;
                // Cells are matched by column name, not by place. A column that names no field is
                // dropped, and a row shorter than its header leaves the rest empty.
                for (size_t c = 0; c < given.size() && c < cells.size(); ++c)
                    if (given[c] == fields[f].Name) cell = cells[c];
                // Tests the index rather than whether the row is empty: an empty first cell would
                // otherwise lose its tab and shift every later cell.
                row += (f == 0 ? "" : "\t") + cell;
            }
            out += row + '\n';
        }
        const fs::path file = _root / "content" / "tables" / (table + ".tsv");
        fs::create_directories(file.parent_path());
        // Replaces the table SetUp wrote. The temporary stream closes at the end of this
        // statement, so the file is complete before Cook reads it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << out;
    }
    std::string Cook() {
        cook::CookOptions options;
        options.Content = _root / "content";
        options.Output = _root / "data";
        std::string all;
        for (const auto& error : cook::Cook(options).Errors)
            all += error + "\n";
        return all;
    }

    fs::path _root;
};

// The baseline for the broken cases: with no errors here, an error there comes from the one table
// that was swapped.
TEST_F(TableRulesTest, GoodTablesCook) {
    EXPECT_EQ(Cook(), "");
}

struct Broken {
    const char* Table;
    std::string Text;
    const char* Error;
};

TEST_F(TableRulesTest, EachBrokenRuleStopsTheCook) {
    const std::string levelHeader =
        "Id\tLevelIndex\tNextLevelId\tLevelType\tMapId\tCreateMonsterData\tDropData\tExp\n";
    // Each case replaces one whole table and leaves the others good. With WaveNum 2 but one wave
    // listed, for instance, the allowed range is 1 to 1; ids 1 and 3 fail because the second row
    // must have id 2.
    const std::vector<Broken> cases = {
        {"MonsterDataConfig", "Id\tModelId\n20001\t1\n20001\t1\n", "duplicate id 20001"},
        {"MonsterLevelData", "Id\tMonsterIds\tHp\n1\t20001\t100\n",
         "monster 20002 has no stats at this level"},
        {"MonsterLevelData", "Id\tMonsterIds\tHp\n1\t20001|20002\t100\n",
         "Hp has 1 entries but MonsterIds has 2"},
        {"LevelConfig",
         levelHeader + Level(R"([{"MonsterId": [20003], "MonsterNum": [1], "MonsterLevel": [1]}])"),
         "no table:MonsterDataConfig \"20003\""},
        {"LevelConfig", levelHeader + Level(R"([{"MonsterId": [20001], "MonsterNum": [1]}])"),
         "MonsterLevel needs an entry for each monster"},
        {"LevelConfig",
         levelHeader + Level(R"([{"MonsterId": [20001], "MonsterNum": [1], "MonsterLevel": [1]}])", 2),
         "WaveNum must be 1 to 1"},
        {"DropConfig",
         "Id\tGeneralDropCount\t#\tGeneralDrop\tGeneralDropItemNum\n1\t1:100\t\t105:0:10\t5:10\n",
         "nothing to drop for \"105:0\""},
        {"DropConfig", "Id\tGeneralDropCount\t#\tGeneralDrop\tGeneralDropItemNum\n1\t1:100\t\t100:0:10\t\n",
         "GeneralDropItemNum needs one"},
        {"SkillUpgradeMoney", "Id\tElement\tElementMoney\n1\t\t\n3\t\t\n", "this row must have the id 2"},
        {"SkillUpgradeMoney", "Id\tElement\tElementMoney\tElementMaterial\n1\t1001\t10\t\n2\t\t\t\n",
         "ElementMaterial has 0 entries but Element has 1"},
    };
    for (const Broken& broken : cases) {
        SetUp();
        Put(broken.Table, broken.Text);
        // Looks for the text anywhere in the output, since one broken table may bring further
        // errors with it.
        EXPECT_NE(Cook().find(broken.Error), std::string::npos) << broken.Table << ": " << broken.Error;
    }
}

}  // namespace
