/*
 * Changes the look of a skill model from one element to another, either at once or as a timed
 * blend. The looks are authored lists read through Fields; InitData applies the first one, and
 * StartTweenData later pairs the entries of the current look with those of the new one and starts
 * a tween for each colour, particle colour or scale. CurElementType remembers which look a blend
 * starts from, so InitData or StartChangeDataNow should come before it. Running tweens are held
 * weakly in _tweens, so that StopTweens can kill them before the model is let go.
 */
#include "game/combat/skills/SkillEffectSwitch.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/scene/Renderers.h"

namespace game {

namespace {
// The names stand in the order of the enumerators 0 to 3, so a new kind has to be added at the
// same place in both. "Sacle" is the spelling the fields use.
const std::vector<std::string_view> ChangeTypeNames{"Color", "ParStartColor", "Active", "Sacle"};
}  // namespace

void HeroSkillMaterialData::Fields(engine::FieldVisitor& visitor) {
    visitor.Visit("GO", GO);
    visitor.Visit("ShaderName", ShaderName);
    visitor.Visit("ChangeType", ChangeType, ChangeTypeNames);
    visitor.Visit("Color", Color);
    visitor.Visit("ScaleValue", ScaleValue);
}

void HeroSkillStateData::Fields(engine::FieldVisitor& visitor) {
    visitor.Visit("GO", GO);
    visitor.Visit("ChangeType", ChangeType, ChangeTypeNames);
    visitor.Visit("Active", Active);
}

void HeroSkillSwitchData::Fields(engine::FieldVisitor& visitor) {
    // The visitor works on a plain int, so the enum is copied out before the visit and back after
    // it; the copy back is what makes a loaded value take effect.
    int element = static_cast<int>(ElementType);
    visitor.Visit("ElementType", element);
    ElementType = static_cast<game::ElementType>(element);
    visitor.VisitList("HeroSkillMaterialDatas", HeroSkillMaterialDatas);
    visitor.VisitList("HeroSkillStateDatas", HeroSkillStateDatas);
}

SkillEffectSwitch::SkillEffectSwitch() = default;

SkillEffectSwitch::~SkillEffectSwitch() {
    // Colour blends capture this component's pointer, so they must not outlive it.
    StopTweens();
}

void SkillEffectSwitch::Fields(engine::FieldVisitor& visitor) {
    visitor.Visit("ChangeUseTime", ChangeUseTime);
    visitor.VisitList("HeroSkillSwitchDatas", HeroSkillSwitchDatas);
}

void SkillEffectSwitch::Register() {
    engine::ClassRegistry::AddComponent<SkillEffectSwitch>("SkillEffectSwitch");
}

// Switching
// ------------------------------------------------------------------------------------------------------------

void SkillEffectSwitch::InitData(game::ElementType elementType) {
    prop = std::make_shared<engine::PropertyBlock>();
    // Set even when the element has no look here, so a reused model does not keep the element of
    // its last use. StartTweenData then finds no look to start from and does nothing.
    CurElementType = elementType;
    StartChangeDataNow(elementType);
}

void SkillEffectSwitch::StartChangeDataNow(game::ElementType elementType) {
    for (const HeroSkillSwitchData& data : HeroSkillSwitchDatas) {
        if (data.ElementType != elementType) continue;
        // Changed only once a look is found, so CurElementType keeps its value when the element
        // has none.
        CurElementType = elementType;
        ChangeData(data);
        return;
    }
}

void SkillEffectSwitch::StartTweenData(game::ElementType elementType) {
    const HeroSkillSwitchData* oldData = nullptr;
    const HeroSkillSwitchData* newData = nullptr;
    for (const HeroSkillSwitchData& data : HeroSkillSwitchDatas) {
        if (data.ElementType == CurElementType) oldData = &data;
        // Asking for the element already current leaves newData null, and the call ends below
        // without starting a blend.
        if (data.ElementType == elementType && data.ElementType != CurElementType) newData = &data;
    }
    if (oldData == nullptr || newData == nullptr) return;
    // Switched when the blend starts, not when it ends, so asking for the same element again
    // during the blend starts no second one.
    CurElementType = elementType;
    TweenChangeData(*oldData, *newData);
}

void SkillEffectSwitch::StopTweens() {
    for (const auto& weak : _tweens) {
        // A tween that has already gone fails to lock and is skipped.
        if (auto tween = weak.lock()) tween->Kill(false);
    }
    _tweens.clear();
}

void SkillEffectSwitch::ChangeData(const HeroSkillSwitchData& data) {
    for (const HeroSkillMaterialData& material : data.HeroSkillMaterialDatas) {
        switch (material.ChangeType) {
            case HeroSkillSwitchChangeType::Color:
                SetColor(material);
                break;
            case HeroSkillSwitchChangeType::ParStartColor:
                SetParStartColor(material);
                break;
            case HeroSkillSwitchChangeType::Sacle:
                SetScale(material);
                break;
            default:
                break;
        }
    }
    for (const HeroSkillStateData& state : data.HeroSkillStateDatas) {
        // Here only entries marked Active are applied, whereas TweenChangeData applies the state
        // entries of any kind.
        if (state.ChangeType == HeroSkillSwitchChangeType::Active) SetActive(state);
    }
}

void SkillEffectSwitch::TweenChangeData(const HeroSkillSwitchData& oldData,
                                        const HeroSkillSwitchData& newData) {
    const auto& olds = oldData.HeroSkillMaterialDatas;
    const auto& news = newData.HeroSkillMaterialDatas;
    // Entries are paired by index alone, which is why the looks must list their parts in the same
    // order. With three old entries and two new ones, the third is left as it is.
    for (size_t i = 0; i < olds.size() && i < news.size(); ++i) {
        // The old entry's kind decides which blend runs; the new entry supplies the target value.
        switch (olds[i].ChangeType) {
            case HeroSkillSwitchChangeType::Color:
                TweenColor(olds[i], news[i]);
                break;
            case HeroSkillSwitchChangeType::ParStartColor:
                TweenParStartColor(olds[i], news[i]);
                break;
            case HeroSkillSwitchChangeType::Sacle:
                TweenScale(olds[i], news[i]);
                break;
            default:
                break;
        }
    }
    // States switch at once, whatever kind they were written as.
    for (const HeroSkillStateData& state : newData.HeroSkillStateDatas)
        SetActive(state);
}

// Parts
// ------------------------------------------------------------------------------------------------------------

void SkillEffectSwitch::WriteColor(engine::GameObject& go, const std::string& shaderName,
                                   const engine::Color& color) {
    auto* renderer = go.GetComponent<engine::Renderer>();
    if (renderer == nullptr) return;
    // Covers a colour written before InitData has made the block.
    if (!prop) prop = std::make_shared<engine::PropertyBlock>();
    // The renderer's own overrides (a hit flash) are kept; only this colour changes, and the shared material
    // is left alone.
    engine::PropertyBlock& block = renderer->Block();
    // Copies the renderer's present overrides into prop, changes one colour there and copies the
    // whole set back. Writing prop without the first copy would wipe the other overrides.
    static_cast<engine::PropertySet&>(*prop) = block;
    prop->SetColor(shaderName, color);
    static_cast<engine::PropertySet&>(block) = *prop;
}

void SkillEffectSwitch::SetColor(const HeroSkillMaterialData& data) {
    if (engine::GameObject* go = data.GO.Get()) WriteColor(*go, data.ShaderName, data.Color);
}

void SkillEffectSwitch::SetParStartColor(const HeroSkillMaterialData& data) {
    engine::GameObject* go = data.GO.Get();
    auto* particles = go != nullptr ? go->GetComponent<engine::ParticleSystem>() : nullptr;
    if (particles == nullptr) return;
    particles->StartColor = data.Color;
    // Turned off so that the particles start in the one colour just set.
    particles->RandomColor = false;
}

void SkillEffectSwitch::SetScale(const HeroSkillMaterialData& data) {
    // The same factor goes to all three axes and replaces the local scale: 1.5 gives (1.5, 1.5,
    // 1.5), whatever the object had before.
    if (engine::GameObject* go = data.GO.Get())
        go->GetTransform().SetLocalScale(engine::Vec3(1) * data.ScaleValue);
}

void SkillEffectSwitch::SetActive(const HeroSkillStateData& data) {
    if (engine::GameObject* go = data.GO.Get()) go->SetActive(data.Active);
}

void SkillEffectSwitch::TweenColor(const HeroSkillMaterialData& oldData,
                                   const HeroSkillMaterialData& newData) {
    engine::Handle<engine::GameObject> go = oldData.GO;
    if (!go) return;
    // The name is copied because the callback runs after this call has returned. The object is
    // held by handle and resolved on each tick, so a destroyed one is simply skipped.
    const std::string name = oldData.ShaderName;
    Keep(engine::Tweens::To(oldData.Color, newData.Color, ChangeUseTime, [this, go, name](engine::Color c) {
        if (engine::GameObject* target = go.Get()) WriteColor(*target, name, c);
    }));
}

void SkillEffectSwitch::TweenParStartColor(const HeroSkillMaterialData& oldData,
                                           const HeroSkillMaterialData& newData) {
    // Applied first because it also turns RandomColor off; the callback below writes only
    // StartColor.
    SetParStartColor(oldData);
    engine::Handle<engine::GameObject> go = oldData.GO;
    Keep(engine::Tweens::To(oldData.Color, newData.Color, ChangeUseTime, [go](engine::Color c) {
        engine::GameObject* target = go.Get();
        auto* particles = target != nullptr ? target->GetComponent<engine::ParticleSystem>() : nullptr;
        if (particles != nullptr) particles->StartColor = c;
    }));
}

void SkillEffectSwitch::TweenScale(const HeroSkillMaterialData& oldData,
                                   const HeroSkillMaterialData& newData) {
    // The scale blend moves the new look's object, as the look's author placed it there.
    engine::Handle<engine::GameObject> go = newData.GO;
    // Runs between the two authored values, not from the object's present scale: with 1 in the old
    // look and 2 in the new, it starts at 1 even if the object stands at another size.
    Keep(engine::Tweens::To(oldData.ScaleValue, newData.ScaleValue, ChangeUseTime, [go](float s) {
        if (engine::GameObject* target = go.Get()) target->GetTransform().SetLocalScale(engine::Vec3(1) * s);
    }));
}

void SkillEffectSwitch::Keep(const std::shared_ptr<engine::Tween>& tween) {
    if (!tween) return;
    // Tied to this component, so a destroyed model stops its blends even when nobody asked.
    tween->SetTarget(engine::Handle<engine::Object>(this));
    // Finished tweens are dropped whenever a new one is added, so the list does not grow over a
    // long use of the model.
    std::erase_if(_tweens, [](const std::weak_ptr<engine::Tween>& weak) { return weak.expired(); });
    _tweens.push_back(tween);
}

}  // namespace game
