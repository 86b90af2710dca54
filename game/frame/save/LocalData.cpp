#include "game/frame/save/LocalData.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace game {

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return fmt::format("{}", value);
    // Far more digits than a double holds at the sizes the game shows, so the digit after the last kept
    // one decides exactly, and a true half (which a double can hold exactly) shows as 5 then zeros.
    std::string digits = fmt::format("{:.{}f}", std::fabs(value), decimals + 25);
    const size_t point = digits.find('.');
    const size_t cut = decimals == 0 ? point : point + 1 + static_cast<size_t>(decimals);
    const bool up = digits[cut == point ? point + 1 : cut] >= '5';
    std::string kept = digits.substr(0, cut);
    if (up) {
        size_t i = kept.size();
        while (i > 0) {
            --i;
            if (kept[i] == '.') continue;
            if (kept[i] != '9') {
                ++kept[i];
                break;
            }
            kept[i] = '0';
            if (i == 0) kept.insert(kept.begin(), '1');
        }
    }
    const bool zero = kept.find_first_not_of("0.") == std::string::npos;
    return (value < 0 && !zero ? "-" : "") + kept;
}

std::string FormatNumber(double value, std::string_view format) {
    int places = 0;
    if (format.size() >= 1) {
        const auto [end, error] = std::from_chars(format.data() + 1, format.data() + format.size(), places);
        if ((error != std::errc() && format.size() > 1) || end != format.data() + format.size() ||
            places > 15)
            return FormatNumber(value, {});
    }
    switch (format.empty() ? ' ' : format[0]) {
        case 'F':
        case 'f':
            return FormatFixed(value, places);
        case 'D':
        case 'd': {
            const auto whole = static_cast<long long>(std::llround(value));
            std::string text = std::to_string(whole < 0 ? -whole : whole);
            if (text.size() < static_cast<size_t>(places))
                text.insert(0, static_cast<size_t>(places) - text.size(), '0');
            return (whole < 0 ? "-" : "") + text;
        }
        default:
            return fmt::format("{}", value);
    }
}

int LocalDataInt::LoadValue() {
    const int value = DataSaveHelper::GetInt(Key(), DefaultValue());
    return value < _min || value > _max ? DefaultValue() : value;
}

double LocalDataDouble::LoadValue() {
    const double value = DataSaveHelper::GetDouble(Key(), DefaultValue());
    return value < _min ? DefaultValue() : value;
}

}  // namespace game
