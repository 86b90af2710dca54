/*
 * Holds one attribute per element and does the arithmetic that turns a role's attack into the
 * attack of one hit. Bonuses and growth change the entries in place, GetUseAttack picks and scales
 * the current values a hit uses, and the operators combine two sets or scale one. Elements without
 * an entry are skipped when reading, while the adding methods create them.
 */
#include "game/actors/ElementValue.h"

#include "game/config/AttackTables.h"

namespace game {

ElementValue::ElementValue(const Dictionary<ElementType, float>& attributes) {
    for (const auto& [type, value] : attributes)
        Attributes.Set(type, Attribute(value));
}

// Answers a pointer into the dictionary, or null. The callers here use it at once and never keep
// it across a Set.
Attribute* ElementValue::Find(ElementType type) {
    return Attributes.Contains(type) ? &Attributes.At(type) : nullptr;
}

bool ElementValue::TryGetAttribute(ElementType type, Attribute& attribute) const {
    if (!Attributes.Contains(type)) return false;
    attribute = Attributes.At(type);
    return true;
}

ElementValue& ElementValue::AddNew(ElementType type, float baseValue) {
    if (Attribute* existing = Find(type))
        existing->BaseVal += baseValue;
    else
        Attributes.Set(type, Attribute(baseValue));
    return *this;
}

ElementValue& ElementValue::AddNew(ElementType type, const Attribute& baseValue) {
    if (Attribute* existing = Find(type))
        *existing = *existing + baseValue;
    else
        Attributes.Set(type, baseValue);
    return *this;
}

ElementValue& ElementValue::AddNewToAddition(ElementType type, float addValue) {
    if (Attribute* existing = Find(type)) {
        existing->AddValue(addValue, true);
        existing->ResetCurrentValue();
    } else {
        Attributes.Set(type, Attribute(0, addValue, 0));
    }
    return *this;
}

ElementValue& ElementValue::AddNewProToAddition(ElementType type, float addPro) {
    if (Attribute* existing = Find(type)) {
        existing->AddPro(addPro, true);
        existing->ResetCurrentValue();
    } else {
        Attributes.Set(type, Attribute(0, 0, addPro));
    }
    return *this;
}

// Factors pair with elements by position, and the shorter list ends the loop. An element listed
// twice is multiplied twice: base 100 with factors 1.5 and 2 ends at 300.
void ElementValue::CountFinalHurt(const std::vector<int>& elementTypes, const std::vector<float>& hurts) {
    for (size_t i = 0; i < elementTypes.size() && i < hurts.size(); ++i) {
        if (Attribute* entry = Find(static_cast<ElementType>(elementTypes[i]))) {
            entry->BaseVal *= hurts[i];
            // The base was changed directly, so the maximum has to be counted again from it.
            entry->CountMaxValue(true);
        }
    }
}

Attribute ElementValue::GetAll() const {
    Attribute sum(0);
    for (const auto& [type, attribute] : Attributes)
        sum = sum + attribute;
    return sum;
}

void ElementValue::ResetAllCurrentValue() {
    for (auto& [type, attribute] : Attributes)
        attribute.ResetCurrentValue();
}

// Reads the base, not the current value, so bonuses on the plain entry do not count: base 200 with
// value 0.3 gives 60.
float ElementValue::CountElementAttack(const ElementValue& elementValue, float value) {
    if (!elementValue.Attributes.Contains(ElementType::Pu)) return 0;
    return elementValue.Attributes.At(ElementType::Pu).BaseVal * value;
}

// The product is worked out before the entry changes. Without a plain entry it is 0, yet a missing
// element still gets an entry.
void ElementValue::CountElementAttack(ElementType elementType, float value) {
    AddNew(elementType, Attribute(CountElementAttack(*this, value)));
}

ElementValue ElementValue::GetUseAttack(const HurtConfig& hurtConfig) const {
    ElementValue used;
    const auto& types = hurtConfig.ElementType;
    for (size_t i = 0; i < types.size() && i < hurtConfig.Atk.size(); ++i) {
        const auto type = static_cast<game::ElementType>(types[i]);
        // A skipped element stays absent from the result instead of appearing with a 0 attack.
        if (!Attributes.Contains(type)) continue;
        // An element listed again adds its share to the base of its first entry; the current value,
        // which damage reads, stays the first share.
        used.AddNew(type, Attributes.At(type).CurrentVal * hurtConfig.Atk[i]);
    }
    return used;
}

ElementValue ElementValue::GetUseAttack(const std::vector<int>& hurtTypes) const {
    ElementValue used;
    for (int number : hurtTypes) {
        const auto type = static_cast<ElementType>(number);
        // The second test makes a repeated number count once, unlike the overload above, which
        // adds the repeated share.
        if (Attributes.Contains(type) && !used.Attributes.Contains(type))
            used.Attributes.Set(type, Attribute(Attributes.At(type).CurrentVal));
    }
    return used;
}

ElementValue operator+(const ElementValue& a, const ElementValue& b) {
    ElementValue sum(a);
    for (const auto& [type, attribute] : b.Attributes)
        sum.AddNew(type, attribute);
    return sum;
}

ElementValue operator-(const ElementValue& a, const ElementValue& b) {
    ElementValue difference(a);
    // Walks `b` while changing only the copy, so subtracting a value from itself works too.
    for (const auto& [type, attribute] : b.Attributes) {
        if (difference.Attributes.Contains(type))
            difference.Attributes.Set(type, difference.Attributes.At(type) - attribute);
    }
    return difference;
}

// Flattens each entry: one with base 100 and current 150, times 2, becomes an entry with base 300
// and no bonus parts.
ElementValue operator*(const ElementValue& a, float value) {
    ElementValue scaled;
    for (const auto& [type, attribute] : a.Attributes)
        scaled.Attributes.Set(type, Attribute(attribute.CurrentVal * value));
    return scaled;
}

}  // namespace game
