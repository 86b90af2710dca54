#pragma once

#include <string_view>

#include "engine/ui/Widget.h"

namespace game {

/// The child named `name` at any depth below `parent`, as a T; null when there is none, when it is of
/// another kind, or when `parent` holds no children. Package components bind their parts with it.
template <typename T>
T* FindChildAs(engine::Widget* parent, std::string_view name) {
    auto* com = parent != nullptr ? parent->As<engine::Container>() : nullptr;
    engine::Widget* child = com != nullptr ? com->FindDeep(name) : nullptr;
    return child != nullptr ? child->As<T>() : nullptr;
}

}  // namespace game
