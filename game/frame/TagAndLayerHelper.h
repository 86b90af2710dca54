#pragma once

#include <cstdint>
#include <string_view>

namespace game {

/// The object tags and collision layers the game's rules rely on.
class TagAndLayerHelper {
public:
    static constexpr std::string_view Hinder = "Hinder";  ///< scenery that casts into the shadow pass
    static constexpr std::string_view Monster = "Monster";
    static constexpr std::string_view Player = "Player";
    static constexpr std::string_view HeroSkillTag = "HeroSkill";
    static constexpr std::string_view GroundTag = "Ground";

    static constexpr int Ground = 8;  ///< ground ray casts
    static constexpr int Role = 9;    ///< heroes and monsters
    static constexpr int HeroSkill = 11;
    static constexpr int BigRole = 13;   ///< large monsters
    static constexpr int DepthObj = 26;  ///< drawn into the depth texture

    /// The number of a layer named above ("Ground", "Role", "HeroSkill", "BigRole", "DepthObj"); -1 for
    /// any other name.
    static constexpr int NameToLayer(std::string_view name) {
        return name == "Ground"      ? Ground
               : name == "Role"      ? Role
               : name == "HeroSkill" ? HeroSkill
               : name == "BigRole"   ? BigRole
               : name == "DepthObj"  ? DepthObj
                                     : -1;
    }
    /// The mask with the bit of `layer` (taken modulo 32) set.
    static constexpr uint32_t OpenLayer(int layer) { return 1u << (((layer % 32) + 32) % 32); }
    /// Both role layers.
    static constexpr uint32_t GetOpenRoleLayer() { return OpenLayer(BigRole) | OpenLayer(Role); }
    static constexpr bool IsShadowTag(std::string_view tag) { return tag == Hinder; }
};

}  // namespace game
