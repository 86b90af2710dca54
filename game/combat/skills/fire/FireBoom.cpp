/*
 * Strikes first and then shows, shakes and sounds the blast; the skill is left running, so both
 * callers set its combined flag and cut its duration themselves after the call.
 */
#include "game/combat/skills/fire/FireBoom.h"

#include "game/combat/skills/SkillAiBase.h"
#include "game/frame/EventServices.h"
#include "game/frame/media/AudioServices.h"
#include "game/frame/media/ParticleService.h"

namespace game {

void FireBoom::Explode(SkillAiBase& skill) {
    skill.BoomHurt();
    const engine::Vec3 at = skill.Position();
    ParticleService::Instance().ShowParticle(Effect, Bundle, at, engine::Vec3(0), 1, true);
    EventServices::Broadcast<int, int>(CustomEventType::CameraShack, ShakeStrength, ShakeFrames);
    AudioServices::Instance().PlaySound(Sound, at);
}

}  // namespace game
