#pragma once

#include <array>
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

class SkillUpgradeMoneyCategory final : public ACategoryOf<SkillUpgradeMoney> {};

}  // namespace game
