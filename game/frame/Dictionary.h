#pragma once

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

/// A dictionary that keeps its entries in the order they were first added, as the game's saves and
/// reward lists show them. Setting an existing key replaces its value in place; erasing closes the gap.
///
/// A value type: copying copies every entry. Iteration gives `std::pair<K, V>` in insertion order; change
/// values through it, never keys.
template <typename K, typename V>
class Dictionary {
public:
    using Entry = std::pair<K, V>;

    Dictionary() = default;
    Dictionary(std::initializer_list<Entry> entries) {
        for (const auto& [key, value] : entries)
            Set(key, value);
    }

    size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    bool Contains(const K& key) const { return _index.count(key) != 0; }

    /// The value under `key`, added with a default value at the end when missing.
    V& operator[](const K& key) {
        auto found = _index.find(key);
        if (found != _index.end()) return _entries[found->second].second;
        _index.emplace(key, _entries.size());
        return _entries.emplace_back(key, V{}).second;
    }
    void Set(const K& key, V value) { (*this)[key] = std::move(value); }

    /// Throws std::out_of_range when missing.
    const V& At(const K& key) const {
        auto found = _index.find(key);
        if (found == _index.end()) throw std::out_of_range("no such key in the dictionary");
        return _entries[found->second].second;
    }
    V& At(const K& key) { return const_cast<V&>(std::as_const(*this).At(key)); }

    bool Erase(const K& key) {
        auto found = _index.find(key);
        if (found == _index.end()) return false;
        const size_t at = found->second;
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(at));
        _index.erase(found);
        for (auto& [k, i] : _index)
            if (i > at) --i;
        return true;
    }
    void Clear() {
        _entries.clear();
        _index.clear();
    }

    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }

    /// Equal when they hold the same entries in the same order.
    bool operator==(const Dictionary& other) const { return _entries == other._entries; }

private:
    std::vector<Entry> _entries;
    std::unordered_map<K, size_t> _index;
};

}  // namespace game
