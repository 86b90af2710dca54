#pragma once

#include "engine/core/Component.h"

namespace game {

/// The stick and speed tuning values with their defaults.
struct HandShankTuning {
    float MoveSpeed = 9;            ///< hero walking speed, units a second
    float RollSpeed = 15;           ///< hero roll speed, units a second
    float RollInterval = 0.5f;      ///< not read by the game
    float MonsterSpeed = 5;         ///< not read by the game
    float Com_HandShankSize = 250;  ///< width and height of the move stick, UI units
    float DeadLength = 20;          ///< dead-zone radius of the move stick, UI units
    /// Flick threshold: the squared displacement must grow by more than its square between two moves.
    float RemoteMoveDistance = 250;
    float RemoteReleaseTimer = 0.2f;  ///< seconds a flick stays armed, game time
    float MaxSkillInterval = 5;       ///< not read by the game
    float TowMonsterSkill = 50;       ///< not read by the game
    float FourMonsterSkill = 80;      ///< not read by the game

    /// The knob's travel radius: half the stick's size.
    float GetOffset() const { return Com_HandShankSize * 0.5f; }
};

/// The battle's stick and speed tuning as a designer sets it on the battle scene.
///
/// Publishes itself as the instance when made and stops being it when destroyed. Readers go through
/// Current(), which gives the defaults while no scene carries one (at home, or a test without a scene), so
/// a stick never reads a dead tuning.
class UIHandShankTest final : public engine::Component, public HandShankTuning {
public:
    UIHandShankTest();
    ~UIHandShankTest() override;

    /// The live tuning of the battle scene, or null.
    static UIHandShankTest* Instance();
    /// The live tuning, or the defaults when there is none.
    static const HandShankTuning& Current();

    void Fields(engine::FieldVisitor& visitor) override;
};

}  // namespace game
