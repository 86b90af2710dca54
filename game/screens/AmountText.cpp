#include "game/screens/AmountText.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "game/frame/StringHelper.h"

namespace game {

std::string AmountText::Of(double amount) {
    if (!std::isfinite(amount) || amount < 0.5) return "0";
    std::string digits = StringHelper::F0(amount);
    if (digits.size() <= WholeDigits) return digits;
    // The last unit of the short form covers up to three leading digits; past it, the largest it can show.
    if (digits.size() > MostShortDigits) digits.assign(MostShortDigits, '9');
    return StringHelper::SetNumToKMB(digits);
}

bool AmountText::IsWhole(const std::string& text) {
    return !text.empty() && text.size() <= WholeDigits &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace game
