#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/frame/save/DataSaveHelper.h"

namespace game {

/// Writes a number as the game's "f0"/"f1" displays do: `decimals` places, halves rounded away from
/// zero. Used by the cells' text conversions.
std::string FormatFixed(double value, int decimals);
/// A number in a display format: "" (plain), "F<n>"/"f<n>" (fixed), "D<n>"/"d<n>" (zero-padded whole).
/// An unknown format gives the plain text.
std::string FormatNumber(double value, std::string_view format);

/// One persistent value of the player: reads its member of the save object on first use, then serves
/// a cached copy; every assignment updates the cache and writes the member through at once. The file is
/// written only when the save is (DataSaveHelper::SaveData).
///
/// Cells live as long as their owner (the player data service, the language service) and hold nothing
/// but the key, the default and the cache. Reading a cell loads the save first if nobody has.
template <typename T>
class LocalData {
public:
    LocalData(std::string key, T defaultValue)
        : _key(std::move(key)), _defaultValue(std::move(defaultValue)) {}
    virtual ~LocalData() = default;

    const std::string& Key() const { return _key; }
    const T& DefaultValue() const { return _defaultValue; }

    /// The value, loaded from the save object on the first read (or after ReGetData).
    virtual T Value() {
        if (CheckGetData()) _value = LoadValue();
        return _value;
    }
    /// Caches `value` and writes it through to the save object. A cell assigned before its first read
    /// still loads on that read, and gets back what was just written.
    virtual void SetValue(T value) {
        _value = std::move(value);
        SaveValue(_value);
    }

    /// Whether this read must load: true once per rise of the type's stamp.
    bool CheckGetData() {
        if (_isGetData >= IsGetDataValue) return false;
        _isGetData = IsGetDataValue;
        return true;
    }
    /// Makes every cell of this value type reload on its next read.
    static void ReGetData() { ++IsGetDataValue; }

    virtual std::string ToString(std::string_view format = {}) { return DefaultText(Value(), format); }

protected:
    virtual T LoadValue() = 0;
    virtual void SaveValue(const T& value) = 0;

    T _value{};

private:
    static std::string DefaultText(const T&, std::string_view) { return {}; }

    std::string _key;
    T _defaultValue;
    int _isGetData = 0;
    static inline int IsGetDataValue = 1;
};

/// A whole number cell. A stored number outside [min, max] (a damaged or tampered save) reads as the default.
class LocalDataInt : public LocalData<int> {
public:
    LocalDataInt(std::string key, int defaultValue, int min = INT_MIN, int max = INT_MAX)
        : LocalData(std::move(key), defaultValue), _min(min), _max(max) {}
    operator int() { return Value(); }
    std::string ToString(std::string_view format = {}) override { return FormatNumber(Value(), format); }

protected:
    int LoadValue() override;
    void SaveValue(const int& value) override { DataSaveHelper::SetInt(Key(), value); }

private:
    int _min;
    int _max;
};

/// A 64-bit whole number cell (Unix seconds). A stored number outside [min, max] reads as the default.
class LocalDataLong : public LocalData<int64_t> {
public:
    LocalDataLong(std::string key, int64_t defaultValue, int64_t min = INT64_MIN, int64_t max = INT64_MAX)
        : LocalData(std::move(key), defaultValue), _min(min), _max(max) {}
    operator int64_t() { return Value(); }
    std::string ToString(std::string_view = {}) override { return std::to_string(Value()); }

protected:
    int64_t LoadValue() override {
        const int64_t value = DataSaveHelper::GetLong(Key(), DefaultValue());
        return value < _min || value > _max ? DefaultValue() : value;
    }
    void SaveValue(const int64_t& value) override { DataSaveHelper::SetLong(Key(), value); }

private:
    int64_t _min;
    int64_t _max;
};

/// A truth cell; its text is "True" or "False".
class LocalDataBool : public LocalData<bool> {
public:
    using LocalData::LocalData;
    explicit operator bool() { return Value(); }
    std::string ToString(std::string_view = {}) override { return Value() ? "True" : "False"; }

protected:
    bool LoadValue() override { return DataSaveHelper::GetBool(Key(), DefaultValue()); }
    void SaveValue(const bool& value) override { DataSaveHelper::SetBool(Key(), value); }
};

/// A number cell (power values). Its plain text has no decimals ("f0"). A stored number below `min`
/// reads as the default.
class LocalDataDouble : public LocalData<double> {
public:
    LocalDataDouble(std::string key, int defaultValue, double min = -1e300)
        : LocalData(std::move(key), defaultValue), _min(min) {}
    operator double() { return Value(); }
    std::string ToString(std::string_view format = {}) override { return FormatNumber(Value(), format); }
    std::string Text() { return FormatFixed(Value(), 0); }

protected:
    double LoadValue() override;
    void SaveValue(const double& value) override { DataSaveHelper::SetDouble(Key(), value); }

private:
    double _min;
};

class LocalDataString : public LocalData<std::string> {
public:
    using LocalData::LocalData;
    operator std::string() { return Value(); }
    std::string ToString(std::string_view = {}) override { return Value(); }

protected:
    std::string LoadValue() override { return DataSaveHelper::GetString(Key(), DefaultValue()); }
    void SaveValue(const std::string& value) override { DataSaveHelper::SetString(Key(), value); }
};

}  // namespace game
