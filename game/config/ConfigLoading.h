#pragma once

// Included only where tables are registered: it brings JSON with it.

#include <nlohmann/json.hpp>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Prefab.h"
#include "game/config/ConfigService.h"

namespace game {

/// Fills a table of TCategory from its cooked rows (a JSON array of row objects, field name to value).
template <typename TCategory, typename T>
std::unique_ptr<ACategory> MakeTable(const void* cookedRows) {
    const auto& rows = *static_cast<const nlohmann::ordered_json*>(cookedRows);
    auto table = std::make_unique<TCategory>();
    if (!rows.is_array())
        throw ConfigError(std::string("the table ") + std::string(T::RecordClass) + " is not a list");
    table->Data.reserve(rows.size());
    for (const auto& row : rows) {
        T& record = table->Data.emplace_back();
        auto issues = engine::Prefab::FillFields(row, [&](engine::FieldVisitor& v) { record.Fields(v); });
        if (!issues.empty())
            throw ConfigError(std::string("the table ") + std::string(T::RecordClass) + ", row " +
                              std::to_string(table->Data.size()) + ": " + issues.front().Key + ": " +
                              issues.front().Message);
    }
    return table;
}

/// Makes one table known to the loader and to the cook.
template <typename TCategory>
void AddTable() {
    using T = std::remove_cvref_t<decltype(std::declval<TCategory&>().Data[0])>;
    ConfigService::AddTableMaker(std::string(T::RecordClass), &MakeTable<TCategory, T>);
    engine::ClassRegistry::AddRecord<T>(std::string(T::RecordClass));
}

}  // namespace game
