#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "game/actors/RoleEnums.h"
#include "game/config/ACategory.h"

namespace engine {
class Transform;
}

namespace game {

struct ControlData;

/// One attack of a hero skill, a hero normal attack or a monster.
struct AttackConfig final : ConfigRecord<AttackConfig> {
    static constexpr std::string_view RecordClass = "AttackConfig";
    static constexpr std::array<int, 2> UnreadCells{3, 15};
    static constexpr bool ExportEndsWithTab = true;

    std::string ABName;     ///< bundle of HitEffect
    std::string HitEffect;  ///< effect shown on the role that is hit
    float UseMp = 0;        ///< mana a hero skill costs per cast
    int AttackType = 0;    ///< monster attack kind: 0 normal, 1 ram, 2 hit-back defence, 3 fast run, 4 fly, 5
                           ///< shoot, 6 interval, 7 ray
    int HurtConfigId = 0;  ///< damage rule of a hit
    std::vector<int> EndHurtConfigId;  ///< damage rules applied after a hit; -1 entries are passed over
    int UseCon =
        0;  ///< when a monster may use the attack: 0 always, 1 target far enough, 2 lead-in, 3 while flying
    game::ControlStateEnum AddControl{};       ///< protective state the attacker holds while the attack runs
    game::DeControlStateEnum AttackControl{};  ///< control effect put on the role that is hit
    float AttackControlTime = 0;               ///< seconds of that control effect
    float HitForce = 0;                        ///< push force of a hit
    int ColliderFind =
        0;  ///< hit area (-1 none); the bullet attack of a shooting attack; the attack a lead-in leads into
    float AttackDis = 0;       ///< reach of the attack, range of a skill
    float ForceTime = 0;       ///< seconds of wind-up
    float CD = 0;              ///< cooldown seconds
    float Durtion = 0;         ///< seconds the attack or skill object lasts
    float Interval = 0;        ///< seconds between repeated hits
    float Speed = 0;           ///< speed of a moving attack, bullet, ray or skill object
    int IsLockDirection = 0;   ///< -1 never turns, 0 turns at once, else turns at its turn speed
    int IsThrough = 0;         ///< nonzero: a bullet flies on after hitting
    int WarningIndicator = 0;  ///< 1: a warning indicator is shown

    void Fields(engine::FieldVisitor& visitor) override;
};

class AttackConfigCategory final : public ACategoryOf<AttackConfig> {
public:
    /// The control effect a hit of `attackConfig` puts on a role, pushed along `dir` as given.
    static ControlData GetControlData(const AttackConfig& attackConfig, engine::Vec3 dir);
};

/// The damage rule a hit applies.
struct HurtConfig final : ConfigRecord<HurtConfig> {
    static constexpr std::string_view RecordClass = "HurtConfig";
    static constexpr std::array<int, 0> UnreadCells{};
    static constexpr bool ExportEndsWithTab = true;

    std::string ABName;            ///< bundle of Effect
    std::string Effect;            ///< looping effect of a damage over time; empty for none
    std::vector<int> ElementType;  ///< elements of the damage
    std::vector<float> Atk;        ///< damage factor per entry of ElementType
    int HitNum = 0;                ///< most roles one burst hits
    int HurtEffectType = 0;        ///< tint: 1 fire, 3 thunder
    int HurtType = 0;              ///< 1: damage over time
    float Durtion = 0;             ///< seconds of the damage over time and the tint
    float Interval = 0;            ///< seconds between ticks

    void Fields(engine::FieldVisitor& visitor) override;
};

class HurtConfigCategory final : public ACategoryOf<HurtConfig> {};

/// The shape and place of a hit area and of its indicator on the ground.
struct ColliderFindConfig final : ConfigRecord<ColliderFindConfig> {
    static constexpr std::string_view RecordClass = "ColliderFindConfig";
    static constexpr std::array<int, 0> UnreadCells{};
    static constexpr bool ExportEndsWithTab = true;

    int AreaType = 0;           ///< 0 sector, 1 box, 2 sphere, 3 ring
    int Dir = 0;                ///< offset direction: 0 forward, 1 left, 2 right, 3 back
    float OffsetDis = 0;        ///< distance of that offset
    float Long = 0;             ///< box length; sector or sphere radius; ring outer radius
    float Width = 0;            ///< box width; sector angle in degrees; ring inner radius
    std::string TextrueName;    ///< sprite of the indicator
    int ShowProgress = 0;       ///< 1: the warning shows a bar filling over the wind-up
    int IndicatorConter = 0;    ///< nonzero: the warning is placed at the target
    float IndicatorOffset = 0;  ///< shift of the warning along the attacker's forward direction

    void Fields(engine::FieldVisitor& visitor) override;
};

class ColliderFindConfigCategory final : public ACategoryOf<ColliderFindConfig> {
public:
    /// The centre of the hit area around `transform`: its position moved `OffsetDis` along its own
    /// forward, left, right or back direction, so a tilted owner tilts the offset too.
    static engine::Vec3 GetStartPos(const ColliderFindConfig& config, const engine::Transform& transform);
};

/// The material tint of an effect on a role.
struct ShaderEffectParams final : ConfigRecord<ShaderEffectParams> {
    static constexpr std::string_view RecordClass = "ShaderEffectParams";
    static constexpr std::array<int, 0> UnreadCells{};
    static constexpr bool ExportEndsWithTab = false;

    std::string KeyWord;          ///< shader keyword switched on
    std::vector<float> VFXColor;  ///< tint colour: red, green, blue, alpha
    std::vector<float> Tiling;    ///< scale of the effect texture (two entries)
    std::vector<float> Offset;    ///< offset of the effect texture (two entries)
    float MixVal = 0;             ///< strength the tint fades up to
    float AniTime = 0;            ///< seconds the fade takes

    void Fields(engine::FieldVisitor& visitor) override;
};

class ShaderEffectParamsCategory final : public ACategoryOf<ShaderEffectParams> {};

/// An indicator sprite.
struct TextrueConfig final : ConfigRecord<TextrueConfig> {
    static constexpr std::string_view RecordClass = "TextrueConfig";
    static constexpr std::array<int, 0> UnreadCells{};
    static constexpr bool ExportEndsWithTab = false;

    std::string Name;         ///< label
    std::string TextrueName;  ///< sprite name
    std::string ABName;       ///< bundle of the sprite
    std::string AltasName;    ///< atlas that holds the sprite

    void Fields(engine::FieldVisitor& visitor) override;
};

class TextrueConfigCategory final : public ACategoryOf<TextrueConfig> {};

}  // namespace game
