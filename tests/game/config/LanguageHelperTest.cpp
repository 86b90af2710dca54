/*
 * Tests how the helper picks a text's column: by a saved language code if there is one, otherwise
 * by the language the device reports. The fixture gives each test an empty save folder and a
 * single registered text whose columns differ, so the answer itself shows which column was read.
 * The tests set the device or the save first, then query, and also follow the language button's
 * cycle and a lookup that fails.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "engine/host/Device.h"
#include "game/config/LanguageConfig.h"
#include "game/config/LanguageHelper.h"
#include "game/frame/save/DataSaveHelper.h"
#include "game/frame/save/PlayerDataKey.h"
#include "tests/game/config/TableFixture.h"

using namespace game;

namespace {

constexpr int TextId = 1002002;

/// A fresh save folder and one text in every column. The language cell is made on first use, so each
/// test (a process of its own) picks its device language before touching the helper.
class LanguageTest : public configtest::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        _folder =
            std::filesystem::path(::testing::TempDir()) / ("norvane-language-" + std::to_string(getpid()));
        // The process id keeps tests running side by side apart. Ids can come round again, so
        // whatever an earlier process left under the same name is removed first.
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        DataSaveHelper::SetSavePath(_folder);
        LanguageConfig text;
        text.Id = TextId;
        text.ChineseSimplified = "简";
        text.ChineseTraditional = "繁";
        text.English = "en";
        text.Japanese = "ja";
        text.Portuguese = "pt";
        // Left empty on purpose, to tell an empty column from a missing text.
        text.French = "";
        Register<LanguageConfigCategory>(std::vector<LanguageConfig>{text});
    }
    void TearDown() override {
        std::filesystem::remove_all(_folder);
        TableTest::TearDown();
    }
    // Copies the current facts and changes the language alone, so the device's other facts stay as
    // they were. Has to run before the first query of the helper.
    static void DeviceSpeaks(engine::Language language) {
        engine::DeviceFacts facts = engine::Device::Facts();
        facts.SystemLanguage = language;
        engine::Device::SetFacts(facts);
    }

private:
    std::filesystem::path _folder;
};

}  // namespace

TEST_F(LanguageTest, ADeviceInTraditionalChineseReadsTraditionalTexts) {
    DeviceSpeaks(engine::Language::ChineseTraditional);
    EXPECT_EQ(LanguageHelper::SystemLanguage(), 41);
    EXPECT_EQ(LanguageHelper::GetLanguage(TextId), "繁");
}

TEST_F(LanguageTest, ADeviceInAnotherLanguageReadsEnglish) {
    DeviceSpeaks(engine::Language::English);
    EXPECT_EQ(LanguageHelper::SystemLanguage(), 10);
    EXPECT_EQ(LanguageHelper::GetLanguage(TextId), "en");
}

TEST_F(LanguageTest, ASavedLanguageChoosesItsColumn) {
    DataSaveHelper::SetInt(PlayerDataKey::SystemLanguage, 22);
    EXPECT_EQ(LanguageHelper::GetLanguage(TextId), "ja");
    struct Case {
        int language;
        const char* text;
    };
    // Codes 28 and 99 answer the English text, and 6 and 40 share the simplified one. Code 14
    // answers an empty text as it stands, without falling back to English.
    for (const Case& c : {Case{28, "en"}, Case{6, "简"}, Case{40, "简"}, Case{14, ""}, Case{99, "en"}})
        EXPECT_EQ(LanguageHelper::GetLanguage(TextId, c.language), c.text) << c.language;
}

TEST_F(LanguageTest, TheButtonCyclesFromEnglishThroughBothScriptsAndBack) {
    DeviceSpeaks(engine::Language::English);
    EXPECT_EQ(LanguageHelper::GetNextLanguage(), 41);
    LanguageHelper::SetSystemLanguage(LanguageHelper::GetNextLanguage());
    // The default of 0 would show up here if the choice had not reached the save.
    EXPECT_EQ(DataSaveHelper::GetInt(PlayerDataKey::SystemLanguage, 0), 41) << "written through at once";
    EXPECT_EQ(LanguageHelper::GetNextLanguage(), 40);
    LanguageHelper::SetSystemLanguage(40);
    EXPECT_EQ(LanguageHelper::GetNextLanguage(), 10) << "English is never out of reach";
    LanguageHelper::SetSystemLanguage(22);  // a saved language outside the cycle starts it again
    EXPECT_EQ(LanguageHelper::GetNextLanguage(), 41);
    EXPECT_TRUE(LanguageHelper::IsHaveLanguage(40));
    EXPECT_TRUE(LanguageHelper::IsHaveLanguage(10));
    // Being readable is not enough to be on offer: 22 has a filled column and can be saved, yet it
    // is not part of the cycle 10, 41, 40.
    EXPECT_FALSE(LanguageHelper::IsHaveLanguage(22));
}

TEST_F(LanguageTest, AMissingTextIsEmptyAndLogged) {
    EXPECT_EQ(LanguageHelper::GetLanguage(1234567), "");
    EXPECT_TRUE(Logged("LanguageConfig未找到Id : 1234567"));
}
