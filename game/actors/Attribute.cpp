/*
 * Keeps a stat's maximum in step with its three parts: the Add methods change one part, then
 * recount through CountMaxValue, which can carry the current value along.
 */
#include "game/actors/Attribute.h"

namespace game {
namespace {

float MaxOf(float baseVal, float addVal, float addProVal) {
    return addVal + baseVal * (1 + addProVal);
}

}  // namespace

Attribute::Attribute(float baseVal) : BaseVal(baseVal), CurrentVal(baseVal), MaxVal(baseVal) {}

Attribute::Attribute(float baseVal, float addVal, float addProVal)
    : BaseVal(baseVal), AddVal(addVal), AddProVal(addProVal) {
    ResetCurrentValue();
}

Attribute Attribute::FromParts(const Attribute& other) {
    return Attribute(other.BaseVal, other.AddVal, other.AddProVal);
}

float Attribute::Pro() const {
    return MaxVal == 0 ? 0 : CurrentVal / MaxVal;
}

void Attribute::CountMaxValue(bool isChangeCur) {
    const float oldMax = MaxVal;
    MaxVal = MaxOf(BaseVal, AddVal, AddProVal);
    // With 60 of 100 left, AddPro(0.2, true) lifts the maximum to 120 and the current value to 80,
    // so the missing 40 stays the same.
    if (isChangeCur) CurrentVal += MaxVal - oldMax;
}

void Attribute::ResetCurrentValue() {
    CountMaxValue(false);
    CurrentVal = MaxVal;
}

void Attribute::CheckCurrentValue(bool canBiggerMax) {
    if (!canBiggerMax && CurrentVal > MaxVal) CurrentVal = MaxVal;
}

void Attribute::AddBase(float value, bool isChangeCur) {
    BaseVal += value;
    CountMaxValue(isChangeCur);
}

void Attribute::AddPro(float value, bool isChangeCur) {
    AddProVal += value;
    CountMaxValue(isChangeCur);
}

void Attribute::AddValue(float value, bool isChangeCur) {
    AddVal += value;
    CountMaxValue(isChangeCur);
}

Attribute operator+(const Attribute& a, const Attribute& b) {
    // Fractions are summed too and then scale the joint base: (100, 0, 0.1) + (50, 0, 0) gives 150
    // * 1.1 = 165, not 110 + 50.
    return Attribute(a.BaseVal + b.BaseVal, a.AddVal + b.AddVal, a.AddProVal + b.AddProVal);
}

Attribute operator-(const Attribute& a, const Attribute& b) {
    return Attribute(a.CurrentVal - b.CurrentVal);
}

}  // namespace game
