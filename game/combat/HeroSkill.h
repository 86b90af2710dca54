#pragma once

#include <memory>

#include "engine/math/Math.h"
#include "game/frame/save/HeroSkillSaveData.h"

namespace game {

class RoleAiBase;
struct HeroSkillConfig;

/// The run-time slot of one owned hero skill: its saved record, its table row, its mana cost and its
/// cooldown. The hero keeps one per equipped skill and the skill screens make them to show and upgrade
/// a skill; a slot lives as long as its holder keeps it.
///
/// The saved record belongs to the player's save: `HeroSkillSaveData()` answers the save's own entry
/// while the save holds the skill, so a level raised through it is the level `SaveHeroSkill` writes. A
/// slot made from a record the save does not hold works on its own copy. The row is looked up on each
/// use, so a slot never outlives the table it reads.
class HeroSkill {
public:
    float MpUse = 0;          ///< mana one cast costs
    float CurrentCDTime = 0;  ///< seconds of cooldown left while cooling, else MaxCDTime
    float MaxCDTime = 0;      ///< seconds of a full cooldown
    bool IsCDing = false;
    int TempLevel = 0;  ///< level bonus for the running battle, added to the saved level when cast

    /// Keeps the record and takes mana cost and cooldown from the attack row the skill's row names;
    /// without that row they stay 0.
    explicit HeroSkill(const game::HeroSkillSaveData& heroSkillSaveData);

    game::HeroSkillSaveData& HeroSkillSaveData();
    const game::HeroSkillSaveData& HeroSkillSaveData() const;
    /// The skill's row, or null when the table lacks it.
    const game::HeroSkillConfig* HeroSkillConfig() const;

    /// Releases the skill: its objects from one start record (`dis` is the share of the reach aimed), which
    /// starts the cooldown, and its sound at `startPos`. Answers false when the cast was refused (a lock-on
    /// skill without a live target): the caster pays the mana itself, and nothing for a refused cast.
    bool StartSkill(const std::shared_ptr<RoleAiBase>& parent, engine::Vec3 startPos, float dis,
                    engine::Vec3 dir);
    /// One frame of the cooldown, counted in engine time (the time scale stops it; the battle speed does
    /// not hurry it). When it runs out, cooling ends and the clock is full again.
    void Update();
    /// Not cooling, and my hero has at least `MpUse` mana. False without a hero.
    bool CanUseSKill() const;
    /// Ends the cooldown at once.
    void finishCD();

private:
    game::HeroSkillSaveData _record;  // the record as made; served while the save does not hold it
};

}  // namespace game
