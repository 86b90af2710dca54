#pragma once

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <span>
#include <string>
#include <vector>

#include "game/frame/RandomHelper.h"

namespace game {

/// List utilities over the game's shared random generator. Items that are pointers or handles are
/// shared, never copied deeply.
class ListHelper {
public:
    /// A new list with the same items; an absent list gives an empty one.
    template <typename T>
    static std::vector<T> DeepCopyList(const std::vector<T>* list) {
        return list ? *list : std::vector<T>{};
    }
    /// A random item; the type's default (0, or empty) for an empty list.
    template <typename T>
    static T ListRandom(const std::vector<T>& list) {
        return ArrRandom(std::span<const T>(list));
    }
    template <typename T>
    static T ArrRandom(std::span<const T> array) {
        if (array.empty()) return T{};
        return array[static_cast<size_t>(RandomHelper::RandomNumber(0, static_cast<int>(array.size())))];
    }
    /// The items in random order; `list` ends empty.
    template <typename T>
    static std::vector<T> RandomSortList(std::vector<T>& list) {
        std::vector<T> sorted;
        sorted.reserve(list.size());
        while (!list.empty()) {
            auto at = list.begin() + RandomHelper::RandomNumber(0, static_cast<int>(list.size()));
            sorted.push_back(std::move(*at));
            list.erase(at);
        }
        return sorted;
    }
    /// The items joined with `single` between them.
    template <typename T>
    static std::string ArrToString(const std::vector<T>& array, std::string_view single) {
        return fmt::format("{}", fmt::join(array, single));
    }
    /// The same, for table rows written back as cells.
    template <typename T>
    static std::string ListToString(const std::vector<T>& list, std::string_view single) {
        return ArrToString(list, single);
    }
};

}  // namespace game
