/*
 * Checks how config records are filled from a row of text cells and written back as tab-separated
 * text. DeSerialize takes cells by position, converts each to its field's type and throws on one
 * it cannot read. CopyValueToExcel writes just the fields, so where an authoring row has unread
 * columns its output is narrower, and the gaps must be put back before the text can be read again.
 */
#include <gtest/gtest.h>

#include "game/config/AttackTables.h"
#include "game/config/ProgressTables.h"
#include "game/config/SkillTables.h"

using namespace game;

namespace {

size_t Count(const std::string& text, char c) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), c));
}

TEST(AuthoringRowTest, CellsAreReadByTheFieldsType) {
    HurtConfig hurt;
    EXPECT_TRUE(hurt.IsEmpty());
    // The third cell holds a backslash and an n as two characters; reading turns them into one
    // real line break.
    hurt.DeSerialize({"7", "Fx", "Line\\nbreak", "", "0.5|2", "", "1", "1", "2.5", "0.5"});
    EXPECT_FALSE(hurt.IsEmpty());
    EXPECT_EQ(hurt.Id, 7);
    EXPECT_EQ(hurt.Effect, "Line\nbreak");
    EXPECT_TRUE(hurt.ElementType.empty());  // an empty list cell is an empty list, not [0]
    EXPECT_EQ(hurt.Atk, (std::vector<float>{0.5f, 2}));
    EXPECT_EQ(hurt.HitNum, 0);  // an empty number cell is 0
    EXPECT_EQ(hurt.Durtion, 2.5f);

    LevelConfig level;
    level.DeSerialize({"1", "1", "0", "0", "12|", "{}", "3", "5"});
    EXPECT_EQ(level.MapId, (std::vector<int>{12, 0}));  // a separator at the end adds a 0

    TestConfig test;
    test.DeSerialize({"1", "", "0", "0", "a||b", ""});
    EXPECT_EQ(test.Strs, (std::vector<std::string>{"a", "", "b"}));
}

TEST(AuthoringRowTest, UnreadCellsArePassedOver) {
    // Cells 3 and 15 belong to no field, so text there meets no number conversion. That is also
    // why AttackConfig exports 22 values for a row of 24 cells.
    ConfigRow row(24, std::string("0"));
    row[0] = "5";
    row[1] = "Bundle";
    row[3] = "anything at all";
    row[4] = "1.5";
    row[14] = "8";
    row[15] = "not a number";
    row[16] = "0.25";
    row[23] = "1";
    AttackConfig attack;
    attack.DeSerialize(row);
    EXPECT_EQ(attack.ABName, "Bundle");
    EXPECT_EQ(attack.UseMp, 1.5f);
    EXPECT_EQ(attack.AttackDis, 8);
    EXPECT_EQ(attack.ForceTime, 0.25f);
    EXPECT_EQ(attack.WarningIndicator, 1);

    row[3] = std::nullopt;  // an absent cell where nothing is read does no harm
    row.push_back(std::nullopt);
    AttackConfig again;
    again.DeSerialize(row);
    EXPECT_EQ(again.ForceTime, 0.25f);
}

TEST(AuthoringRowTest, BadRowsAreRefused) {
    ChapterConfig chapter;
    // The bad cell at index 1 is reached before the row runs out, so the conversion error comes
    // first.
    EXPECT_THROW(chapter.DeSerialize({"1", "x"}), std::invalid_argument);
    EXPECT_THROW(chapter.DeSerialize({"1", "0"}), std::out_of_range);  // shorter than the record reads
    HurtConfig hurt;
    EXPECT_THROW(hurt.DeSerialize({"7", "Fx", "", "", "0.5|two", "", "1", "1", "2.5", ""}),
                 std::invalid_argument);
    // Empty text is a valid cell, but an absent one at an index that is read, here 5 for HitNum,
    // is reported like a row that is too short.
    ConfigRow absent(10, std::string());
    absent[0] = "7";
    absent[5] = std::nullopt;
    EXPECT_THROW(hurt.DeSerialize(absent), std::out_of_range);
}

TEST(AuthoringRowTest, ExportWritesOneTabSeparatedLine) {
    const std::string chapter = ChapterConfig().CopyValueToExcel();
    EXPECT_EQ(Count(chapter, '\t'), 15u);  // 16 values, no tab at the end
    // The two empty cells are values as well: their tabs keep the later columns in position.
    EXPECT_EQ(chapter, "0\t0\t0\t0\t0\t0\t\t0\t0\t\t0\t0\t0\t0\t0\t0");

    AttackConfig attack;
    const std::string line = attack.CopyValueToExcel();
    EXPECT_EQ(Count(line, '\t'), 22u);  // 22 values and a tab at the end
    EXPECT_EQ(line.back(), '\t');

    HurtConfig hurt;
    hurt.Id = 3;
    hurt.Atk = {0.5f, 2};
    hurt.Effect = "a\nb";
    EXPECT_EQ(hurt.CopyValueToExcel(), "3\t\ta\nb\t\t0.5|2\t0\t0\t0\t0\t0\t");

    // What export writes, import reads back.
    HeroSkillConfig skill;
    skill.Id = 10012;
    skill.EleType = ElementType::Lei;
    skill.Icon = "icons/Thunder2";
    skill.EffectHigh = 1.25f;
    // Splits at tabs, so n tabs give n + 1 cells; the piece after the last tab is added outside
    // the loop, even when it is empty.
    auto cells = [](const std::string& text) {
        ConfigRow row;
        size_t start = 0;
        for (size_t at; (at = text.find('\t', start)) != std::string::npos; start = at + 1)
            row.emplace_back(text.substr(start, at - start));
        row.emplace_back(text.substr(start));
        return row;
    };
    ConfigRow row = cells(skill.CopyValueToExcel());
    // The lower gap goes in first because both indexes count in the finished row. Exported cell 15
    // moves to 16 here and to 17 with the next insert.
    row.insert(row.begin() + 2, std::string());  // the unread cells of the authoring row
    row.insert(row.begin() + 16, std::string());
    HeroSkillConfig back;
    back.DeSerialize(row);
    EXPECT_EQ(back.Id, 10012);
    EXPECT_EQ(back.EleType, ElementType::Lei);
    EXPECT_EQ(back.Icon, "icons/Thunder2");
    EXPECT_EQ(back.EffectHigh, 1.25f);
}

}  // namespace
