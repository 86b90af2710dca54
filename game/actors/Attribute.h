#pragma once

namespace game {

/// One stat of a role: a base value with a flat and a percentage bonus, from which a maximum and a
/// current value follow. Health, mana and each element's attack and defence are one of these.
///
/// A plain value: copying copies all five numbers as they stand (what `Clone` gives). The maximum is
/// `AddVal + BaseVal * (1 + AddProVal)` after every operation below; writing the fields directly leaves
/// it as it was until the next recount.
class Attribute {
public:
    float BaseVal = 0;
    float AddVal = 0;
    float AddProVal = 0;  ///< a fraction: 0.2 is +20 %
    float CurrentVal = 0;
    float MaxVal = 0;

    Attribute() = default;
    /// No bonuses; current and maximum are the base.
    explicit Attribute(float baseVal);
    /// Current and maximum are the computed maximum.
    Attribute(float baseVal, float addVal, float addProVal);
    /// The three parts of `other` with a fresh current value at the maximum; `other`'s current value
    /// (damage taken, say) is not carried over.
    static Attribute FromParts(const Attribute& other);

    /// Current over maximum, for health bars; 0 while the maximum is 0.
    float Pro() const;

    /// Recomputes the maximum; with `isChangeCur` the current value moves by as much as the maximum did.
    void CountMaxValue(bool isChangeCur);
    /// Recomputes the maximum and fills the current value to it.
    void ResetCurrentValue();
    /// Cuts a current value above the maximum unless `canBiggerMax`. A negative current value stays.
    void CheckCurrentValue(bool canBiggerMax);

    void AddBase(float value, bool isChangeCur);
    void AddPro(float value, bool isChangeCur);
    void AddValue(float value, bool isChangeCur);

    Attribute Clone() const { return *this; }

    bool operator==(const Attribute&) const = default;
};

/// The parts summed; current and maximum are the recomputed maximum (current values are not summed).
Attribute operator+(const Attribute& a, const Attribute& b);
/// A plain attribute of `a.CurrentVal - b.CurrentVal`, negative when `b` is larger: an attack less a
/// defence. The caller decides what a negative difference is worth.
Attribute operator-(const Attribute& a, const Attribute& b);

}  // namespace game
