#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "game/config/IConfig.h"

namespace game {

/// A table's rows were not as the game needs them (a duplicate id, two tables of one record).
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One table: its rows in authoring order and, once `BeginInit` ran, an index by id.
///
/// A table is made when the configuration bundle is read and lives for the run inside the registry.
class ACategory {
public:
    virtual ~ACategory() = default;

    /// The record type the table holds.
    virtual std::type_index ConfigType() const = 0;
    /// The rows in authoring order.
    virtual std::vector<const IConfig*> GetAll() const = 0;
    virtual const IConfig* TryGet(int id) const = 0;
    /// Builds the id index; throws ConfigError at a second row of one id.
    virtual void BeginInit() {}
    virtual void EndInit() {}
    virtual void ConvertToContentList(const std::vector<const IConfig*>& contents) { (void)contents; }
    virtual void ClearData() {}
};

/// The table of record type T. `Data` holds the rows as the bundle stores them.
template <typename T>
class ACategoryOf : public ACategory {
public:
    std::vector<T> Data;

    std::type_index ConfigType() const override { return typeid(T); }

    std::vector<const IConfig*> GetAll() const override {
        std::vector<const IConfig*> rows;
        rows.reserve(_order.size());
        for (size_t at : _order)
            rows.push_back(&Data[at]);
        return rows;
    }

    const IConfig* TryGet(int id) const override { return Find(id); }

    /// The row with that id, typed; null when absent.
    const T* Find(int id) const {
        auto found = dict.find(id);
        return found == dict.end() ? nullptr : &Data[found->second];
    }

    void BeginInit() override {
        dict.clear();
        _order.clear();
        for (size_t at = 0; at < Data.size(); ++at) {
            if (!dict.emplace(Data[at].Id, at).second)
                throw ConfigError("duplicate id " + std::to_string(Data[at].Id) + " in the table " +
                                  std::string(T::RecordClass));
            _order.push_back(at);
        }
    }

protected:
    /// Row id to its place in `Data`; `Data` never changes after the index is built.
    std::unordered_map<int, size_t> dict;

private:
    std::vector<size_t> _order;
};

}  // namespace game
