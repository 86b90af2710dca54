#pragma once

#include "game/combat/bullets/MonsterBullets.h"

namespace game {

/// The hero's ice lance: a straight bullet from above the hero along the cast direction that strikes and
/// slows the first enemy it meets. Thunder it passes through charges it (its strikes then bring the
/// thunder mark); a rock or a spike weed shatters it.
///
/// Made by the skill service per cast and owned by its live list like every bullet. A tornado that has
/// taken the freezing field shoots these too, from the player's saved lance.
class IceLanceSkill final : public BulletSkill {
public:
    void HitOtherSkill(SkillAiBase& otherSkill) override;

    static constexpr const char* BreakEffect = "Role_skill_ice1_hit";
};

}  // namespace game
