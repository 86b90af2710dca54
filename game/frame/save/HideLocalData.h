#pragma once

#include <climits>
#include <optional>

#include "game/frame/save/HideValue.h"
#include "game/frame/save/LocalData.h"

namespace game {

/// A save cell whose cache is a hidden value (HideInt, HideDouble): the plain number exists only while
/// a read or an assignment runs. The save object holds the plain value.
template <typename T, typename TK>
class HideLocalData : public LocalData<TK> {
public:
    using LocalData<TK>::LocalData;

    TK Value() override {
        if (this->CheckGetData()) _hidden = GetValue(this->LoadValue());
        return _hidden->Value();
    }
    void SetValue(TK value) override {
        if (_hidden) {
            _hidden->SetValue(value);
        } else {
            this->CheckGetData();  // an assignment counts as the load: the cell now holds the truth
            _hidden = GetValue(value);
        }
        this->SaveValue(_hidden->Value());
    }

protected:
    virtual T GetValue(TK value) = 0;

private:
    std::optional<T> _hidden;
};

/// Hidden whole-number cell (energy, diamonds, levels, experience, crystals). A stored number outside
/// [min, max] reads as the default.
class HideLocalDataInt : public HideLocalData<HideInt, int> {
public:
    HideLocalDataInt(std::string key, int defaultValue, int min = INT_MIN, int max = INT_MAX)
        : HideLocalData(std::move(key), defaultValue), _min(min), _max(max) {}
    operator int() { return Value(); }
    std::string ToString(std::string_view format = {}) override { return FormatNumber(Value(), format); }

protected:
    int LoadValue() override {
        const int value = DataSaveHelper::GetInt(Key(), DefaultValue());
        return value < _min || value > _max ? DefaultValue() : value;
    }
    void SaveValue(const int& value) override { DataSaveHelper::SetInt(Key(), value); }
    HideInt GetValue(int value) override { return HideInt(value); }

private:
    int _min;
    int _max;
};

/// Hidden number cell (gold). Its plain text has no decimals ("f0"). A stored number below `min`
/// reads as the default.
class HideLocalDataDouble : public HideLocalData<HideDouble, double> {
public:
    HideLocalDataDouble(std::string key, double defaultValue, double min = -1e300)
        : HideLocalData(std::move(key), defaultValue), _min(min) {}
    operator double() { return Value(); }
    std::string ToString(std::string_view format = {}) override { return FormatNumber(Value(), format); }
    std::string Text() { return FormatFixed(Value(), 0); }

protected:
    double LoadValue() override {
        const double value = DataSaveHelper::GetDouble(Key(), DefaultValue());
        return value < _min ? DefaultValue() : value;
    }
    void SaveValue(const double& value) override { DataSaveHelper::SetDouble(Key(), value); }
    HideDouble GetValue(double value) override { return HideDouble(value); }

private:
    double _min;
};

}  // namespace game
