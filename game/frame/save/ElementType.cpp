/*
 * Supplies the spelling of each element for save texts.
 */
#include "game/frame/save/ElementType.h"

#include <array>

namespace game {

// The unnamed argument just picks the overload by type. The table is static, so the span stays
// valid for the run.
std::span<const std::pair<ElementType, std::string_view>> SaveEnumNames(ElementType) {
    static constexpr std::array<std::pair<ElementType, std::string_view>, 7> names{{
        {ElementType::Pu, "Pu"},
        {ElementType::Lei, "Lei"},
        {ElementType::Bing, "Bing"},
        {ElementType::Huo, "Huo"},
        {ElementType::Tu, "Tu"},
        {ElementType::Feng, "Feng"},
        {ElementType::Random, "Random"},
    }};
    return names;
}

}  // namespace game
