/*
 * Type checks for JSON members that record an issue under the member's key path instead of
 * throwing, so one pass can gather many problems. Callers test IsObject first, then use the
 * boolean results to decide whether a value may be read. Member and Item build the paths, and
 * ReadVec3 does the matching read once content is loaded.
 */
#include "engine/animation/JsonChecks.h"

#include <algorithm>

#include <fmt/format.h>

namespace engine::animation_detail {

// At the root the path is the bare key; deeper down, "bones[2]" and "name" give "bones[2].name".
std::string Member(const std::string& at, std::string_view key) {
    return at.empty() ? std::string(key) : fmt::format("{}.{}", at, key);
}

std::string Item(const std::string& at, std::string_view key, size_t index) {
    return fmt::format("{}[{}]", Member(at, key), index);
}

void Issues::UnknownKeys(const Json& object, const std::string& at,
                         std::initializer_list<std::string_view> known) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) Add(Member(at, key), "unknown key");
    }
}

bool Issues::IsObject(const Json& object, const std::string& at) {
    if (object.is_object()) return true;
    Add(at.empty() ? "(root)" : at, "expected an object");
    return false;
}

// False means absent or of the wrong type, and an absent optional member leaves no issue. The
// contains test must come first, because reading a missing key through a const Json is undefined.
bool Issues::Number(const Json& object, const std::string& at, const char* key, bool required) {
    if (!object.contains(key)) {
        if (required) Add(Member(at, key), "missing");
        return false;
    }
    if (object[key].is_number()) return true;
    Add(Member(at, key), "expected a number");
    return false;
}

bool Issues::Text(const Json& object, const std::string& at, const char* key, bool required) {
    if (!object.contains(key)) {
        if (required) Add(Member(at, key), "missing");
        return false;
    }
    if (object[key].is_string()) return true;
    Add(Member(at, key), "expected text");
    return false;
}

bool Issues::Boolean(const Json& object, const std::string& at, const char* key) {
    if (!object.contains(key)) return false;
    if (object[key].is_boolean()) return true;
    Add(Member(at, key), "expected true or false");
    return false;
}

bool Issues::Vector3(const Json& object, const std::string& at, const char* key) {
    if (!object.contains(key)) return false;
    const Json& v = object[key];
    if (v.is_array() && v.size() == 3 &&
        std::all_of(v.begin(), v.end(), [](const Json& n) { return n.is_number(); }))
        return true;
    Add(Member(at, key), "expected [x, y, z]");
    return false;
}

bool Issues::Array(const Json& object, const std::string& at, const char* key) {
    if (!object.contains(key)) return false;
    if (object[key].is_array()) return true;
    Add(Member(at, key), "expected a list");
    return false;
}

// Checks only that there are three elements; their being numbers is left to Issues::Vector3.
Vec3 ReadVec3(const Json& value, Vec3 fallback) {
    if (!value.is_array() || value.size() != 3) return fallback;
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

}  // namespace engine::animation_detail
