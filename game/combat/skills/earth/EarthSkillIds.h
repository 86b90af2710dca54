#pragma once

#include "game/combat/skills/SkillAiBase.h"

namespace game::earth {

/// The hero skills an earth skill reacts to, by the `SkillId` the other object carries (a piece answers with
/// its spawner's id).
namespace SkillIds {
inline constexpr int ThunderBall = 10012;
inline constexpr int ThunderCloud = 10013;
inline constexpr int FireWall = 10032;
inline constexpr int WindBlade = 10051;
inline constexpr int Tornado = 10052;
inline constexpr int Cyclone = 10053;
inline constexpr int SoilBullet = 10041;
inline constexpr int SpikeWeedLine = 10042;
inline constexpr int Meteorite = 10043;
inline constexpr int SpikeWeed = 100421;
inline constexpr int FireWallPiece = 100321;
}  // namespace SkillIds

/// The bundle of the earth skills' models and effects.
inline constexpr const char* TuSkillBundle = "TuSkill";
/// Effects of this family are turned one degree about each axis, as the effect assets expect.
inline constexpr engine::Vec3 EffectEuler{1, 1, 1};

inline bool IsThunder(int skillId) {
    return skillId == SkillIds::ThunderBall || skillId == SkillIds::ThunderCloud;
}
inline bool IsTornado(int skillId) {
    return skillId == SkillIds::Tornado || skillId == SkillIds::Cyclone;
}

}  // namespace game::earth
