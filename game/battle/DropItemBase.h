#pragma once

#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "game/battle/DropData.h"
#include "game/frame/save/GameItem.h"

namespace game {

/// One drop on the map: its model, bouncing out of the dead monster's body with the glow of its quality,
/// then spinning on the ground until it is picked up or sent flying to the hero.
///
/// Made by DropItemServices on first need for its goods kind and reused from its pool after each pick-up;
/// held by shared pointer in the service's lists. The model and glow are scene objects held by handle,
/// so a torn-down scene leaves a drop that simply does nothing. Stepped once a battle frame.
class DropItemBase : public std::enable_shared_from_this<DropItemBase> {
public:
    static constexpr float FlySpeed = 30;        ///< units a second toward the hero
    static constexpr float Jitter = 1;           ///< largest spread of the landing point, units
    static constexpr float GlowHeight = 0.6f;    ///< the glow over the model's foot
    static constexpr float RestHeight = 0.1f;    ///< where the model lies on the ground
    static constexpr int TurnRange = 60;         ///< the model starts turned by -60..59 degrees
    static constexpr float LaunchSpread = 0.1f;  ///< sideways launch step per frame, at most
    static constexpr float LaunchLift = 0.8f;    ///< upward launch step per frame
    static constexpr float PullStep = 0.1f;      ///< what each frame in the air adds to the pull down
    static constexpr int FewestBounces = 5;
    static constexpr int MostBounces = 7;
    static constexpr float SpinStep = 3;  ///< degrees a frame on the ground
    static constexpr int HealSound = 40055;
    static constexpr float HealShare = 0.2f;  ///< of the hero's maximum health

    GameItem ItemData;
    const game::GoodsId GoodsId;
    engine::Handle<engine::GameObject> GO;
    /// The current state's step each battle frame; empty while idle.
    std::function<void()> Action;

    explicit DropItemBase(game::GoodsId goodsId);

    void InitItemData(int num, engine::Vec3 pos, int id);
    void SetAction(ItemActionState state, bool waitFly);
    void PickUp();
    void Update();

    ItemActionState State() const { return _actionState; }
    bool IsLocked() const { return _lockAction; }
    bool WaitFly() const { return _waitFly; }
    int BouncesLeft() const { return _currentElasticCount; }
    engine::Vec3 Position() const;
    const engine::Handle<engine::GameObject>& Glow() const { return _particle; }

private:
    void Bounce();
    void Spin();
    void Fly();

    engine::Handle<engine::GameObject> _particle;
    engine::Vec3 _direction{0};
    engine::Vec3 _targetDirection{0};
    engine::Vec3 _lastPos{0};
    engine::Vec3 _tempDirection{0};
    float _flySpeed = FlySpeed;
    int _elasticCount = 0;
    int _currentElasticCount = 0;
    ItemActionState _actionState = ItemActionState::Idle;
    bool _waitFly = false;
    bool _lockAction = false;
};

}  // namespace game
