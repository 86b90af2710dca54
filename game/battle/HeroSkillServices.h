#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

#include "game/frame/Singleton.h"
#include "game/frame/save/ElementType.h"
#include "game/frame/save/HeroSkillSaveData.h"

namespace game {

class HeroSkill;
class RayBase;
class RoleAiBase;
class SkillAiBase;
struct SkillStartValue;
struct AttackConfig;
struct HurtConfig;
struct HeroSkillConfig;
struct SkillUpgradeMoney;

/// The hero's skills between battles: which are owned (unlock rules and save records), the table
/// look-ups of the element and skill screens, and the constants of the hero's skill slots and its
/// automatic fighting. Its combat half is the only place where skill objects are born: the factory from a
/// skill or attack id to the kind of object, the starts of hero casts, pieces, monster shots and rays, and
/// the live list that steps every object once a battle frame and recycles it in the pass in which it ends.
///
/// A service for the whole run; it holds no progression state of its own: every record lives in the
/// player's save (`PlayerDataServices::HeroSkillSaveDatas`). The live list owns its objects from their
/// start to their recycling, and is emptied when a battle is left. Main thread only.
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

    // Skill objects -----------------------------------------------------------------------------------------

    /// The default ray: the thunder chain's line between two roles.
    static constexpr const char* DefaultRayModel = "Role_skill_thunder1";
    static constexpr const char* DefaultRayBundle = "LeiSkill";

    using ClassMaker = std::function<std::shared_ptr<SkillAiBase>()>;
    /// A new, unstarted object of the kind that `skillId` names, or null for an id without a kind.
    std::shared_ptr<SkillAiBase> GetClass(int skillId) const;
    /// Names the kind of object `skillId` makes (the kinds live with their own code and add themselves).
    void SetClass(int skillId, ClassMaker maker);

    /// A cast: `Num` objects of the slot's kind from the one start record, at the saved level plus the
    /// battle's bonus; the slot's cooldown starts with the first object made. A skill that locks on to its
    /// target is refused while the caster has no live target: it makes nothing and answers false, so the
    /// caster pays nothing for it.
    bool StartHeroSkill(const std::shared_ptr<RoleAiBase>& parent, HeroSkill& heroSkill,
                        SkillStartValue& skillStartValue);
    /// A piece or follow-up object of a hero skill, started under another skill's id and level.
    std::shared_ptr<SkillAiBase> StartHeroSkill(const std::shared_ptr<RoleAiBase>& parent, int skillConfigId,
                                                int skillId, int skillLevel,
                                                SkillStartValue& skillStartValue);
    /// The same with a model the caller chooses.
    std::shared_ptr<SkillAiBase> StartHeroSkill(const std::shared_ptr<RoleAiBase>& parent, int skillConfigId,
                                                int skillId, int skillLevel, SkillStartValue& skillStartValue,
                                                const std::string& modelName, const std::string& abName);
    /// A hero skill from the player's saved record at its saved level; null without a record.
    std::shared_ptr<SkillAiBase> StartHeroSkill(const std::shared_ptr<RoleAiBase>& parent, int skillSaveId,
                                                SkillStartValue& skillStartValue);
    /// A monster's bullet or pool of attack row `attackConfigId`; null without that row or a kind for it.
    std::shared_ptr<SkillAiBase> StartMonsterSkill(const std::shared_ptr<RoleAiBase>& parent,
                                                   int attackConfigId, int skillLevel, int elementType,
                                                   const SkillStartValue& skillStartValue,
                                                   const std::string& abName, const std::string& modelName);
    /// A line between two moving transforms for `durtion` seconds; the default thunder ray when `go` is none.
    std::shared_ptr<RayBase> ShowRay(engine::Handle<engine::GameObject> go,
                                     engine::Handle<engine::Transform> startTrans,
                                     engine::Vec3 startPosOffset, engine::Handle<engine::Transform> endTrans,
                                     engine::Vec3 endPosOffset, float durtion);

    /// A hero skill's damage lists: the row's elements, each with the factor of the skill at its level.
    static void GetHeroHurt(const HurtConfig& hurtConfig, int skillId, int skillLevel,
                            std::vector<int>& hurtTypes, std::vector<float>& hurts);
    /// Adds a combined skill's factor at its level to every element of its row, appending missing ones.
    static void GetHeroCombineHurt(const HurtConfig& hurtConfig, int skillId, int skillLevel,
                                   std::vector<int>& hurtTypes, std::vector<float>& hurts);

    /// One battle frame of every live object, by index: objects appended during the pass are stepped in
    /// it, and an object that ends is recycled and dropped at once.
    void Update();
    /// Recycles every live object and empties the list (the battle is left).
    void RecycleAll();
    const std::vector<std::shared_ptr<SkillAiBase>>& SkillAiBases() const { return _heroSkilAiBases; }

private:
    friend class Singleton<HeroSkillServices>;
    HeroSkillServices();

    void Append(const std::shared_ptr<SkillAiBase>& skill) { _heroSkilAiBases.push_back(skill); }

    std::vector<std::shared_ptr<SkillAiBase>> _heroSkilAiBases;
    std::map<int, ClassMaker> _classes;
};

}  // namespace game
