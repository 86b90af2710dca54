/*
 * Supplies tutorial names for save texts from a static table, so the span stays valid; the
 * argument just picks the overload.
 */
#include "game/frame/save/GuideType.h"

#include <array>

namespace game {

std::span<const std::pair<GuideType, std::string_view>> SaveEnumNames(GuideType) {
    static constexpr std::array<std::pair<GuideType, std::string_view>, 3> names{{
        {GuideType::Null, "Null"},
        {GuideType::firstGame, "firstGame"},
        {GuideType::EquipEquip, "EquipEquip"},
    }};
    return names;
}

}  // namespace game
