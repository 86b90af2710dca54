#pragma once

#include <optional>

#include "game/frame/save/LocalData.h"
#include "game/frame/save/SaveJson.h"

namespace game {

/// A cell that holds a container or a record, stored as JSON text in a string member. Get() gives the
/// held object itself to change in place; such changes stay in memory until Save() writes the object
/// back to the save object (and the next file write stores it).
template <typename T>
class LocalDataGroup : public LocalData<T> {
public:
    using LocalData<T>::LocalData;

    /// The held object, loaded on the first use. Reading twice gives the same object.
    T& Get() {
        if (this->CheckGetData()) this->_value = this->LoadValue();
        return this->_value;
    }
    T Value() override { return Get(); }
    /// Writes the held object back to the save object after changes made in place.
    void Save() { this->SaveValue(Get()); }
};

/// A dictionary cell. A member that does not parse as a dictionary of these types reads as the
/// default; entries whose key or value do not convert are dropped and the rest kept.
template <typename T, typename TK>
class LocalDataDic : public LocalDataGroup<Dictionary<T, TK>> {
public:
    using LocalDataGroup<Dictionary<T, TK>>::LocalDataGroup;

protected:
    Dictionary<T, TK> LoadValue() override { return GetDic(this->Key(), this->DefaultValue()); }
    void SaveValue(const Dictionary<T, TK>& value) override { SetDic(this->Key(), value); }
};

/// A cell of one record, stored as its compact JSON text. Empty text, an absent member or a text that
/// does not read as the record gives the default (none, for the level snapshot). Assigning none stores
/// empty text.
template <typename T>
class LocalDataCus : public LocalDataGroup<std::optional<T>> {
public:
    explicit LocalDataCus(std::string key, std::optional<T> defaultValue = std::nullopt)
        : LocalDataGroup<std::optional<T>>(std::move(key), std::move(defaultValue)) {}

protected:
    std::optional<T> LoadValue() override {
        const std::string text = DataSaveHelper::GetString(this->Key(), std::string());
        if (text.empty()) return this->DefaultValue();
        auto record = FromSaveText<T>(text);
        return record ? record : this->DefaultValue();
    }
    void SaveValue(const std::optional<T>& value) override {
        DataSaveHelper::SetString(this->Key(), value ? ToSaveText(*value) : std::string());
    }
};

}  // namespace game
