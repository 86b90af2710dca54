/*
 * Fades an element tint in and out on one model's material. Adding the buff loads the tint's row
 * and switches the shader keyword, updates move the strength, and the end switches the keyword
 * off. When one tint replaces another, IfSameDo hands over material and keyword; it has to run
 * before the new buff's OnBuffAdd, which reads them, and before the old one's OnBuffEnd, which
 * would otherwise switch the keyword off.
 */
#include "game/combat/buffs/ShaderEffectBuff.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/scene/Renderers.h"
#include "game/actors/RoleAiBase.h"
#include "game/config/AttackTables.h"
#include "game/config/ConfigService.h"
#include "game/frame/LogHelper.h"

namespace game {
namespace {

/// The role material's tint switches: one of them is on at a time.
constexpr const char* NoTintKeyword = "_VFX_NONE";
constexpr const char* TintKeywords[] = {"_VFX_FIRE", "_VFX_ICE", "_VFX_LIGHTING"};

// A config list may be short: each missing component takes the fallback, so {2} with fallback 1
// gives (2, 1).
engine::Vec2 Pair(const std::vector<float>& values, float fallback) {
    return {values.size() > 0 ? values[0] : fallback, values.size() > 1 ? values[1] : fallback};
}

}  // namespace

const int ShaderEffectBuff::VfxCol = engine::ShaderProperty::Id("_VfxCol");
const int ShaderEffectBuff::MixStr = engine::ShaderProperty::Id("_MixStr");
const int ShaderEffectBuff::FuncTex = engine::ShaderProperty::Id("_FuncTex");

ShaderEffectBuff::ShaderEffectBuff(RoleAiBase& roleAiBase, ShaderEffectEnum shaderEffectEnum, float duration)
    : TimeLeft(duration),
      _curShaderEffectEnum(shaderEffectEnum),
      _roleAiBase(roleAiBase.weak_from_this()),
      _keyWord(NoTintKeyword) {}

std::shared_ptr<engine::Material> ShaderEffectBuff::ModelMaterial(engine::GameObject& go) {
    auto* renderer = go.GetComponentInChildren<engine::Renderer>();
    if (renderer == nullptr || renderer->Materials.empty()) return nullptr;
    // A reference into the renderer's own list, so that assigning the clone below also changes
    // what the renderer draws with.
    std::shared_ptr<engine::Material>& material = renderer->Materials.front();
    // Renderers share the material their content names: a tint must stay on this one model.
    const auto& materialOf = engine::RenderAssets::Get().MaterialOf;
    // Once cloned, the material no longer equals the shared one, so later calls return the same
    // copy instead of cloning again.
    if (material && !renderer->MaterialKeys.empty() && materialOf &&
        materialOf(renderer->MaterialKeys.front()) == material)
        material = material->Clone();
    return material;
}

void ShaderEffectBuff::InitParam(engine::GameObject& go) {
    std::shared_ptr<engine::Material> material = ModelMaterial(go);
    if (!material) return;
    material->EnableKeyword(NoTintKeyword);
    for (const char* keyword : TintKeywords)
        material->DisableKeyword(keyword);
}

void ShaderEffectBuff::OnBuffAdd(bool isAddAct) {
    BuffBase::OnBuffAdd(isAddAct);
    InitEffectParams();
}

void ShaderEffectBuff::InitEffectParams() {
    const auto* row =
        ConfigService::sharedInstance().TryGet<ShaderEffectParams>(static_cast<int>(_curShaderEffectEnum));
    // Without a row the target and fade speed stay 0: no strength is ever written, and the buff
    // merely runs out its time.
    if (row == nullptr) {
        LogHelper::LogError("no ShaderEffectParams " +
                            std::to_string(static_cast<int>(_curShaderEffectEnum)));
        return;
    }
    if (!_material) {
        if (auto role = _roleAiBase.lock(); role && role->GO) _material = ModelMaterial(*role->GO);
    }
    if (IsInit) {
        // The keyword to switch off is the untinted one for a first tint, or the old element's
        // after a takeover, so two never stay on together.
        if (_material) _material->DisableKeyword(_keyWord);
        _keyWord = row->KeyWord;
        if (_material) {
            _material->EnableKeyword(_keyWord);
            const std::vector<float>& c = row->VFXColor;
            _material->Set(VfxCol, engine::Vec4(c.size() > 0 ? c[0] : 1, c.size() > 1 ? c[1] : 1,
                                                c.size() > 2 ? c[2] : 1, c.size() > 3 ? c[3] : 1));
            _material->Set(MixStr, 0.0f);
            const std::string& funcTex = engine::ShaderProperty::Name(FuncTex);
            _material->SetTextureOffset(funcTex, Pair(row->Offset, 0));
            _material->SetTextureScale(funcTex, Pair(row->Tiling, 1));
        }
    }
    // Read back from the material so that a taken-over tint of the same element goes on from the
    // strength shown, say 0.4. A fresh setup reads the 0 written just above.
    _curVal = _material ? _material->GetFloat(engine::ShaderProperty::Name(MixStr)) : 0;
    _mixVal = row->MixVal;
    // A target of 0.8 with a fade of 0.5 s gives 1.6 per second, both up and down.
    _valSpeed = row->MixVal / row->AniTime;
    _aniTime = row->AniTime;
}

void ShaderEffectBuff::SetStrength(float value) {
    _curVal = value;
    if (_material) _material->Set(MixStr, _curVal);
}

void ShaderEffectBuff::UpdateBuff(float tickTime) {
    _duration -= tickTime;
    const float step = _valSpeed * engine::Time::DeltaTime();
    // The fade down has the last word: were the fade up also asked in those steps, each would undo the
    // other and the tint would hold at full strength until it snapped off.
    if (_duration < _aniTime && _curVal > 0)
        SetStrength(_curVal - step);
    else if (_mixVal > _curVal)
        SetStrength(_curVal + step);  // not clamped: the last step may pass the target a little
}

void ShaderEffectBuff::OnBuffEnd(bool isEndAct) {
    BuffBase::OnBuffEnd(isEndAct);
    // A material taken over by a newer tint is the newer tint's now.
    if (_material) _material->DisableKeyword(_keyWord);
    // Dropping the material also makes later strength changes harmless to the model, since
    // SetStrength skips a null one.
    _material.reset();
}

void ShaderEffectBuff::IfSameDo(BuffBase& buffBase) {
    // The unchecked cast relies on the caller having asked IsSame first, which accepts nothing but
    // this type.
    auto& older = static_cast<ShaderEffectBuff&>(buffBase);
    _material = std::move(older._material);
    older._material.reset();
    _keyWord = older._keyWord;
    if (older._curShaderEffectEnum == _curShaderEffectEnum) {
        IsInit = false;
        // With 5 s left on the old tint and 2 s on the new, 5 s remain. A different element keeps
        // its own time instead.
        _duration = std::max(_duration, older._duration);
    } else {
        IsInit = true;
    }
}

}  // namespace game
