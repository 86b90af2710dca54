#include "game/combat/skills/ice/IceLanceSkill.h"

#include "game/combat/skills/ice/IceCombine.h"

namespace game {

void IceLanceSkill::HitOtherSkill(SkillAiBase& otherSkill) {
    const int other = otherSkill.SkillId;
    if (other == IceCombine::SpikeWeed || other == IceCombine::Meteorolite) {
        // Shattered on earth: gone in this very step, in a burst of shards.
        IsCombineOther = true;
        IsRecycle = true;
        IceCombine::ShowEffect(BreakEffect, Position(), 1);
        IceCombine::PlaySound(IceCombine::ShatterSound, Position());
    } else if (IceCombine::IsThunderCharge(other)) {
        TakeThunder();
    }
}

}  // namespace game
