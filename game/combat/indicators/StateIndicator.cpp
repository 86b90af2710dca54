/*
 * Each update turns the sprite by a fixed step, whatever the frame time, and then places it above
 * the hero.
 */
#include "game/combat/indicators/StateIndicator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/actors/RoleAiBase.h"
#include "game/combat/indicators/IndicatorServices.h"

namespace game {

void StateIndicator::Update() {
    engine::Transform& transform = Object().GetTransform();
    // With the turn on the left of the product, it is about the world's up axis even when the
    // sprite is tilted.
    transform.SetRotation(glm::angleAxis(glm::radians(TurnDegrees), engine::Up) * transform.Rotation());
    if (const std::shared_ptr<RoleAiBase> hero = IndicatorServices::Instance().MyHero())
        transform.SetPosition(hero->Position() + engine::Vec3(0, HeightAboveHero, 0));
}

void StateIndicator::Hide() {
    IndicatorBase::Hide();
}

}  // namespace game
