#pragma once

#include <cstdint>

namespace game {

/// A number held in memory only in a transformed form, so that the plain value never sits where a
/// memory scanner would look for it. Stored plain in the save (whose file is enciphered as a whole).
template <typename T>
class HideValue {
public:
    virtual ~HideValue() = default;

    T Value() const { return UnCode(_value); }
    void SetValue(T value) { _value = EnCode(value); }
    /// The transformed form, as held.
    T SaveValue() const { return _value; }

protected:
    HideValue() = default;

    virtual T EnCode(T value) const = 0;
    virtual T UnCode(T value) const = 0;

    T _value{};
};

/// A whole number held XORed with the complement of the installation's key. The key is kept in the
/// save under "112", drawn once on the first use of a fresh save.
class HideInt final : public HideValue<int> {
public:
    explicit HideInt(int value) { SetValue(value); }

    /// The installation's key; fetched from the save or drawn (and stored) on first use.
    static int IntHideKey();

    int EnCode(int value) const override { return value ^ ~IntHideKey(); }
    int UnCode(int value) const override { return value ^ ~IntHideKey(); }

    /// The range the key is drawn from: small positive numbers.
    static constexpr int KeyMin = 10000;
    static constexpr int KeyMax = 1000000;  ///< excluded
};

/// A double held with its bit pattern scrambled by a fixed mask. Only sign and fraction bits are
/// flipped, never the exponent, so every finite value stays finite in memory and comes back bit for bit.
class HideDouble final : public HideValue<double> {
public:
    explicit HideDouble(double value) { SetValue(value); }

    double EnCode(double value) const override { return Flip(value); }
    double UnCode(double value) const override { return Flip(value); }

    static constexpr uint64_t Mask = 0x800A'5C3E'9D71'B64Full;

private:
    static double Flip(double value);
};

}  // namespace game
