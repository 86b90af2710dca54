#pragma once

#include <string_view>

#include "engine/ui/Widget.h"
#include "game/actors/ElementValue.h"

namespace game {

/// A direct or deeper child of `parent` by name, as a T; null when missing or of another kind.
template <typename T>
T* ChildAs(const engine::Container& parent, std::string_view name) {
    engine::Widget* found = parent.FindDeep(name);
    return found != nullptr ? found->As<T>() : nullptr;
}

/// The plain (non-elemental) entry's full value of an attack or defence; 0 without one.
inline float PlainMax(const ElementValue& value) {
    Attribute attribute{0};
    return value.TryGetAttribute(ElementType::Pu, attribute) ? attribute.MaxVal : 0.0f;
}

/// The click sound of every button these screens handle themselves.
inline constexpr int ClickSound = 20001;

}  // namespace game
