#pragma once

#include <string>
#include <string_view>

namespace game {

/// A whole number of any size, kept as decimal digits: enough for the display arithmetic on currency
/// texts (parse, subtract, print).
class BigInteger {
public:
    BigInteger() = default;
    explicit BigInteger(long long value);
    /// An optional sign and decimal digits; false (and the value left 0) for anything else.
    static bool TryParse(std::string_view text, BigInteger& value);

    BigInteger operator-(const BigInteger& other) const;
    BigInteger operator+(const BigInteger& other) const;
    BigInteger operator-() const;
    bool operator==(const BigInteger&) const = default;
    std::string ToString() const;

private:
    static std::string AddMagnitudes(const std::string& a, const std::string& b);
    /// a - b for magnitudes with a >= b.
    static std::string SubtractMagnitudes(const std::string& a, const std::string& b);
    static int CompareMagnitudes(const std::string& a, const std::string& b);
    void Normalise();

    bool _negative = false;
    std::string _digits = "0";  ///< most significant first, no leading zeros
};

}  // namespace game
