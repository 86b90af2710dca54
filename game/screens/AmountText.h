#pragma once

#include <string>

namespace game {

/// How the information bar writes an amount so that it always fits its field: whole numbers up to
/// `WholeDigits` digits, longer ones in the short form of the number helpers ("1.23M", "45.6aa").
///
/// Stateless; every call stands alone.
class AmountText {
public:
    /// The most digits an amount is shown with in full; the bar's fields are sized for this many.
    static constexpr size_t WholeDigits = 6;
    /// The largest amount that is shown in full (and that the bar's counters count through).
    static constexpr double LargestWhole = 999999;
    /// The longest number the short form can write with three digits before its last unit ("999.99az").
    static constexpr size_t MostShortDigits = 93;

    /// The amount rounded to a whole number (halves away from zero), in full or in the short form.
    /// Negative, infinite or undefined amounts show as "0": no balance of the game can be one.
    static std::string Of(double amount);
    /// Whether `text` is a whole number the bar shows in full (so a counter can start from it).
    static bool IsWhole(const std::string& text);
};

}  // namespace game
