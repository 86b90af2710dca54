#pragma once

// Small helpers the animation content checks share; private to this module.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Prefab.h"
#include "engine/math/Math.h"

namespace engine::animation_detail {

using Json = nlohmann::ordered_json;

/// Collects issues under a key path such as "layers[0].states[2].clip".
class Issues {
public:
    std::vector<ContentIssue> List;

    void Add(std::string key, std::string message) { List.push_back({std::move(key), std::move(message)}); }
    /// Reports every key of `object` that is not in `known`.
    void UnknownKeys(const Json& object, const std::string& at,
                     std::initializer_list<std::string_view> known);
    /// False (and an issue) unless `object` is a JSON object.
    bool IsObject(const Json& object, const std::string& at);
    /// Checks an optional member's type; true when it is present and of that type.
    bool Number(const Json& object, const std::string& at, const char* key, bool required = false);
    bool Text(const Json& object, const std::string& at, const char* key, bool required = false);
    bool Boolean(const Json& object, const std::string& at, const char* key);
    bool Vector3(const Json& object, const std::string& at, const char* key);
    bool Array(const Json& object, const std::string& at, const char* key);
};

std::string Member(const std::string& at, std::string_view key);
std::string Item(const std::string& at, std::string_view key, size_t index);
Vec3 ReadVec3(const Json& value, Vec3 fallback);

}  // namespace engine::animation_detail
