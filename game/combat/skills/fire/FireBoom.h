#pragma once

namespace game {

class SkillAiBase;

/// The blast of a fire skill that meets ice: the skill's own area is struck once more at half a factor,
/// the fire burst shows where it stands, the camera shakes hard and the blast is heard. How the skill ends
/// afterwards is up to its kind.
struct FireBoom {
    static constexpr const char* Effect = "Role_skill_fire_boom";
    static constexpr const char* Bundle = "FireSkill";
    static constexpr int Sound = 30133;
    /// A big shake, for this many frames.
    static constexpr int ShakeStrength = 2;
    static constexpr int ShakeFrames = 6;

    static void Explode(SkillAiBase& skill);
};

}  // namespace game
