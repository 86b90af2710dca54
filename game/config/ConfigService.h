#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "game/config/ACategory.h"

namespace engine {
class Bundle;
}

namespace game {

/// The registry of every table: rows by record type and id, for the whole run.
///
/// One instance, made on first use and kept for the run (`sharedInstance()`). Start-up calls `PreLoad`
/// once, which reads every table of the configuration bundle; after that the tables are only read.
/// Rows are shared: `Get` and `GetAll` hand out the table's own rows, which never change or move.
class ConfigService {
public:
    static ConfigService& sharedInstance();

    /// Loads the configuration bundle and registers each of its tables. Throws ConfigError when a table
    /// holds two rows of one id or two tables hold one record type; start-up does not go on then.
    void PreLoad();

    /// Registers every table entry of `bundle`, in the bundle's order; other entries are passed over.
    void LoadFrom(engine::Bundle& bundle);
    /// Registers a table (used by PreLoad, and by tests that make tables in code); builds its index.
    void Register(std::unique_ptr<ACategory> category);

    /// Makes the table of one record class from its cooked rows; throws ConfigError on a row that does
    /// not fit the record. `RegisterConfigTables` adds one for each of the game's tables.
    using TableMaker = std::unique_ptr<ACategory> (*)(const void* cookedRows);
    static void AddTableMaker(std::string recordName, TableMaker maker);
    /// Forgets every table (tests start from an empty registry).
    void Clear() { allConfig.clear(); }

    /// The row of table T with that id; null when the table lacks it. Throws ConfigError when no
    /// table of T is registered.
    template <typename T>
    const T* Get(int id) const {
        return Category<T>(true)->Find(id);
    }
    /// As Get, but a missing table also gives null.
    template <typename T>
    const T* TryGet(int id) const {
        const auto* category = Category<T>(false);
        return category == nullptr ? nullptr : category->Find(id);
    }
    /// Every row of table T in authoring order, as a new list each call.
    template <typename T>
    std::vector<const T*> GetAll() const {
        const auto* category = Category<T>(true);
        std::vector<const T*> rows;
        rows.reserve(category->Data.size());
        for (const IConfig* row : category->GetAll())
            rows.push_back(static_cast<const T*>(row));
        return rows;
    }
    /// The table of a record type, or null.
    const ACategory* GetCategory(std::type_index type) const;

private:
    template <typename T>
    const ACategoryOf<T>* Category(bool required) const {
        auto found = allConfig.find(typeid(T));
        if (found == allConfig.end()) {
            if (required) Missing(T::RecordClass);
            return nullptr;
        }
        return static_cast<const ACategoryOf<T>*>(found->second.get());
    }
    [[noreturn]] static void Missing(std::string_view recordName);

    std::unordered_map<std::type_index, std::unique_ptr<ACategory>> allConfig;
};

}  // namespace game
