/*
 * Passes calls on to the particle and audio services, filling in the ice bundle and a zero
 * rotation, so the ice skills name only what differs between them.
 */
#include "game/combat/skills/ice/IceCombine.h"

#include "game/frame/media/AudioServices.h"
#include "game/frame/media/ParticleService.h"

namespace game {

engine::Handle<engine::GameObject> IceCombine::ShowEffect(const std::string& name, engine::Vec3 position,
                                                          float speed) {
    return ParticleService::Instance().ShowParticle(name, Bundle, position, engine::Vec3(0), speed, true);
}

void IceCombine::PlaySound(int id, engine::Vec3 position) {
    AudioServices::Instance().PlaySound(id, position);
}

}  // namespace game
