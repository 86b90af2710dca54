/*
 * Does signed arithmetic on decimal digit strings, with the sign held apart from the magnitude.
 * Addition looks at the signs to choose between adding and subtracting magnitudes, and subtraction
 * adds the negated operand. Normalise keeps one spelling per value, which the memberwise equality
 * and the length comparison both depend on.
 */
#include "game/frame/BigInteger.h"

#include <algorithm>

namespace game {

BigInteger::BigInteger(long long value) {
    _negative = value < 0;
    // Negating in unsigned arithmetic also covers the smallest long long, whose magnitude does not
    // fit the signed type.
    unsigned long long magnitude = _negative ? 0ull - static_cast<unsigned long long>(value) : value;
    _digits = std::to_string(magnitude);
}

bool BigInteger::TryParse(std::string_view text, BigInteger& value) {
    value = BigInteger();
    BigInteger parsed;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        parsed._negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // A lone sign fails too, since nothing is left once it is removed.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    parsed._digits = std::string(text);
    parsed.Normalise();
    value = parsed;
    return true;
}

void BigInteger::Normalise() {
    size_t first = _digits.find_first_not_of('0');
    _digits = first == std::string::npos ? "0" : _digits.substr(first);
    // Zero drops its sign, so parsing "-0" or negating 0 gives a value equal to 0.
    if (_digits == "0") _negative = false;
}

int BigInteger::CompareMagnitudes(const std::string& a, const std::string& b) {
    // With no leading zeros the longer number is the larger; at equal length, text order is
    // numeric order.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

std::string BigInteger::AddMagnitudes(const std::string& a, const std::string& b) {
    std::string sum;
    int carry = 0;
    // Works from the last digit, and a leftover carry buys one more round: 95 + 7 pushes 2, 0, 1,
    // reversed to 102.
    for (size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
        int digit = carry;
        if (i < a.size()) digit += a[a.size() - 1 - i] - '0';
        if (i < b.size()) digit += b[b.size() - 1 - i] - '0';
        sum.push_back(static_cast<char>('0' + digit % 10));
        carry = digit / 10;
    }
    std::reverse(sum.begin(), sum.end());
    return sum;
}

std::string BigInteger::SubtractMagnitudes(const std::string& a, const std::string& b) {
    std::string difference;
    int borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        // Needs a >= b, or a borrow would be left over. 102 - 95 gives "007", whose zeros the
        // caller's Normalise trims.
        int digit = (a[a.size() - 1 - i] - '0') - borrow - (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
        borrow = digit < 0;
        difference.push_back(static_cast<char>('0' + digit + (borrow ? 10 : 0)));
    }
    std::reverse(difference.begin(), difference.end());
    return difference;
}

BigInteger BigInteger::operator+(const BigInteger& other) const {
    BigInteger result;
    if (_negative == other._negative) {
        result._digits = AddMagnitudes(_digits, other._digits);
        result._negative = _negative;
    } else if (CompareMagnitudes(_digits, other._digits) >= 0) {
        result._digits = SubtractMagnitudes(_digits, other._digits);
        result._negative = _negative;
    } else {
        // The larger magnitude gives the sign: 5 + -8 computes 8 - 5 and becomes -3.
        result._digits = SubtractMagnitudes(other._digits, _digits);
        result._negative = other._negative;
    }
    result.Normalise();
    return result;
}

BigInteger BigInteger::operator-() const {
    BigInteger result = *this;
    result._negative = !_negative;
    result.Normalise();
    return result;
}

BigInteger BigInteger::operator-(const BigInteger& other) const {
    return *this + -other;
}

std::string BigInteger::ToString() const {
    return _negative ? "-" + _digits : _digits;
}

}  // namespace game
