/*
 * Answers what skill upgrades cost by narrowing down one table in three steps. A level picks the
 * row, the skill's type and tier pick three parallel lists in it, and the position of the skill's
 * id in the first list picks the amount in the other two. The queries keep no state of their own:
 * each call looks its rows up again through ConfigService.
 */
#include <algorithm>

#include "game/combat/HeroSkill.h"
#include "game/config/ConfigService.h"
#include "game/config/SkillTables.h"
#include "game/config/SkillUpgradeMoney.h"

namespace game {
namespace {

constexpr int GoldKind = 1;
constexpr int CrystalKind = 2;
constexpr int ElementSkill = 1;
constexpr int ActiveSkill = 2;
constexpr int PassiveSkill = 3;

/// The three parallel lists of one skill type and tier within a row.
struct CostGroup {
    // These point into the row and own nothing, so a group must not outlive its row. GroupOf sets
    // all three or none, which is why testing Ids alone is enough.
    const std::vector<int>* Ids = nullptr;
    const std::vector<int>* Money = nullptr;
    const std::vector<int>* Material = nullptr;

    explicit operator bool() const { return Ids != nullptr; }
    const std::vector<int>* Column(int type) const {
        if (type == GoldKind) return Money;
        if (type == CrystalKind) return Material;
        return nullptr;
    }
};

CostGroup GroupOf(const SkillUpgradeMoney& row, int skillType, int tier) {
    // Element skills have a single group, so the tier is ignored here.
    if (skillType == ElementSkill) return {&row.Element, &row.ElementMoney, &row.ElementMaterial};
    if (skillType == ActiveSkill) {
        if (tier == 1) return {&row.ActiveSkill1, &row.ActiveMoney1, &row.ActiveMaterial1};
        if (tier == 2) return {&row.ActiveSkill2, &row.ActiveMoney2, &row.ActiveMaterial2};
        if (tier == 3) return {&row.ActiveSkill3, &row.ActiveMoney3, &row.ActiveMaterial3};
    }
    if (skillType == PassiveSkill) {
        // Passive column numbers run one behind the tier: tier 2 reads PassiveSkill1 and tier 3
        // PassiveSkill2. A passive skill of tier 1 falls through to the empty group.
        if (tier == 2) return {&row.PassiveSkill1, &row.PassiveMoney1, &row.PassiveMaterial1};
        if (tier == 3) return {&row.PassiveSkill2, &row.PassiveMoney2, &row.PassiveMaterial2};
    }
    return {};
}

CostGroup GroupOf(const SkillUpgradeMoney& row, const HeroSkillConfig& config) {
    return GroupOf(row, config.SkillType, config.SkillLevel);
}

int PositionOf(const std::vector<int>& list, int value) {
    auto found = std::find(list.begin(), list.end(), value);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

/// The skill's cost of kind `type` in one row, read at the skill's own id in its group; none when the
/// row does not list the skill or its column is too short.
std::optional<int> CostIn(const SkillUpgradeMoney& row, const HeroSkillConfig& config, int type) {
    const CostGroup group = GroupOf(row, config);
    if (!group) return std::nullopt;
    const std::vector<int>* column = group.Column(type);
    const int at = PositionOf(*group.Ids, config.Id);
    // The amounts may be fewer than the ids: with ids {11, 12, 13} and money {50, 60}, skill 13 is
    // at position 2, past the end, and has no cost.
    if (column == nullptr || at < 0 || at >= static_cast<int>(column->size())) return std::nullopt;
    return (*column)[at];
}

const SkillUpgradeMoney* RowOfLevel(int level) {
    return ConfigService::sharedInstance().Get<SkillUpgradeMoney>(level);
}

}  // namespace

std::optional<std::vector<int>> SkillUpgradeMoneyCategory::GetSkillUpGradeData(const HeroSkill& heroSkill) {
    const int level = heroSkill.HeroSkillSaveData().Level;
    const HeroSkillConfig* config = heroSkill.HeroSkillConfig();
    if (level >= MaxSkillLevel || config == nullptr) return std::nullopt;
    const SkillUpgradeMoney* row = RowOfLevel(level);
    if (row == nullptr) return std::nullopt;
    const auto gold = CostIn(*row, *config, GoldKind);
    const auto crystals = CostIn(*row, *config, CrystalKind);
    // Both kinds must be priced; a skill with gold but no crystal entry gets no answer rather than
    // a crystal cost of 0.
    if (!gold || !crystals) return std::nullopt;
    return std::vector<int>{*gold, *crystals};
}

std::optional<std::vector<int>> SkillUpgradeMoneyCategory::GetSkillUpGradeAllMoney(const HeroSkill& heroSkill,
                                                                                   double playerMoney,
                                                                                   int type) {
    const int current = heroSkill.HeroSkillSaveData().Level;
    const HeroSkillConfig* config = heroSkill.HeroSkillConfig();
    const auto rows = ConfigService::sharedInstance().GetAll<SkillUpgradeMoney>();
    int p = GetIndexByLevel(current);
    // Must come before rows[p] is read, since p is -1 when the saved level has no row.
    if (config == nullptr || p < 0) return std::nullopt;
    if (!GroupOf(*rows[p], *config)) return std::nullopt;
    const bool knownKind = type == GoldKind || type == CrystalKind;
    // Tested before the cost lookup, so an unknown kind answers [0, current]; CostIn would find no
    // column for it and turn the answer into none.
    if (!knownKind || playerMoney <= 0 || current >= MaxSkillLevel) return std::vector<int>{0, current};
    if (!CostIn(*rows[p], *config, type)) return std::nullopt;

    // Walk up the levels while the amount lasts. Running short at a row answers that row's level (its
    // cost is the one not covered in full, or covered exactly). A walk that pays every row up to the top
    // level, the table's end or a row that does not price the skill answers the level after the last
    // paid row, never above the top: the answer never lies beyond a priced row.
    double sum = 0;
    int lastPaid = current;
    for (; p < static_cast<int>(rows.size()) && rows[p]->Id < MaxSkillLevel; ++p) {
        const auto cost = CostIn(*rows[p], *config, type);
        if (!cost) break;
        sum += *cost;
        lastPaid = rows[p]->Id;
        // The sum includes the row that ran short, so it can exceed the money. From level 5 with
        // costs 100, 150 and 200, an amount of 250 gives [250, 6] and 300 gives [450, 7].
        if (sum >= playerMoney) return std::vector<int>{static_cast<int>(sum), lastPaid};
    }
    return std::vector<int>{static_cast<int>(sum), std::min(lastPaid + 1, MaxSkillLevel)};
}

int SkillUpgradeMoneyCategory::Consume(const HeroSkill& heroSkill, int level, int type) {
    const int current = heroSkill.HeroSkillSaveData().Level;
    const HeroSkillConfig* config = heroSkill.HeroSkillConfig();
    level = std::min(level, MaxSkillLevel);
    if (level <= current || config == nullptr) return 0;
    int sum = 0;
    // Row `from` prices the step to `from` + 1, so the target level's own row is left out: going
    // from 3 to 6 adds rows 3, 4 and 5.
    for (int from = current; from < level; ++from) {
        const SkillUpgradeMoney* row = RowOfLevel(from);
        if (row == nullptr) continue;
        // The group depends on the skill's type and tier, not on the row, so this can only stop at
        // the first row found, before anything is added.
        if (!GroupOf(*row, *config)) return 0;
        sum += CostIn(*row, *config, type).value_or(0);
    }
    return sum;
}

// Gives a position in the GetAll list, not a level: if the rows start at level 1 and run in order,
// level 5 is at 4.
int SkillUpgradeMoneyCategory::GetIndexByLevel(int level) {
    const auto rows = ConfigService::sharedInstance().GetAll<SkillUpgradeMoney>();
    for (size_t at = 0; at < rows.size(); ++at)
        if (rows[at]->Id == level) return static_cast<int>(at);
    return -1;
}

int SkillUpgradeMoneyCategory::GetIndex(const HeroSkill& heroSkill) {
    const SkillUpgradeMoney* row = RowOfLevel(heroSkill.HeroSkillSaveData().Level);
    const HeroSkillConfig* config = heroSkill.HeroSkillConfig();
    // A missing row or config gives the same -1 as an element that is not listed.
    if (row == nullptr || config == nullptr) return -1;
    return PositionOf(row->Element, static_cast<int>(config->EleType));
}

std::optional<std::vector<int>> SkillUpgradeMoneyCategory::GetMoney(int skillType, int Level,
                                                                    int skillLevel) {
    const SkillUpgradeMoney* row = RowOfLevel(Level);
    if (row == nullptr) return std::nullopt;
    const CostGroup group = GroupOf(*row, skillType, skillLevel);
    if (!group) return std::nullopt;
    // Returns a copy of the whole list, in the order of the group's ids; an empty list comes back
    // as an empty vector, not as none.
    return *group.Money;
}

std::optional<std::vector<int>> SkillUpgradeMoneyCategory::GetMaterial(int skillType, int Level,
                                                                       int skillLevel) {
    const SkillUpgradeMoney* row = RowOfLevel(Level);
    if (row == nullptr) return std::nullopt;
    const CostGroup group = GroupOf(*row, skillType, skillLevel);
    if (!group) return std::nullopt;
    return *group.Material;
}

}  // namespace game
