#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/ACategory.h"

namespace game {

/// The gold and crystal costs of raising skills from one level to the next, by skill type and tier.
struct SkillUpgradeMoney final : ConfigRecord<SkillUpgradeMoney> {
    static constexpr std::string_view RecordClass = "SkillUpgradeMoney";
    static constexpr std::array<int, 0> UnreadCells{};
    static constexpr bool ExportEndsWithTab = false;

    std::vector<int> Element;          ///< element skills, by id
    std::vector<int> ElementMoney;     ///< gold per entry
    std::vector<int> ElementMaterial;  ///< crystals per entry
    std::vector<int> ActiveSkill1;     ///< active skills of tier 1
    std::vector<int> ActiveMoney1;
    std::vector<int> ActiveMaterial1;
    std::vector<int> ActiveSkill2;  ///< active skills of tier 2
    std::vector<int> ActiveMoney2;
    std::vector<int> ActiveMaterial2;
    std::vector<int> ActiveSkill3;  ///< active skills of tier 3
    std::vector<int> ActiveMoney3;
    std::vector<int> ActiveMaterial3;
    std::vector<int> PassiveSkill1;  ///< passive skills of tier 2
    std::vector<int> PassiveMoney1;
    std::vector<int> PassiveMaterial1;
    std::vector<int> PassiveSkill2;  ///< passive skills of tier 3
    std::vector<int> PassiveMoney2;
    std::vector<int> PassiveMaterial2;

    void Fields(engine::FieldVisitor& visitor) override;
};

class HeroSkill;

/// The skill-upgrade costs and the questions the skill-upgrade screen asks of them. Row L holds the
/// cost of going from level L to L + 1; a skill's costs sit at its own id's position in the column
/// group of its type and tier. Cost kind 1 is gold, 2 crystals. Levels stop at `MaxSkillLevel`: no
/// answer leads past it, and a level whose row is missing has no cost to answer (none, or 0).
class SkillUpgradeMoneyCategory final : public ACategoryOf<SkillUpgradeMoney> {
public:
    static constexpr int MaxSkillLevel = 100;

    /// [gold, crystals] of one upgrade from the skill's saved level; none at the top level, without a
    /// row or a group, or when the group does not list the skill.
    static std::optional<std::vector<int>> GetSkillUpGradeData(const HeroSkill& heroSkill);
    /// [sum, level]: how far `playerMoney` of cost kind `type` reaches from the saved level. `level` is
    /// the level of the last row whose cost was added (the one the amount does not cover in full, or
    /// covers exactly); [0, saved level] when there is nothing to spend, nowhere to go or `type` is
    /// neither kind. None without
    /// a group or a row for the saved level.
    static std::optional<std::vector<int>> GetSkillUpGradeAllMoney(const HeroSkill& heroSkill,
                                                                   double playerMoney, int type);
    /// The cost of kind `type` of raising the skill from its saved level to `level` (at most
    /// MaxSkillLevel); 0 when `level` is not above the saved level or the skill has no group. Rows the
    /// table lacks add nothing.
    static int Consume(const HeroSkill& heroSkill, int level, int type);
    /// The position, in table order, of the first row of that level, or -1.
    static int GetIndexByLevel(int level);
    /// The position of the skill's element in the `Element` list of its saved level's row, or -1.
    static int GetIndex(const HeroSkill& heroSkill);
    /// The gold, or crystal, list of the group of that type and tier in the row of level `Level`.
    static std::optional<std::vector<int>> GetMoney(int skillType, int Level, int skillLevel);
    static std::optional<std::vector<int>> GetMaterial(int skillType, int Level, int skillLevel);
};

}  // namespace game
