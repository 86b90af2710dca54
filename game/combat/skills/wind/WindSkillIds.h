#pragma once

#include "game/combat/skills/SkillAiBase.h"
#include "game/frame/save/ElementType.h"

// The skill ids the wind skills are made under and the ids of the other skills they react to. A piece of a
// spawner (an ice road square, a fire wall piece) answers with its spawner's id.
namespace game::windskills {

inline constexpr int WindBlade = 10051;
inline constexpr int Tornado = 10052;  ///< stands where it was aimed
inline constexpr int Cyclone = 10053;  ///< several copies that spiral out from the hero

inline constexpr int ThunderBall = 10012;
inline constexpr int ThunderCloud = 10013;
inline constexpr int IceLance = 10021;
inline constexpr int IceRoad = 10022;
inline constexpr int FreezingField = 10023;
inline constexpr int FireWall = 10032;
inline constexpr int Phoenix = 10033;

/// The sound of a wind skill's landed strike (a tornado sounds once an interval, not once a role).
inline constexpr int HitSound = 30155;

/// The attack row a tornado's ice lance flies by, once shot.
inline constexpr int TornadoLanceAttack = 100511;
/// The attack row whose `Interval` paces a tornado's ice lances.
inline constexpr int TornadoShootAttack = 100533;

/// A wind skill takes on the element of the skill it met: it combines no more, blends to that element's look
/// and adds that skill's combination damage to its own.
inline void TakeElement(SkillAiBase& self, ElementType element, SkillAiBase& other) {
    self.IsCombineOther = true;
    self.SkillSwitch(static_cast<int>(element));
    self.CombineSuccess(other);
}

}  // namespace game::windskills
