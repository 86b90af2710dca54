#pragma once

namespace game {

/// Protective states a role holds while it rolls, casts, attacks or was born with them. The number is
/// the strength a control effect must exceed to take hold.
enum class ControlStateEnum {
    None = 0,
    NoBeHit = 5,
    Roll = 39,
    SuperArmor = 40,
    Invincible = 60,
};

/// Control effects that hits put on a role, and the two short guards (negative) that keep a lasting
/// skill from hitting the same role again at once. Their order is their strength.
enum class DeControlStateEnum {
    NoIceSqureHurt = -101,
    NoFireWallHurt = -100,
    None = 0,
    BeHitLow = 1,
    BeHitHigh = 6,
    HitBack = 7,
    SlowSpped = 8,
    PullBack = 9,
    Silence = 21,
    Twining = 22,
    AttackFly = 23,
    Vertigo = 41,
    Frozen = 42,
    Thunder = 43,
};

/// The rank of a monster: elites and bosses get their own drops and the boss health bar.
enum class MonsterType {
    General = 0,
    Elite = 1,
    Boss = 2,
};

}  // namespace game
