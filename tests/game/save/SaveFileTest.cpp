/*
 * Checks the save file itself: its enciphered form, how typed members are read, how a write
 * replaces the file, and what happens to a file that cannot be read. Text goes from JSON through
 * the cipher to Base64 and back, and OpenSSL serves as an independent reader and writer of the
 * same form. The first access loads the file, so a test that needs certain contents writes them
 * before it calls DataSaveHelper. Damaged files run through one parameterized test, which expects
 * them to be moved aside intact and a fresh save to take their place.
 */
#include <random>

#include <nlohmann/json.hpp>

#include "SaveTestSupport.h"
#include "engine/core/Cipher.h"
#include "game/frame/save/SaveCipher.h"
#include "game/frame/save/SaveJson.h"

using game::DataSaveHelper;
using nlohmann::ordered_json;
using savetest::ReadFile;
using savetest::WriteFile;

namespace {

class SaveFile : public savetest::SaveTest {};

// The order of directory entries is not defined, so callers should not rely on the order of the
// result.
std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("GameDataSave.save.broken-"))
            found.push_back(entry.path());
    return found;
}

}  // namespace

TEST_F(SaveFile, FirstStartMakesAnEmptyFileAndTheWriteIsOneLineThatOpenSslReads) {
    EXPECT_FALSE(DataSaveHelper::SaveData()) << "nothing is written before the save is loaded";
    EXPECT_FALSE(std::filesystem::exists(File()));
    // With no file present, loading creates an empty one, and reads then give their defaults.
    DataSaveHelper::LoadData();
    ASSERT_TRUE(std::filesystem::exists(File()));
    EXPECT_EQ(std::filesystem::file_size(File()), 0u);
    EXPECT_EQ(DataSaveHelper::GetInt("305", 0), 0);

    DataSaveHelper::SetInt("305", 7);
    DataSaveHelper::SetString("304", "名字");
    DataSaveHelper::SetDouble("300", 12.5);
    DataSaveHelper::SetBool("100", false);
    ASSERT_TRUE(DataSaveHelper::SaveData());

    const std::string text = ReadFile(File());
    // The alphabet has no line break in it, so this also proves that the file is a single line.
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    const std::string plain = DecipherWithOpenSsl();
    EXPECT_NE(plain.find("\n  \"305\": 7"), std::string::npos) << "written indented";
    // The plain text must not begin with a UTF-8 byte order mark.
    EXPECT_FALSE(plain.starts_with("\xEF\xBB\xBF"));
    EXPECT_EQ(ordered_json::parse(plain),
              ordered_json::parse(R"({"305":7,"304":"名字","300":12.5,"100":false})"));
    EXPECT_FALSE(std::filesystem::exists(File().string() + ".tmp"));

    // The second write must match the first byte for byte, so nothing random may enter the
    // enciphering.
    ASSERT_TRUE(DataSaveHelper::SaveData());
    EXPECT_EQ(ReadFile(File()), text) << "the same object enciphers to the same file";
}

TEST_F(SaveFile, AFileEncipheredByOpenSslIsReadAndUnknownMembersAreWrittenBack) {
    WriteWithOpenSsl(R"({"999":{"future":[1,2,{"x":null}]},"305":3,"zz":"keep me"})");
    EXPECT_EQ(DataSaveHelper::GetInt("305", 0), 3);
    DataSaveHelper::SetInt("104", 5);
    DataSaveHelper::SetInt("305", 4);
    ASSERT_TRUE(DataSaveHelper::SaveData());
    // The dumped texts are compared so that the order of members counts: 305 keeps its place with
    // the new value, and the new 104 goes to the end.
    EXPECT_EQ(ordered_json::parse(DecipherWithOpenSsl()).dump(),
              R"({"999":{"future":[1,2,{"x":null}]},"305":4,"zz":"keep me","104":5})")
        << "members keep their places; an existing member is replaced in place";
    EXPECT_EQ(Errors(), 0);
}

TEST_F(SaveFile, AFileWhosePadBytesAreRandomIsRead) {
    // Only the last pad byte gives the padding's length; a writer may fill the rest with anything.
    std::string padded = R"({"305":9,"304":"pad"})";
    // The text has 21 bytes, so with blocks of 16 the padding is 16 - 5 = 11 bytes: ten of filler
    // and a last one holding 11.
    const size_t pad = engine::Cipher::BlockSize - padded.size() % engine::Cipher::BlockSize;
    // The fixed seed gives the same filler bytes on each run.
    std::mt19937 random(7);
    for (size_t i = 1; i < pad; ++i)
        padded.push_back(static_cast<char>(random() & 0xFF));
    padded.push_back(static_cast<char>(pad));
    ASSERT_GT(pad, 2u);
    // The input already fills whole blocks, so AesEncrypt adds a block of padding of its own.
    // Cutting the result to the input's length removes it and leaves the hand-made padding at the
    // end.
    const std::string cipher = engine::Cipher::AesEncrypt(NORVANE_SAVE_KEY, padded).substr(0, padded.size());
    WriteFile(File(), engine::Cipher::Base64Encode(cipher));
    EXPECT_EQ(DataSaveHelper::GetInt("305", 0), 9);
    EXPECT_EQ(DataSaveHelper::GetString("304", ""), "pad");
    EXPECT_EQ(Errors(), 0);
}

TEST_F(SaveFile, TypedMembersGiveDefaultsWhenAbsentOrOfAnotherForm) {
    WriteWithOpenSsl(
        R"({"i":"7","huge":1e30,"big":4294967296,"neg":-3,"whole":5.0,"frac":5.5,"b":1,"s":3,"d":"x"})");
    EXPECT_EQ(DataSaveHelper::GetInt("missing", 9), 9);
    EXPECT_EQ(DataSaveHelper::GetInt("i", 9), 9);
    EXPECT_EQ(DataSaveHelper::GetInt("huge", 9), 9);
    // 4294967296 is 2 to the power 32 and would wrap to 0 in an int; a number out of range gives
    // the default instead.
    EXPECT_EQ(DataSaveHelper::GetInt("big", 9), 9);
    EXPECT_EQ(DataSaveHelper::GetInt("neg", 9), -3);
    // A number with a decimal point is accepted as an integer when its value is whole, so 5.0
    // reads as 5, while 5.5 gives the default and is not truncated.
    EXPECT_EQ(DataSaveHelper::GetInt("whole", 9), 5);
    EXPECT_EQ(DataSaveHelper::GetInt("frac", 9), 9);
    EXPECT_EQ(DataSaveHelper::GetBool("b", true), true);
    EXPECT_EQ(DataSaveHelper::GetString("s", "dflt"), "dflt");
    EXPECT_EQ(DataSaveHelper::GetDouble("d", 1.5), 1.5);
    EXPECT_EQ(DataSaveHelper::GetDouble("neg", 1.5), -3.0);
    // Presence does not depend on form: the member exists although reading it as an integer gave
    // the default.
    EXPECT_TRUE(DataSaveHelper::IsHaveKey("i"));
    EXPECT_FALSE(DataSaveHelper::IsHaveKey("missing"));

    DataSaveHelper::SetInt("s", 1);  // a set replaces a member of any form
    EXPECT_EQ(DataSaveHelper::GetInt("s", 0), 1);
    // Containers are stored as JSON text in a string member, which is why GetString can read one
    // back.
    game::SetDic("107", game::Dictionary<int, int>{{0, 10000}});
    EXPECT_EQ(DataSaveHelper::GetString("107", ""), R"({"0":10000})");
    EXPECT_EQ((game::GetDic<int, int>("107")), (game::Dictionary<int, int>{{0, 10000}}));
    game::SetList("list", std::vector<int>{3, 1, 2});
    EXPECT_EQ(game::GetList<int>("list"), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(game::GetList<int>("i", {8}), (std::vector<int>{8}))
        << "text that is not a list gives the default";
}

TEST_F(SaveFile, AFailedWriteLeavesTheOldFileWhole) {
    DataSaveHelper::SetInt("305", 1);
    ASSERT_TRUE(DataSaveHelper::SaveData());
    const std::string before = ReadFile(File());
    // A directory at the temporary path makes the write fail before the real file is touched.
    std::filesystem::create_directory(File().string() + ".tmp");  // the temporary file cannot be made
    DataSaveHelper::SetInt("305", 2);
    EXPECT_FALSE(DataSaveHelper::SaveData());
    EXPECT_EQ(ReadFile(File()), before);
    EXPECT_EQ(Errors(), 1);
}

TEST_F(SaveFile, ReWriteAllDataReplacesTheObjectOnlyWithTextThatReads) {
    DataSaveHelper::SetInt("a", 1);
    // Text that cannot be decoded is refused, and the object in memory keeps its members.
    EXPECT_FALSE(DataSaveHelper::ReWriteAllData("not base64!"));
    EXPECT_EQ(DataSaveHelper::GetInt("a", 0), 1);
    ASSERT_TRUE(DataSaveHelper::ReWriteAllData(game::SaveCipher::Encode(R"({"b":2})")));
    EXPECT_FALSE(DataSaveHelper::IsHaveKey("a"));
    // No SaveData call comes before this, so ReWriteAllData has written the file as well as
    // replaced the object.
    EXPECT_EQ(ordered_json::parse(DecipherWithOpenSsl()), ordered_json::parse(R"({"b":2})"));
    DataSaveHelper::ClearData();
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(DataSaveHelper::GetInt("b", 0), 2) << "clearing the file leaves memory alone";
}

// Each damaged file in a process of its own, since the save loads once per run.
struct DamagedCase {
    const char* Name;
    std::string Text;
    // GoogleTest finds this function by argument lookup and prints the case's name instead of the
    // contents of the struct.
    friend void PrintTo(const DamagedCase& damaged, std::ostream* out) { *out << damaged.Name; }
};

// The save fixture supplies the folder and log checks, and the second base adds GetParam, which
// TEST_P needs.
class DamagedSave : public savetest::SaveTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedSave, IsMovedAsideLoggedAndNeverOverwritten) {
    const std::string damaged = GetParam().Text;
    WriteFile(File(), damaged);
    // The clock has to be set before the first read, because loading stamps the moved file's name
    // with it. The last second of a month shows a shift in zone or rounding in the date as well as
    // in the time.
    game::DataSaveHelper::SetUnixClock([] { return 1706745599LL; });  // 2024-01-31 23:59:59 UTC
    // This first read triggers the load, which finds the damage, moves the file and begins an
    // empty save.
    EXPECT_EQ(DataSaveHelper::GetInt("305", -1), -1) << "a fresh save";
    EXPECT_EQ(Errors(), 1);
    EXPECT_FALSE(LogMentions("SECRET")) << "save contents never reach the log";
    EXPECT_FALSE(LogMentions(NORVANE_SAVE_KEY));

    const auto aside = AsideFiles(Folder);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].filename(), "GameDataSave.save.broken-20240131-235959");
    EXPECT_EQ(ReadFile(aside[0]), damaged);

    DataSaveHelper::SetInt("305", 2);
    ASSERT_TRUE(DataSaveHelper::SaveData()) << "the fresh save is written";
    EXPECT_EQ(ordered_json::parse(DecipherWithOpenSsl()), ordered_json::parse(R"({"305":2})"));
    // The moved file is compared again after the save, to show that writing the fresh one left it
    // alone.
    EXPECT_EQ(ReadFile(aside[0]), damaged);
}

namespace {

// The text is enciphered properly, so a case built with it gets through deciphering and fails on
// its JSON.
std::string Sealed(std::string_view plain) {
    return game::SaveCipher::Encode(plain);
}

// One cipher block whose deciphered last byte is no padding length at all.
std::string BadPadding() {
    // The last byte is 17, more than the 16 bytes of a block, so it cannot be a padding length.
    const std::string block = std::string(15, 'S') + "\x11";
    // Keeping only the first 16 bytes drops the padding block that AesEncrypt adds, so the 17
    // stays the final byte.
    return engine::Cipher::Base64Encode(engine::Cipher::AesEncrypt(NORVANE_SAVE_KEY, block).substr(0, 16));
}

// A depth of 2 gives [[]], which is well-formed JSON, so only the depth can be the reason to
// refuse it.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

}  // namespace

// The cases fail at successive stages of reading: the Base64 text, whole blocks (12 bytes are not
// a multiple of 16), the padding, the JSON syntax, the object at the top, and the nesting. The
// 100000 levels must be refused without exhausting the stack. Each name becomes part of a test
// name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSave,
    ::testing::Values(DamagedCase{"NotBase64", std::string("SECRET not base64 at all")},
                      DamagedCase{"PartialBlock", engine::Cipher::Base64Encode("SECRET-block")},
                      DamagedCase{"BadPadding", BadPadding()},
                      DamagedCase{"NotJson", Sealed(R"({"SECRET": })")},
                      DamagedCase{"NotAnObject", Sealed(R"(["SECRET"])")},
                      DamagedCase{"TooDeep", Sealed(R"({"SECRET":)" + Nested(100000) + "}")}),
    [](const auto& info) { return std::string(info.param.Name); });
