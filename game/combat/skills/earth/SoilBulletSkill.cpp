#include "game/combat/skills/earth/SoilBulletSkill.h"

#include "game/combat/skills/earth/EarthSkillIds.h"
#include "game/frame/media/ParticleService.h"

namespace game {

void SoilBulletSkill::HitOtherSkill(SkillAiBase& otherSkill) {
    using namespace earth;
    const int other = otherSkill.SkillId;
    if (IsThunder(other)) {
        TakeThunder();
    } else if (IsTornado(other)) {
        // Broken by the wind, not combined with it: the bullet may still be met in this step.
        IsRecycle = true;
        ParticleService::Instance().ShowParticle(HitEffect, TuSkillBundle, Position(), EffectEuler, 1, true);
    } else if (other == SkillIds::FireWall) {
        TakeFire(otherSkill);
    }
}

}  // namespace game
