#pragma once

// The JSON forms of what the save stores inside its string members: dictionaries, lists and records.
// Included only by code that stores containers or records; it brings in the JSON library.

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/frame/Dictionary.h"
#include "game/frame/save/DataSaveHelper.h"

namespace game {

using SaveJsonValue = nlohmann::ordered_json;

/// Deepest nesting a save text may have. The game's own forms stay below 6; a hostile file nested
/// deeper would only exhaust the stack when written back, so it counts as damaged.
inline constexpr int MaxSaveNesting = 64;

/// Parses save text into JSON; nullopt for bad syntax or nesting beyond MaxSaveNesting. Never throws
/// and never reports the text itself.
std::optional<SaveJsonValue> ParseSaveJson(std::string_view text);

/// An enumeration stored by member name (as dictionary keys are) provides, next to its declaration,
/// `std::span<const std::pair<E, std::string_view>> SaveEnumNames(E)` listing every member.
template <typename E>
concept NamedSaveEnum = std::is_enum_v<E> && requires(E e) {
    SaveEnumNames(e).begin();
};

// Reading answers false, leaving `out` as it was, when the JSON does not hold a value of the type;
// containers then skip the entry and keep the rest. Declared first so that nested containers find each other.
inline void WriteSaveJson(SaveJsonValue& json, int value) {
    json = value;
}
inline void WriteSaveJson(SaveJsonValue& json, int64_t value) {
    json = value;
}
inline void WriteSaveJson(SaveJsonValue& json, bool value) {
    json = value;
}
inline void WriteSaveJson(SaveJsonValue& json, double value) {
    json = value;
}
inline void WriteSaveJson(SaveJsonValue& json, float value) {
    json = value;
}
inline void WriteSaveJson(SaveJsonValue& json, const std::string& value) {
    json = value;
}
bool ReadSaveJson(const SaveJsonValue& json, int& out);
bool ReadSaveJson(const SaveJsonValue& json, int64_t& out);
bool ReadSaveJson(const SaveJsonValue& json, bool& out);
bool ReadSaveJson(const SaveJsonValue& json, double& out);
bool ReadSaveJson(const SaveJsonValue& json, float& out);
bool ReadSaveJson(const SaveJsonValue& json, std::string& out);
template <typename E>
requires std::is_enum_v<E>
void WriteSaveJson(SaveJsonValue& json, E value);
template <typename E>
requires std::is_enum_v<E>
bool ReadSaveJson(const SaveJsonValue& json, E& out);
template <typename T>
void WriteSaveJson(SaveJsonValue& json, const std::vector<T>& list);
template <typename T>
bool ReadSaveJson(const SaveJsonValue& json, std::vector<T>& out);
template <typename K, typename V>
void WriteSaveJson(SaveJsonValue& json, const Dictionary<K, V>& dictionary);
template <typename K, typename V>
bool ReadSaveJson(const SaveJsonValue& json, Dictionary<K, V>& out);

/// Dictionary keys as JSON member names: decimal text for integers, the member name for enumerations.
inline std::string SaveKeyText(int key) {
    return std::to_string(key);
}
inline bool ParseSaveKey(std::string_view text, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}
template <NamedSaveEnum E>
std::string SaveKeyText(E key) {
    for (const auto& [member, name] : SaveEnumNames(key))
        if (member == key) return std::string(name);
    return std::to_string(static_cast<int>(key));
}
template <NamedSaveEnum E>
bool ParseSaveKey(std::string_view text, E& out) {
    for (const auto& [member, name] : SaveEnumNames(E{}))
        if (name == text) {
            out = member;
            return true;
        }
    return false;
}

template <typename E>
requires std::is_enum_v<E>
void WriteSaveJson(SaveJsonValue& json, E value) {
    json = static_cast<int>(value);
}
template <typename E>
requires std::is_enum_v<E>
bool ReadSaveJson(const SaveJsonValue& json, E& out) {
    int number = 0;
    if (!ReadSaveJson(json, number)) return false;
    out = static_cast<E>(number);
    return true;
}

template <typename T>
void WriteSaveJson(SaveJsonValue& json, const std::vector<T>& list) {
    json = SaveJsonValue::array();
    for (const T& item : list)
        WriteSaveJson(json.emplace_back(), item);
}
template <typename T>
bool ReadSaveJson(const SaveJsonValue& json, std::vector<T>& out) {
    if (!json.is_array()) return false;
    std::vector<T> list;
    for (const auto& item : json) {
        T value{};
        if (ReadSaveJson(item, value)) list.push_back(std::move(value));
    }
    out = std::move(list);
    return true;
}

template <typename K, typename V>
void WriteSaveJson(SaveJsonValue& json, const Dictionary<K, V>& dictionary) {
    json = SaveJsonValue::object();
    for (const auto& [key, value] : dictionary)
        WriteSaveJson(json[SaveKeyText(key)], value);
}
template <typename K, typename V>
bool ReadSaveJson(const SaveJsonValue& json, Dictionary<K, V>& out) {
    if (!json.is_object()) return false;
    Dictionary<K, V> dictionary;
    for (const auto& [name, item] : json.items()) {
        K key{};
        V value{};
        if (ParseSaveKey(name, key) && ReadSaveJson(item, value)) dictionary.Set(key, std::move(value));
    }
    out = std::move(dictionary);
    return true;
}

/// Reads member `name` of a record into `out`, leaving `out` (the field's default) when the member is
/// missing or damaged.
template <typename T>
void ReadSaveField(const SaveJsonValue& record, const char* name, T& out) {
    auto found = record.find(name);
    if (found != record.end()) ReadSaveJson(*found, out);
}

/// The compact JSON text of a container or record, as the save stores it inside a string member.
template <typename T>
std::string ToSaveText(const T& value) {
    SaveJsonValue json;
    WriteSaveJson(json, value);
    return json.dump(-1, ' ', false, SaveJsonValue::error_handler_t::replace);
}
/// The value a save text holds, or nullopt when it is not JSON of that form.
template <typename T>
std::optional<T> FromSaveText(std::string_view text) {
    auto json = ParseSaveJson(text);
    T value{};
    if (!json || !ReadSaveJson(*json, value)) return std::nullopt;
    return value;
}

namespace detail {
/// The member's text when it is a string member that parses as T; nullopt when absent or damaged.
template <typename T>
std::optional<T> ReadSaveMember(std::string_view key) {
    if (!DataSaveHelper::IsHaveKey(key)) return std::nullopt;
    return FromSaveText<T>(DataSaveHelper::GetString(key, std::string()));
}
}  // namespace detail

/// Stores the dictionary's compact JSON text as the string member `key`.
template <typename T, typename TV>
void SetDic(std::string_view key, const Dictionary<T, TV>& dictionary) {
    DataSaveHelper::SetString(key, ToSaveText(dictionary));
}
/// A new dictionary parsed from the member, or `defaultValue` when the member is absent or damaged.
template <typename T, typename TV>
Dictionary<T, TV> GetDic(std::string_view key, Dictionary<T, TV> defaultValue = {}) {
    auto stored = detail::ReadSaveMember<Dictionary<T, TV>>(key);
    return stored ? std::move(*stored) : std::move(defaultValue);
}
template <typename T>
void SetList(std::string_view key, const std::vector<T>& list) {
    DataSaveHelper::SetString(key, ToSaveText(list));
}
template <typename T>
std::vector<T> GetList(std::string_view key, std::vector<T> defaultValue = {}) {
    auto stored = detail::ReadSaveMember<std::vector<T>>(key);
    return stored ? std::move(*stored) : std::move(defaultValue);
}

}  // namespace game
