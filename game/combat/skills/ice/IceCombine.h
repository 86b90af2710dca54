#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace game {

/// What the ice skills share when they meet other skills: the ids they react to (a piece answers with its
/// spawner's id, so an ice square is `IceRoad`), and their effects and sounds.
namespace IceCombine {
inline constexpr int ThunderBall = 10012;
inline constexpr int ThunderCloud = 10013;
inline constexpr int IceLance = 10021;
inline constexpr int IceRoad = 10022;
inline constexpr int FreezingField = 10023;
inline constexpr int IceSqure = 100221;  ///< the road's square, by its own row
inline constexpr int SoilBullet = 10041;
inline constexpr int SpikeWeed = 10042;
inline constexpr int Meteorolite = 10043;
inline constexpr int Tornado = 10052;
inline constexpr int CircleTornado = 10053;

/// The bundle of the ice skills' models, effects and sounds.
inline constexpr const char* Bundle = "BingSkill";

/// Sounds of the ice skills (sound table ids).
inline constexpr int ShatterSound = 30121;    ///< a lance or a square shattered
inline constexpr int ShardLandSound = 30122;  ///< a freezing-field shard lands
inline constexpr int BoomSound = 30123;       ///< the freezing field bursts
inline constexpr int FreezeSound = 30124;     ///< the freezing field freezes a role
inline constexpr int RoadSound = 30125;       ///< a square of the ice road forms

/// The thunder skills whose touch charges an ice skill.
inline bool IsThunderCharge(int skillId) {
    return skillId == ThunderBall || skillId == ThunderCloud;
}

/// A one-shot effect of the ice bundle, unrotated at `position`, paused with the battle; empty when the
/// bundle lacks it.
engine::Handle<engine::GameObject> ShowEffect(const std::string& name, engine::Vec3 position, float speed);
/// One of the sounds above, heard from `position`.
void PlaySound(int id, engine::Vec3 position);
}  // namespace IceCombine

}  // namespace game
