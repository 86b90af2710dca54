#include "game/frame/save/SaveJson.h"

namespace game {
namespace {

// Deepest bracket nesting outside strings; stops counting once past the limit.
int Nesting(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size() && deepest <= MaxSaveNesting; ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

std::optional<SaveJsonValue> ParseSaveJson(std::string_view text) {
    if (Nesting(text) > MaxSaveNesting) return std::nullopt;
    SaveJsonValue json = SaveJsonValue::parse(text, nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

bool ReadSaveJson(const SaveJsonValue& json, int& out) {
    using Limits = std::numeric_limits<int>;
    if (json.is_number_unsigned()) {
        const auto value = json.get<uint64_t>();
        if (value > static_cast<uint64_t>(Limits::max())) return false;
        out = static_cast<int>(value);
        return true;
    }
    if (json.is_number_integer()) {
        const auto value = json.get<int64_t>();
        if (value < Limits::min() || value > Limits::max()) return false;
        out = static_cast<int>(value);
        return true;
    }
    if (json.is_number_float()) {  // another writer may store whole numbers as 5.0
        const double value = json.get<double>();
        if (!(value >= Limits::min() && value <= Limits::max()) || std::trunc(value) != value) return false;
        out = static_cast<int>(value);
        return true;
    }
    return false;
}

bool ReadSaveJson(const SaveJsonValue& json, int64_t& out) {
    using Limits = std::numeric_limits<int64_t>;
    if (json.is_number_unsigned()) {
        const auto value = json.get<uint64_t>();
        if (value > static_cast<uint64_t>(Limits::max())) return false;
        out = static_cast<int64_t>(value);
        return true;
    }
    if (json.is_number_integer()) {
        out = json.get<int64_t>();
        return true;
    }
    if (json.is_number_float()) {  // whole seconds written as 1.7e9 by another writer
        const double value = json.get<double>();
        // 2^63 is exact as a double, and the first value out of range
        if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0) || std::trunc(value) != value)
            return false;
        out = static_cast<int64_t>(value);
        return true;
    }
    return false;
}

bool ReadSaveJson(const SaveJsonValue& json, bool& out) {
    if (!json.is_boolean()) return false;
    out = json.get<bool>();
    return true;
}

bool ReadSaveJson(const SaveJsonValue& json, double& out) {
    if (!json.is_number()) return false;
    const double value = json.get<double>();
    if (!std::isfinite(value)) return false;
    out = value;
    return true;
}

bool ReadSaveJson(const SaveJsonValue& json, float& out) {
    double value = 0;
    if (!ReadSaveJson(json, value) || std::fabs(value) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(value);
    return true;
}

bool ReadSaveJson(const SaveJsonValue& json, std::string& out) {
    if (!json.is_string()) return false;
    out = json.get<std::string>();
    return true;
}

}  // namespace game
