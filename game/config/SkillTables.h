#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/ACategory.h"
#include "game/frame/save/ElementType.h"

namespace game {

/// One hero skill with its unlock rule and attack.
struct HeroSkillConfig final : ConfigRecord<HeroSkillConfig> {
    static constexpr std::string_view RecordClass = "HeroSkillConfig";
    static constexpr std::array<int, 2> UnreadCells{2, 16};
    static constexpr bool ExportEndsWithTab = true;

    std::string Icon;             ///< icon in the UI package "Public"
    int Name = 0;                 ///< text of the name
    int Des = 0;                  ///< text of the description
    int UnlockDes = 0;            ///< text of the unlock description
    std::string ModelName;        ///< model of the skill object
    std::string ABName;           ///< bundle of the model
    int SkillAniType = 0;         ///< hero animation that casts the skill
    int Num = 0;                  ///< skill objects made per cast
    int SkillLevel = 0;           ///< tier within its element, 1 to 3
    int SkillType = 0;            ///< 1 element, 2 active, 3 passive
    game::ElementType EleType{};  ///< element of the skill
    int UnlockType = 0;           ///< -2 never listed, -1 from the start, 1 when UnlockId reaches UnlockValue
    int UnlockId = 0;             ///< skill whose level unlocks this one
    int UnlockValue = 0;          ///< level of UnlockId that unlocks this one
    int AttackType = 0;           ///< caption of the attack kind on the skill screen
    int AttackConfig = 0;         ///< attack of the cast
    int Indicator = 0;            ///< hit area shown by the aim indicator
    float EffectHigh = 0;         ///< height of the skill effect
    int PassiveSkill = 0;         ///< unused link to a passive skill
    int IsLockTarget = 0;         ///< nonzero: cast at once at the hero's target
    int Sound = 0;                ///< sound of the cast

    void Fields(engine::FieldVisitor& visitor) override;
};

class HeroSkillConfigCategory final : public ACategoryOf<HeroSkillConfig> {
public:
    /// The skill of an element held `elementNum` times: the digits of both run together (1001 held
    /// twice is 10012); 0 times is the element's own row. 0 (logged) when the digits overflow an id.
    static int CombineSkillId(int elementType, int elementNum);
    /// A passive skill id: the element plus 1000, then `elementNum`, then `index` (1001, 2, 1: 200121).
    static int CombinePassiveSkillId(int elementType, int elementNum, int index);
    /// The first row of that id in table order; null when there is none.
    static const HeroSkillConfig* GetSkill(int id);
};

/// Damage factors of elements and skills at one level (1 to 100).
struct ElementLevelData final : ConfigRecord<ElementLevelData> {
    static constexpr std::string_view RecordClass = "ElementLevelData";
    static constexpr std::array<int, 0> UnreadCells{};
    static constexpr bool ExportEndsWithTab = true;

    std::vector<int> ElementType;       ///< elements with an attack factor at this element level
    std::vector<float> Atk;             ///< attack factor per entry of ElementType
    std::vector<int> LeiIds;            ///< thunder skills with a factor at this skill level
    std::vector<float> LeiAtks;         ///< factor per entry of LeiIds
    std::vector<float> LeiCombineAtks;  ///< factor in a combination
    std::vector<int> BingIds;           ///< ice skills
    std::vector<float> BingAtks;
    std::vector<float> BingCombineAtks;
    std::vector<int> HuoIds;  ///< fire skills
    std::vector<float> HuoAtks;
    std::vector<float> HuoCombineAtks;
    std::vector<int> TuIds;  ///< earth skills
    std::vector<float> TuAtks;
    std::vector<float> TuCombineAtks;
    std::vector<int> FengIds;  ///< wind skills
    std::vector<float> FengAtks;
    std::vector<float> FengCombineAtks;

    void Fields(engine::FieldVisitor& visitor) override;
};

class ElementLevelDataCategory final : public ACategoryOf<ElementLevelData> {
public:
    /// The attack factor of an element at an element level; callers multiply by it plus 1. 0 when the
    /// level has no row or the element no factor.
    static float GetElementLevelData(int elementType, int elementLevel);
    /// The damage factor of a skill at a skill level, looked for under each element in turn; 0 when none
    /// of them lists the skill with a factor, or the level has no row.
    static float GetSkillHurtData(const std::vector<int>& elementTypes, int skillId, int skillLevel);
    /// As GetSkillHurtData, with the factors a skill has inside a combination.
    static float GetSkillCombineHurtData(const std::vector<int>& elementTypes, int skillId, int skillLevel);

    /// The row's skill ids of an element. Elements without lists of their own (plain, random) get the
    /// row's element list, and the thunder factors below.
    static const std::vector<int>& GetElementSkillIds(const ElementLevelData& row, int elementType);
    static const std::vector<float>& GetElementSkillAtks(const ElementLevelData& row, int elementType);
    static const std::vector<float>& GetElementSkillCombineAtks(const ElementLevelData& row, int elementType);
};

/// The texts of a combination of two elements.
struct ElementMergeConfig final : ConfigRecord<ElementMergeConfig> {
    static constexpr std::string_view RecordClass = "ElementMergeConfig";
    static constexpr std::array<int, 1> UnreadCells{3};
    static constexpr bool ExportEndsWithTab = true;

    std::vector<int> Element;  ///< the two elements, in either order
    int Effect = 0;            ///< text of the gain
    std::vector<int> Des1;     ///< texts of the combination names; 0 none
    std::vector<int> Des2;     ///< texts of their descriptions

    void Fields(engine::FieldVisitor& visitor) override;
};

class ElementMergeConfigCategory final : public ACategoryOf<ElementMergeConfig> {};

}  // namespace game
