#pragma once

#include <string_view>
#include <type_traits>

#include "engine/core/Fields.h"

namespace game {

/// Tables write enumerations as their numbers (elements are 1001..., control states their strengths), so
/// an enumeration field is visited as its number.
template <typename E>
requires std::is_enum_v<E>
void VisitNumber(engine::FieldVisitor& visitor, std::string_view name, E& value) {
    int raw = static_cast<int>(value);
    visitor.Visit(name, raw);
    value = static_cast<E>(raw);
}

}  // namespace game
