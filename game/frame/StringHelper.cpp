/*
 * Turns table-cell text into lists and vectors, and numbers into display text. The number list
 * parsers cut a cell with `Split` into views and convert each piece with `ParsePiece`, so one
 * malformed piece throws and no partial list comes back. The short number forms work on digit
 * strings, not on numeric values, so no integer type limits their length; `GetNumUnit` picks the
 * cut and the unit for both.
 */
#include "game/frame/StringHelper.h"

#include <charconv>
#include <cmath>
#include <map>
#include <stdexcept>

#include "game/frame/LogHelper.h"

// g++ 12 sees an uninitialised member inside its own regex automaton when sanitizers are on; the warning
// is about the standard library's code, not ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop

namespace game {

namespace {

// Units of the short number forms; entry k stands for 10^(3(k+1)).
const std::vector<std::string>& Units() {
    static const std::vector<std::string> units = [] {
        std::vector<std::string> made = {"K", "M", "B", "T"};
        for (char c = 'a'; c <= 'z'; ++c)
            made.push_back(std::string("a") + c);
        return made;
    }();
    return units;
}

// n separators give n + 1 pieces: "1,,2" gives "1", "" and "2", and an empty text gives one empty
// piece. The views point into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + 1)
        pieces.push_back(text.substr(start, at - start));
    pieces.push_back(text.substr(start));
    return pieces;
}

template <typename T>
T ParsePiece(std::string_view piece) {
    if (piece.empty()) return T{};
    if (piece.front() == '+') piece.remove_prefix(1);
    T value{};
    auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // Parsing that stops early is an error as well: "12x" reads 12 but ends at the x. Spaces are
    // not skipped, so " 5" throws too, as does a value out of range for T.
    if (error != std::errc() || end != piece.data() + piece.size())
        throw std::invalid_argument("not a number: \"" + std::string(piece) + "\"");
    return value;
}

template <typename T>
std::vector<T> ParseAll(std::string_view text, char separator) {
    std::vector<T> values;
    for (auto piece : Split(text, separator))
        values.push_back(ParsePiece<T>(piece));
    return values;
}

/// Rounds to `decimals` places with halves away from zero, then prints.
std::string Fixed(double value, int decimals) {
    // Rounding comes before formatting because formatting alone takes an exact half to the even
    // digit: 2.5 with no decimals would print "2", here it prints "3".
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0) rounded = 0;  // no "-0"
    return fmt::format("{:.{}f}", rounded, decimals);
}

}  // namespace

std::vector<int> StringHelper::ToIntArr(std::string_view str, char single) {
    return ParseAll<int>(str, single);
}

std::vector<int> StringHelper::ToIntList(std::string_view text, char separator) {
    // Without this check `Split` would yield one empty piece and the list would hold a single 0.
    if (text.empty()) return {};
    return ParseAll<int>(text, separator);
}

std::vector<float> StringHelper::ToFloatList(std::string_view text, char separator) {
    if (text.empty()) return {};
    return ParseAll<float>(text, separator);
}

std::vector<std::string> StringHelper::ToStrList(std::string_view text, char separator) {
    if (text.empty()) return {};
    std::vector<std::string> pieces;
    for (auto piece : Split(text, separator))
        pieces.emplace_back(piece);
    return pieces;
}

std::vector<std::string> StringHelper::ToStrList(std::string_view str, const std::string& single) {
    if (str.empty()) return {};
    const std::regex pattern(single);
    const std::string text(str);
    std::vector<std::string> pieces;
    size_t start = 0;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern);
         match != std::sregex_iterator(); ++match) {
        if (match->length(0) == 0) continue;  // an empty match splits nothing
        size_t at = static_cast<size_t>(match->position(0));
        pieces.push_back(text.substr(start, at - start));
        start = at + static_cast<size_t>(match->length(0));
    }
    // What follows the last match, or the whole text when nothing matched: "a1b22c" split at
    // "[0-9]+" gives "a", "b" and "c".
    pieces.push_back(text.substr(start));
    return pieces;
}

const std::string& StringHelper::IntToString(int value) {
    // Map nodes stay put as the map grows, so references returned earlier remain valid.
    static auto* cache = new std::map<int, std::string>();  // kept for the run
    auto found = cache->find(value);
    if (found == cache->end()) found = cache->emplace(value, std::to_string(value)).first;
    return found->second;
}

BigInteger StringHelper::ToBigInteger(std::string_view text) {
    BigInteger value;
    BigInteger::TryParse(text, value);
    return value;
}

std::string StringHelper::subtraction(std::string_view str, const BigInteger& factor) {
    return (ToBigInteger(str) - factor).ToString();
}

int StringHelper::GetNumUnit(std::string_view str, int len, std::string& unit) {
    const int length = static_cast<int>(str.size());
    if (len >= length) {
        unit.clear();
        return 0;
    }
    // Rounds the digits beyond `len` up to whole groups of three. With `len` 3, 6 digits give k =
    // 0 (cut 3, "K") and 7 give k = 1 (cut 6, "M"). The cap is the last index of `Units` ("az"),
    // so still longer numbers keep more leading digits instead.
    const int k = std::min(29, (length - len - 1) / 3);
    unit = Units()[static_cast<size_t>(k)];
    return 3 * k + 3;
}

std::string StringHelper::SetNumToKMB(std::string_view numStr) {
    std::string unit;
    const size_t n = static_cast<size_t>(GetNumUnit(numStr, 3, unit));
    std::string head(numStr.substr(0, numStr.size() - n));
    // A cut is at least three digits long, so two decimals are there to take: "1234" has n = 3 and
    // head "1", and gets ".23".
    if (n > 0) head += "." + std::string(numStr.substr(head.size(), 2));
    std::string text = head + unit;
    // Only a full ".00" goes: 1500 stays "1.50K".
    for (size_t at; (at = text.find(".00")) != std::string::npos;)
        text.erase(at, 3);
    return text;
}

std::string StringHelper::SetNum(std::string_view numStr) {
    std::string unit;
    const size_t n = static_cast<size_t>(GetNumUnit(numStr, 6, unit));
    std::string head(numStr.substr(0, numStr.size() - n));
    // Commas go in from the right, so positions still to come do not shift; stopping at 3 keeps
    // one from landing in front of "123".
    for (size_t at = head.size(); at > 3; at -= 3)
        head.insert(at - 3, ",");
    return head + unit;
}

std::string StringHelper::F0(double value) {
    return Fixed(value, 0);
}

std::string StringHelper::F1(double value) {
    return Fixed(value, 1);
}

std::vector<uint8_t> StringHelper::ToBytes(std::string_view text) {
    return {text.begin(), text.end()};
}

std::vector<uint8_t> StringHelper::HexToBytes(std::string_view hexString) {
    if (hexString.size() % 2 != 0)
        throw std::invalid_argument(
            Fmt("The binary key cannot have an odd number of digits: {0}", std::string(hexString)));
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < hexString.size(); i += 2) {
        uint8_t byte = 0;
        // Both characters must be consumed, so "1g" fails although its first digit parses; "0aff"
        // gives 10 and 255.
        auto [end, error] = std::from_chars(hexString.data() + i, hexString.data() + i + 2, byte, 16);
        if (error != std::errc() || end != hexString.data() + i + 2)
            throw std::invalid_argument("not a hexadecimal pair: " + std::string(hexString.substr(i, 2)));
        bytes.push_back(byte);
    }
    return bytes;
}

engine::Vec3 StringHelper::strToVector3(std::string_view str) {
    try {
        auto pieces = Split(str, ',');
        if (pieces.size() < 3)
            throw std::invalid_argument("fewer than three numbers in \"" + std::string(str) + "\"");
        for (size_t i = 0; i < 3; ++i) {
            // `ParsePiece` would turn an empty piece into 0, so "1,,3" is refused here first.
            if (pieces[i].empty())
                throw std::invalid_argument("an empty number in \"" + std::string(str) + "\"");
        }
        return {static_cast<float>(ParsePiece<int>(pieces[0])),
                static_cast<float>(ParsePiece<int>(pieces[1])),
                static_cast<float>(ParsePiece<int>(pieces[2]))};
    } catch (const std::exception& error) {
        LogHelper::LogError(error);
        return {};
    }
}

}  // namespace game
