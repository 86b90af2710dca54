/*
 * Builds skill ids from element numbers and looks up skill rows and damage factors. Ids are made
 * by joining decimal digits as text and parsing the result. Factors come from the ElementLevelData
 * row of a level, where an id list and a factor list are matched by position; the element picks
 * which pair of lists to use. The plain and the combination lookups share one search and differ
 * only in the function that picks the factor list. Missing factors come back as 0, and a missing
 * level row is logged as well.
 */
#include <charconv>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "game/config/ConfigService.h"
#include "game/config/SkillTables.h"
#include "game/frame/LogHelper.h"

namespace game {
namespace {

/// Decimal texts run together and read back as one id; 0 (logged) when that is no id an int can hold.
int JoinDigits(const std::string& digits) {
    int id = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, id);
    // Both tests are needed. The error code catches overflow, as with "10011234567", while the end
    // check catches text after the number: an elementNum of -1 gives "1001-1", where parsing stops
    // at the minus.
    if (error != std::errc() || stop != end) {
        LogHelper::LogError(fmt::format("skill id {} is not a valid id", digits));
        return 0;
    }
    return id;
}

// Null when the level has no row. There is no fallback to the last row here, unlike the monster
// stats.
const ElementLevelData* LevelRow(int level) {
    const auto* row = ConfigService::sharedInstance().Get<ElementLevelData>(level);
    if (row == nullptr) LogHelper::LogError(fmt::format("ElementLevelData has no level {}", level));
    return row;
}

/// The factor at the first position of `ids` holding `id` that also has a factor.
std::optional<float> FactorOf(const std::vector<int>& ids, const std::vector<float>& factors, int id) {
    // Bounded by the shorter list: with ids {10011, 10012} and factors {0.5}, 10012 counts as not
    // found instead of reading past the end.
    for (size_t at = 0; at < ids.size() && at < factors.size(); ++at)
        if (ids[at] == id) return factors[at];
    // An empty optional keeps "not listed" apart from a listed factor of 0, which SkillFactor
    // relies on to decide whether to try the next element.
    return std::nullopt;
}

// Shared search of both hurt lookups; `factorsOf` picks the factor list that goes with an
// element's id list. The order of `elementTypes` matters, since the first element listing the
// skill with a factor wins, even when that factor is 0.
template <typename FactorList>
float SkillFactor(const std::vector<int>& elementTypes, int skillId, int skillLevel, FactorList factorsOf) {
    // Leaves before the row lookup, so a skill without elements logs nothing even at an unknown
    // level.
    if (elementTypes.empty()) return 0;
    const ElementLevelData* row = LevelRow(skillLevel);
    if (row == nullptr) return 0;
    for (int element : elementTypes) {
        const auto found = FactorOf(ElementLevelDataCategory::GetElementSkillIds(*row, element),
                                    factorsOf(*row, element), skillId);
        if (found) return *found;
    }
    return 0;
}

}  // namespace

int HeroSkillConfigCategory::CombineSkillId(int elementType, int elementNum) {
    // Without this case 1001 held 0 times would become 10010 instead of 1001.
    if (elementNum == 0) return elementType;
    return JoinDigits(fmt::format("{}{}", elementType, elementNum));
}

int HeroSkillConfigCategory::CombinePassiveSkillId(int elementType, int elementNum, int index) {
    // The 1000 is added as a number before the digits are joined. Ids stay distinct only while
    // `elementNum` has one digit: 1 with 12 and 11 with 2 both end in 112.
    return JoinDigits(fmt::format("{}{}{}", elementType + 1000, elementNum, index));
}

const HeroSkillConfig* HeroSkillConfigCategory::GetSkill(int id) {
    // A linear scan, so the cost grows with the table.
    for (const HeroSkillConfig* row : ConfigService::sharedInstance().GetAll<HeroSkillConfig>())
        if (row->Id == id) return row;
    return nullptr;
}

float ElementLevelDataCategory::GetElementLevelData(int elementType, int elementLevel) {
    const ElementLevelData* row = LevelRow(elementLevel);
    // With ElementType {1001, 1002} and Atk {0.1, 0.2}, element 1002 gives 0.2. An unlisted
    // element gives 0 without a log entry.
    return row == nullptr ? 0 : FactorOf(row->ElementType, row->Atk, elementType).value_or(0);
}

float ElementLevelDataCategory::GetSkillHurtData(const std::vector<int>& elementTypes, int skillId,
                                                 int skillLevel) {
    return SkillFactor(elementTypes, skillId, skillLevel, &GetElementSkillAtks);
}

float ElementLevelDataCategory::GetSkillCombineHurtData(const std::vector<int>& elementTypes, int skillId,
                                                        int skillLevel) {
    return SkillFactor(elementTypes, skillId, skillLevel, &GetElementSkillCombineAtks);
}

const std::vector<int>& ElementLevelDataCategory::GetElementSkillIds(const ElementLevelData& row,
                                                                     int elementType) {
    switch (static_cast<game::ElementType>(elementType)) {
        case game::ElementType::Lei:
            return row.LeiIds;
        case game::ElementType::Bing:
            return row.BingIds;
        case game::ElementType::Huo:
            return row.HuoIds;
        case game::ElementType::Tu:
            return row.TuIds;
        case game::ElementType::Feng:
            return row.FengIds;
        default:
            // Here element numbers stand in for skill ids, so a skill matches only if its id
            // equals an entry of ElementType, and its position there then indexes the Lei factors.
            return row.ElementType;
    }
}

const std::vector<float>& ElementLevelDataCategory::GetElementSkillAtks(const ElementLevelData& row,
                                                                        int elementType) {
    switch (static_cast<game::ElementType>(elementType)) {
        case game::ElementType::Bing:
            return row.BingAtks;
        case game::ElementType::Huo:
            return row.HuoAtks;
        case game::ElementType::Tu:
            return row.TuAtks;
        case game::ElementType::Feng:
            return row.FengAtks;
        default:
            // Serves Lei as well as elements without lists of their own, which is why Lei has no
            // case.
            return row.LeiAtks;
    }
}

const std::vector<float>& ElementLevelDataCategory::GetElementSkillCombineAtks(const ElementLevelData& row,
                                                                               int elementType) {
    switch (static_cast<game::ElementType>(elementType)) {
        case game::ElementType::Bing:
            return row.BingCombineAtks;
        case game::ElementType::Huo:
            return row.HuoCombineAtks;
        case game::ElementType::Tu:
            return row.TuCombineAtks;
        case game::ElementType::Feng:
            return row.FengCombineAtks;
        default:
            // Combination factors share the id list of the plain ones, so both must follow the
            // same order.
            return row.LeiCombineAtks;
    }
}

}  // namespace game
