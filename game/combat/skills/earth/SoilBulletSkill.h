#pragma once

#include "game/combat/bullets/MonsterBullets.h"

namespace game {

/// The earth bullet: a clod of rock flung straight along the cast. It flies as every straight bullet does
/// and differs only in what it does when it meets another hero skill: a thunder skill charges it, a fire
/// wall sets it burning (it then deals fire damage too), and a tornado shatters it in mid-air.
class SoilBulletSkill final : public BulletSkill {
public:
    void HitOtherSkill(SkillAiBase& otherSkill) override;

    /// Where a shattered bullet bursts.
    static constexpr const char* HitEffect = "Role_skill_tu_hit";
};

}  // namespace game
