/*
 * Pins down the exact results of the text, number, random, list and vector helpers, edge cases
 * above all. Parsing helpers differ in how they treat bad input: number cells and hex throw, big
 * integers become 0, and vectors become zero with a logged error. Random helpers are checked by
 * range and by repeatability, not by particular values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "game/frame/ListHelper.h"
#include "game/frame/MathHelper.h"
#include "game/frame/RandomHelper.h"
#include "game/frame/StringHelper.h"
#include "tests/game/frame/LogCapture.h"

using game::StringHelper;

TEST(Cells, SplittingIntoNumbersAndTexts) {
    EXPECT_EQ(StringHelper::ToIntArr("1||3", '|'), (std::vector<int>{1, 0, 3}));
    // Empty text is one empty cell for ToIntArr, giving a single 0, but no cells at all for the
    // List forms. Empty cells between or after separators still count as 0.
    EXPECT_EQ(StringHelper::ToIntArr("", '|'), (std::vector<int>{0}));
    EXPECT_EQ(StringHelper::ToIntArr("1.2.10", '.'), (std::vector<int>{1, 2, 10}));
    EXPECT_EQ(StringHelper::ToIntList("", '|'), (std::vector<int>{}));
    EXPECT_EQ(StringHelper::ToIntList("-4|5|", '|'), (std::vector<int>{-4, 5, 0}));
    EXPECT_EQ(StringHelper::ToFloatList("0.5||2", '|'), (std::vector<float>{0.5f, 0, 2}));
    EXPECT_EQ(StringHelper::ToStrList("a||b", '|'), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(StringHelper::ToStrList("", '|'), (std::vector<std::string>{}));
    // A string separator is treated as a pattern, so each run of digits splits the text. The
    // explicit std::string picks this overload over the single character.
    EXPECT_EQ(StringHelper::ToStrList("a12b3c", std::string("[0-9]+")),
              (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_THROW(StringHelper::ToIntArr("1|x", '|'), std::invalid_argument);
    // A cell must be a number to its end; 12a is refused and not read as 12.
    EXPECT_THROW(StringHelper::ToIntList("12a", '|'), std::invalid_argument);
}

TEST(Numbers, ShortFormsCutAfterTwoDigits) {
    // Digits are cut, not rounded: 123456 is 123.456K and shows as 123.45K. Two zero decimals are
    // dropped, so 1005 becomes 1.00K and then 1K, while 1500 keeps 1.50K.
    const std::pair<const char*, const char*> cases[] = {
        {"999", "999"},        {"1000", "1K"},
        {"1234", "1.23K"},     {"1500", "1.50K"},
        {"123456", "123.45K"}, {"1234567", "1.23M"},
        {"1000000", "1M"},     {"1005", "1K"},
        {"1999999", "1.99M"},  {"1000000000000000", "1aa"},
    };
    for (auto [digits, shown] : cases)
        EXPECT_EQ(StringHelper::SetNumToKMB(digits), shown) << digits;

    std::string unit;
    // The result is the power of ten the unit stands for. 10^15 is "aa", and "az" lies 25 steps of
    // three further: 15 + 75 = 90.
    EXPECT_EQ(StringHelper::GetNumUnit(std::string(200, '9'), 3, unit), 90);  // the last unit, "az", caps it
    EXPECT_EQ(unit, "az");
    // The unit still holds "az" from the call before, so a number too short for one must clear it.
    EXPECT_EQ(StringHelper::GetNumUnit("123", 3, unit), 0);
    EXPECT_EQ(unit, "");
}

TEST(Numbers, GroupedForms) {
    EXPECT_EQ(StringHelper::SetNum("123456"), "123,456");
    EXPECT_EQ(StringHelper::SetNum("1234"), "1,234");
    // Up to six digits are shown in full. Beyond that the last three, or six, are cut off and
    // replaced by K or M, leaving 1,234 in both cases here.
    EXPECT_EQ(StringHelper::SetNum("1234567"), "1,234K");
    EXPECT_EQ(StringHelper::SetNum("1234567890"), "1,234M");
}

TEST(Numbers, DisplayedHalvesRoundAwayFromZero) {
    EXPECT_EQ(StringHelper::F0(0.5), "1");
    // Rounding to even, as printf commonly does, would give 2. The inputs 0.5, 2.5 and 0.25 are
    // exact in binary, so these are true halves.
    EXPECT_EQ(StringHelper::F0(2.5), "3");
    EXPECT_EQ(StringHelper::F0(-2.5), "-3");
    // A negative number that rounds to zero loses its sign.
    EXPECT_EQ(StringHelper::F0(-0.4), "0");
    EXPECT_EQ(StringHelper::F1(0.25), "0.3");
    EXPECT_EQ(StringHelper::F1(-0.25), "-0.3");
    EXPECT_EQ(StringHelper::F1(12), "12.0");
}

// The first operand is 10^20, beyond what 64 bits can hold, so the subtraction has to work on big
// integers throughout.
TEST(Numbers, BigTextArithmetic) {
    EXPECT_EQ(StringHelper::subtraction("100000000000000000000", game::BigInteger(1)),
              "99999999999999999999");
    EXPECT_EQ(StringHelper::subtraction("5", game::BigInteger(10)), "-5");
    EXPECT_EQ(StringHelper::subtraction("-5", game::BigInteger(-5)), "0");
    // One bad character voids the whole text and gives 0; the leading 12 is not kept and nothing
    // is thrown.
    EXPECT_EQ(StringHelper::ToBigInteger("12x").ToString(), "0");
    EXPECT_EQ(StringHelper::ToBigInteger("007").ToString(), "7");
}

TEST(Texts, FormattingBytesAndVectors) {
    EXPECT_EQ(StringHelper::Fmt("{1}-{0}", 7, "a"), "a-7");
    // Comparing addresses shows that a repeated number returns the same stored string and not a
    // new one.
    EXPECT_EQ(&StringHelper::IntToString(42), &StringHelper::IntToString(42));
    EXPECT_EQ(StringHelper::IntToString(-3), "-3");
    EXPECT_EQ(StringHelper::HexToBytes("0aFf10"), (std::vector<uint8_t>{0x0a, 0xff, 0x10}));
    try {
        StringHelper::HexToBytes("abc");
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "The binary key cannot have an odd number of digits: abc");
    }
    EXPECT_THROW(StringHelper::HexToBytes("zz"), std::invalid_argument);
    EXPECT_EQ(StringHelper::ToUtf8("雷"), (std::vector<uint8_t>{0xe9, 0x9b, 0xb7}));

    EXPECT_EQ(StringHelper::strToVector3("1,-2,3"), engine::Vec3(1, -2, 3));
    // Capturing starts after the valid parse, so the two errors counted below belong to the two
    // malformed texts.
    gametest::LogCapture log;
    EXPECT_EQ(StringHelper::strToVector3("1,x,3"), engine::Vec3(0));
    EXPECT_EQ(StringHelper::strToVector3("1,2"), engine::Vec3(0));
    EXPECT_EQ(log.Errors.size(), 2u);
}

TEST(Random, RangesExcludeTheUpperBound) {
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(game::RandomHelper::RandomNumber(0, 1), 0);
    // An empty range returns its lower bound instead of failing.
    EXPECT_EQ(game::RandomHelper::RandomNumber(5, 5), 5);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i)
        seen.insert(game::RandomHelper::RandomNumber(3, 5));
    EXPECT_EQ(seen, (std::set<int>{3, 4}));
    for (int i = 0; i < 300; ++i) {
        std::string letters = game::RandomHelper::RandomLetter();
        ASSERT_EQ(letters.size(), 3u);
        // Z counts as a failure: the letters run from A to Y.
        for (char c : letters)
            ASSERT_TRUE(c >= 'A' && c <= 'Y') << letters;
    }
}

TEST(Random, OneSeedGivesOneSequence) {
    auto draw = [] {
        std::vector<int> numbers;
        for (int i = 0; i < 20; ++i)
            numbers.push_back(game::RandomHelper::RandomNumber(0, 1000000));
        return numbers;
    };
    // Seeding restarts the sequence RandomNumber draws from. Twenty numbers below a million make
    // an accidental match between two seeds practically impossible.
    game::RandomHelper::Seed(77);
    auto first = draw();
    game::RandomHelper::Seed(77);
    EXPECT_EQ(draw(), first);
    game::RandomHelper::Seed(78);
    EXPECT_NE(draw(), first);
}

TEST(Lists, CopiesPicksShufflesAndJoins) {
    using game::ListHelper;
    // An empty list yields the element type's default, 0 or a null pointer, so callers cannot tell
    // a picked 0 from no pick.
    EXPECT_EQ(ListHelper::ListRandom(std::vector<int>{}), 0);
    EXPECT_EQ(ListHelper::ListRandom(std::vector<std::shared_ptr<int>>{}), nullptr);
    EXPECT_EQ(ListHelper::ListRandom(std::vector<int>{9}), 9);

    // The element type is spelled out because nullptr gives the compiler nothing to deduce it
    // from. A null source counts as an empty list.
    EXPECT_TRUE(ListHelper::DeepCopyList<int>(nullptr).empty());
    std::vector<int> source{1, 2, 3};
    auto copy = ListHelper::DeepCopyList(&source);
    copy.push_back(4);
    EXPECT_EQ(source.size(), 3u);

    std::vector<int> deck{1, 2, 3, 4, 5, 6};
    auto shuffled = ListHelper::RandomSortList(deck);
    // Shuffling moves the elements out of the caller's list and leaves it empty. Sorting the
    // result then shows that none was lost or doubled, whatever the order.
    EXPECT_TRUE(deck.empty());
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (std::vector<int>{1, 2, 3, 4, 5, 6}));

    EXPECT_EQ(ListHelper::ArrToString(std::vector<int>{1, 2, 3}, "|"), "1|2|3");
    EXPECT_EQ(ListHelper::ArrToString(std::vector<std::string>{"a"}, ", "), "a");
    EXPECT_EQ(ListHelper::ListToString(std::vector<float>{}, "|"), "");
}

TEST(Vectors, HorizontalDirectionsOfAngles) {
    // A tolerance is needed because float sine and cosine are not exactly 0 at 90 and 180 degrees.
    auto near = [](engine::Vec3 a, engine::Vec3 b) {
        return std::abs(a.x - b.x) < 1e-5f && std::abs(a.y - b.y) < 1e-5f && std::abs(a.z - b.z) < 1e-5f;
    };
    // Angles are in degrees, starting at +z and turning toward +x, so the vector is (sin, 0, cos).
    EXPECT_TRUE(near(game::MathHelper::GetVecBySingle(0), {0, 0, 1}));
    EXPECT_TRUE(near(game::MathHelper::GetVecBySingle(90), {1, 0, 0}));
    EXPECT_TRUE(near(game::MathHelper::GetVecBySingle(180), {0, 0, -1}));
    // Only y is cleared; the vector is not scaled back to unit length.
    EXPECT_EQ(game::MathHelper::ToNoY({1, 2, 3}), engine::Vec3(1, 0, 3));
}
