#pragma once

#include <memory>
#include <string>

#include "game/combat/buffs/ShaderEffectEnum.h"
#include "game/combat/buffs/TimerBuffs.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace game {

class RoleAiBase;

/// An element tint on a role's model: a shader keyword of the role material switched on, a colour, and
/// a strength that fades up over the tint's fade time after it starts and back down over its last fade
/// time. A role shows one tint at a time: a new tint takes the material over from the old one; the same
/// element goes on from the strength it has and keeps the longer time, another element starts again
/// from nothing.
///
/// Made with the plain constructor (identity 0). The role is held weakly and the material is the model's
/// own copy, so a tint never shows on another model. However a tint ends, except by being taken over,
/// its keyword goes off, so no model goes back to its pool tinted.
class ShaderEffectBuff final : public BuffBase, public SingleBuff, public TimeLeft {
public:
    ShaderEffectBuff(RoleAiBase& roleAiBase, ShaderEffectEnum shaderEffectEnum, float duration);

    /// Shader values of the tint, found by id once.
    static const int VfxCol;
    static const int MixStr;
    static const int FuncTex;

    /// Turns every tint keyword of the model's material off and the untinted one on: what the hero and
    /// the monsters do to a model they take from the pool.
    static void InitParam(engine::GameObject& go);
    /// The material of the first renderer under `go`, made the model's own copy first if it still
    /// shares its content's material; null without a renderer.
    static std::shared_ptr<engine::Material> ModelMaterial(engine::GameObject& go);

    ShaderEffectEnum Tint() const { return _curShaderEffectEnum; }
    const std::string& KeyWord() const { return _keyWord; }
    float Strength() const { return _curVal; }
    /// Whether the add sets the tint up (keyword, colour, strength 0) or goes on from a taken-over one.
    bool IsInit = true;

    void OnBuffAdd(bool isAddAct) override;
    void UpdateBuff(float tickTime) override;
    bool IsEnd() override { return _duration <= 0; }
    void OnBuffEnd(bool isEndAct) override;
    /// Same kind: any other tint.
    bool IsSame(BuffBase& buffBase) override { return dynamic_cast<ShaderEffectBuff*>(&buffBase) != nullptr; }
    void IfSameDo(BuffBase& buffBase) override;

private:
    void InitEffectParams();
    void SetStrength(float value);

    ShaderEffectEnum _curShaderEffectEnum;
    std::weak_ptr<RoleAiBase> _roleAiBase;
    float _mixVal = 0;    ///< strength the tint fades up to
    float _curVal = 0;    ///< strength now
    float _valSpeed = 0;  ///< strength per second of the fades
    float _aniTime = 0;   ///< seconds of a fade
    std::shared_ptr<engine::Material> _material;
    std::string _keyWord;
};

}  // namespace game
