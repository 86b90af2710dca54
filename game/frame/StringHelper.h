#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "game/frame/BigInteger.h"

namespace game {

/// Text utilities: splitting table cells, display forms of numbers, big-number text arithmetic and a
/// cache of integer texts. A cell piece that is not a number is bad data and throws std::invalid_argument.
class StringHelper {
public:
    /// `str` split at every `single`: an empty piece gives 0; the empty text gives one 0.
    static std::vector<int> ToIntArr(std::string_view str, char single);
    /// Table cells: an empty text gives an empty list, else as ToIntArr.
    static std::vector<int> ToIntList(std::string_view text, char separator);
    static std::vector<float> ToFloatList(std::string_view text, char separator);
    /// Every piece, empty ones included; an empty text gives an empty list.
    static std::vector<std::string> ToStrList(std::string_view text, char separator);
    /// The pieces between the matches of the regular expression `single`; empty list for an empty text.
    static std::vector<std::string> ToStrList(std::string_view str, const std::string& single);

    /// `{0}`, `{1}` ... replaced by the values.
    template <typename... Values>
    static std::string Fmt(std::string_view text, const Values&... values) {
        return fmt::format(fmt::runtime(text), values...);
    }
    /// The decimal text of `value`, made once and then served from the cache (which only grows).
    static const std::string& IntToString(int value);

    /// The text as a whole number of any size; 0 when it does not parse.
    static BigInteger ToBigInteger(std::string_view text);
    static std::string subtraction(std::string_view str, const BigInteger& factor);

    /// How many trailing digits of a `str` of digits a unit replaces when `len` digits are shown before
    /// one; the unit ("" for none) goes to `unit`.
    static int GetNumUnit(std::string_view str, int len, std::string& unit);
    /// Short form of a digit string: 1234 gives "1.23K", 1000 gives "1K" (digits cut, never rounded up).
    static std::string SetNumToKMB(std::string_view numStr);
    /// Grouped form: 123456 gives "123,456", 1234567 gives "1,234K".
    static std::string SetNum(std::string_view numStr);

    /// Displayed numbers with no or one decimal; halves round away from zero.
    static std::string F0(double value);
    static std::string F1(double value);

    /// The text's bytes; texts are UTF-8 throughout, so all three give the same bytes.
    static std::vector<uint8_t> ToBytes(std::string_view text);
    static std::vector<uint8_t> ToByteArray(std::string_view text) { return ToBytes(text); }
    static std::vector<uint8_t> ToUtf8(std::string_view text) { return ToBytes(text); }
    /// Each pair of hexadecimal digits gives a byte; throws std::invalid_argument on an odd count or a bad
    /// digit.
    static std::vector<uint8_t> HexToBytes(std::string_view hexString);

    /// "x,y,z" of integers; anything else is logged and gives the zero vector.
    static engine::Vec3 strToVector3(std::string_view str);
};

}  // namespace game
