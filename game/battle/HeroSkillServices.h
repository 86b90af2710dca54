#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/frame/Singleton.h"
#include "game/frame/save/ElementType.h"
#include "game/frame/save/HeroSkillSaveData.h"

namespace game {

class HeroSkill;
struct AttackConfig;
struct HeroSkillConfig;
struct SkillUpgradeMoney;

/// The hero's skills between battles: which are owned (unlock rules and save records), the table
/// look-ups of the element and skill screens, and the constants of the hero's skill slots and its
/// automatic fighting. The live skill objects of a battle are stepped by the same service.
///
/// A service for the whole run; it holds no progression state of its own: every record lives in the
/// player's save (`PlayerDataServices::HeroSkillSaveDatas`). Main thread only.
class HeroSkillServices final : public Singleton<HeroSkillServices> {
public:
    static constexpr int HEROSKILLLEVEL = 3;  ///< highest element-skill count of the battle choice
    static constexpr int MaxSkillLevel = 100;

    int CanEquipSkillCount = 3;               ///< skill slots of the hero in a battle
    float MaxSkillInterval = 2.5f;            ///< seconds between automatic skill uses
    float SqrFindFellowsRadii = 16;           ///< squared radius within which monsters are counted
    int TowMonsterUseSkillProbability = 90;   ///< percent, with up to two monsters counted
    int FourMonsterUseSkillProbability = 90;  ///< percent, with three or four

    /// Start-up: asks `IsSkillUnlock` of every row in table order, so that free skills and skills whose
    /// rule is met get their records.
    void CheckNoLockSkill();
    /// Whether the skill is owned; a rule that is met unlocks it now. `heroSkillSaveData` gets a copy of
    /// the skill's record, or none. A skill without a row is logged and answers false.
    bool IsSkillUnlock(int skillId, std::optional<HeroSkillSaveData>& heroSkillSaveData);
    bool IsSkillUnlock(int skillId);
    /// A new record {skillId, unlockState, level 1}, unless the save holds one already.
    void UnlockNewSkill(int skillId, int unlockState);

    /// A new slot of an owned skill, or null when the save has no record of it.
    std::shared_ptr<HeroSkill> GetSkill(int skillId) const;
    /// The element's rows that are ever listed (UnlockType not -2), in table order.
    std::vector<const HeroSkillConfig*> GetAllSkill(ElementType elementType) const;
    /// The element skill of a battle count (at most HEROSKILLLEVEL); a non-element gives row `level`.
    const HeroSkillConfig* GetSkillConfig(ElementType elementType, int level) const;
    /// The row that describes the element itself.
    const HeroSkillConfig* GetElementData(ElementType elementType) const;
    /// The cost row of an upgrade from `skillLevel`; null at the top level or without a row.
    const SkillUpgradeMoney* GetUpGradeData(int skillLevel) const;
    /// How many of the element's rows are owned.
    int GetUnLockNum(ElementType elementType) const;
    bool IsCanUpGrade() const { return false; }

    /// The skill the player is aiming, with its attack row; both null when none is aimed. Set by the
    /// skill buttons through the indicator service and by the hero's tree.
    std::shared_ptr<HeroSkill> CurrentSKill;
    const AttackConfig* CurrentAttackConfig = nullptr;
    void SetCurrentSkill(const std::shared_ptr<HeroSkill>& skill);

private:
    friend class Singleton<HeroSkillServices>;
    HeroSkillServices() = default;
};

}  // namespace game
