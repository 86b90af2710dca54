#pragma once

#include <vector>

#include "game/actors/Attribute.h"
#include "game/frame/Dictionary.h"
#include "game/frame/save/ElementType.h"

namespace game {

struct HurtConfig;

/// A stat held per element: a role's attack or defence, or the attack one hit carries. An element
/// without an entry is absent: it adds nothing and reduces nothing.
///
/// A plain value whose entries keep the order they were added in; copying is a deep copy. Operations
/// that answer an `ElementValue&` change this value and answer it; the others make a new one.
class ElementValue {
public:
    Dictionary<ElementType, Attribute> Attributes;

    ElementValue() = default;
    /// One base-only attribute per entry.
    explicit ElementValue(const Dictionary<ElementType, float>& attributes);

    /// Copies the entry of `type` into `attribute` when there is one.
    bool TryGetAttribute(ElementType type, Attribute& attribute) const;

    /// Adds to an existing entry's base only, leaving its maximum and current value to the next
    /// recount; a missing entry starts as `Attribute(baseValue)`.
    ElementValue& AddNew(ElementType type, float baseValue);
    /// An existing entry becomes the sum with `baseValue`; a missing one a copy of it.
    ElementValue& AddNew(ElementType type, const Attribute& baseValue);
    /// A flat bonus; the entry's current value is refilled to its new maximum.
    ElementValue& AddNewToAddition(ElementType type, float addValue);
    /// A percentage bonus (a fraction); the entry's current value is refilled to its new maximum.
    ElementValue& AddNewProToAddition(ElementType type, float addPro);

    /// Multiplies the base of each listed element by its factor (same positions); listed elements past
    /// the end of `hurts` and unlisted ones keep factor 1.
    void CountFinalHurt(const std::vector<int>& elementTypes, const std::vector<float>& hurts);
    /// The sum of every entry's parts: the total over all elements, current at the maximum.
    Attribute GetAll() const;
    void ResetAllCurrentValue();

    /// The plain (`Pu`) base times `value`; 0 without a plain entry.
    static float CountElementAttack(const ElementValue& elementValue, float value);
    /// Grows the entry of `elementType` by the plain base times `value`.
    void CountElementAttack(ElementType elementType, float value);

    /// The attack a hit of `hurtConfig` carries: for each of its elements that this value has, the current
    /// value times the row's factor at the same position. An element whose factor is missing is left out.
    ElementValue GetUseAttack(const HurtConfig& hurtConfig) const;
    /// The current values of the listed elements that this value has.
    ElementValue GetUseAttack(const std::vector<int>& hurtTypes) const;

    bool operator==(const ElementValue&) const = default;

private:
    Attribute* Find(ElementType type);
};

/// Entries of both, an element in both summed part by part.
ElementValue operator+(const ElementValue& a, const ElementValue& b);
/// `a` with each element that both hold reduced by `b`'s current value (plainly, possibly below 0);
/// elements only in `b` are ignored.
ElementValue operator-(const ElementValue& a, const ElementValue& b);
/// A plain entry of current value times `value` for every entry of `a`.
ElementValue operator*(const ElementValue& a, float value);

}  // namespace game
