#pragma once

#include <span>
#include <string_view>
#include <utility>

namespace game {

/// The elements of skills, damage and equipment, by their table numbers. `Random` asks for one of the
/// five real elements when an item is made.
enum class ElementType {
    Pu = 1000,
    Lei = 1001,
    Bing = 1002,
    Huo = 1003,
    Tu = 1004,
    Feng = 1005,
    Random = 1009
};

/// Member names, as save texts write element keys.
std::span<const std::pair<ElementType, std::string_view>> SaveEnumNames(ElementType);

}  // namespace game
