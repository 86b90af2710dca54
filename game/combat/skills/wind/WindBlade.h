#pragma once

#include "game/combat/bullets/MonsterBullets.h"

namespace game {

/// The hero's wind blade: a straight bullet that cuts through the monsters in its way. Thunder dissolves
/// it (the blade is spent, the thunder skill goes on); a fire wall lends it its flames and a share of its
/// damage.
///
/// Made by the skill service for skill id 10051 and owned by its live list like every bullet.
class WindBlade final : public BulletSkill {
public:
    void HitOtherSkill(SkillAiBase& otherSkill) override;
    /// The bullet's strike, with the wind's impact sound when it lands.
    bool HitTarget(const std::shared_ptr<RoleAiBase>& ai, engine::Collider& collider) override;
};

}  // namespace game
