#pragma once

#include <span>
#include <string_view>
#include <utility>

namespace game {

/// The tutorial kinds whose progress the save keeps.
enum class GuideType { Null = 1, firstGame = 100, EquipEquip = 200 };

/// Member names, as save texts write tutorial keys.
std::span<const std::pair<GuideType, std::string_view>> SaveEnumNames(GuideType);

}  // namespace game
