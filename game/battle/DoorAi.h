#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsListener.h"
#include "game/battle/DoorType.h"
#include "game/effects/ShadowTool.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class MapAI;

/// What a door asks of the hero when the player walks through it. The hero service installs these; the
/// collider is the one that left the door's trigger, on the hero's model. An empty step is skipped.
struct DoorHeroHooks {
    /// Automatic control while the hero crosses the passage (true), the player's chosen mode again (false).
    std::function<void(engine::Collider& hero, bool inPass)> SetIsInPass;
    /// The hero's movement step as the hero steps onto a tile it has not won yet.
    std::function<void(engine::Collider& hero)> EnterTile;
};

/// One of the four doors of a map tile. Closed, it is a wall: a solid collider, a carved navigation
/// obstacle and two layers of smoke. Open, it is a passage: the collider becomes a trigger that notices the
/// player, paths may cross, and the smoke fades away.
///
/// Lives on a door object of a tile model, pooled with it. The tile initialises it each time the model is
/// placed and holds it by handle; the door's way back to its tile is weak, since the tile may be dropped
/// while the model is parked. Smoke fades are tweens bound to the smoke objects, so they die with them.
class DoorAi final : public engine::Component, public engine::PhysicsListener {
public:
    static constexpr float SmokeFadeSeconds = 1;
    static constexpr const char* TintName = "_TintColor";

    static inline DoorHeroHooks Hero;

    game::DoorType DoorType = DoorType::None;
    std::weak_ptr<MapAI> Parent;

    void Fields(engine::FieldVisitor& visit) override;

    /// Reads the tile's grid place and the collider's centre, finds the smoke and closes the door, smoke on.
    void Init();
    void OpenDoor(bool isAni);
    void CloseDoor(bool isOpenSmoke, bool isAni);

    /// Current smoke alphas, and whether the door is a wall now (for the tile and for tests).
    float Smoke1Alpha() const { return _smokeColor1.A; }
    float Smoke2Alpha() const { return _smokeColor2.A; }
    bool IsClosed() const;
    MapPos GridPos() const { return _posInfo; }
    engine::Vec3 ColliderCenter() const { return _conlldierCenterPos; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void OpenDoorAni(bool isAni);
    void CloseDoorAni(bool isAni);
    /// Tweens `smoke`'s alpha (or sets it at once) and, at the end, runs `done`.
    void FadeSmoke(bool first, float from, float to, bool isAni, std::function<void()> done = {});
    void SetSmokeAlpha(bool first, float alpha);
    bool IsLeft(const engine::Vec3& pos) const;

    engine::Vec3 _conlldierCenterPos{0};
    MapPos _posInfo;
    engine::Handle<engine::GameObject> _smoke1;
    engine::Handle<engine::GameObject> _smoke2;
    engine::Color _smokeColor1{0.784f, 0.784f, 0.784f, 0.3f};
    engine::Color _smokeColor2{0.877f, 0.877f, 0.877f, 1};
};

}  // namespace game
