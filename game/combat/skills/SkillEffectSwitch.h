#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/frame/save/ElementType.h"

namespace engine {
class FieldVisitor;
class GameObject;
class PropertyBlock;
class Tween;
}  // namespace engine

namespace game {

/// How one part of a skill model's look changes with the element.
enum class HeroSkillSwitchChangeType {
    Color = 0,          ///< a colour property of a renderer's material, through its property block
    ParStartColor = 1,  ///< the start colour of a particle system
    Active = 2,         ///< an object switched on or off
    Sacle = 3           ///< a uniform local scale
};

/// A colour, particle colour or scale of one object in one element's look.
struct HeroSkillMaterialData {
    engine::Handle<engine::GameObject> GO;
    std::string ShaderName;  ///< the material's colour property, for `Color`
    HeroSkillSwitchChangeType ChangeType = HeroSkillSwitchChangeType::Color;
    engine::Color Color;
    float ScaleValue = 1;

    void Fields(engine::FieldVisitor& visitor);
};

/// An object shown or hidden in one element's look.
struct HeroSkillStateData {
    engine::Handle<engine::GameObject> GO;
    HeroSkillSwitchChangeType ChangeType = HeroSkillSwitchChangeType::Active;
    bool Active = false;

    void Fields(engine::FieldVisitor& visitor);
};

/// The whole look of one element: every entry of a component lists the same objects in the same order.
struct HeroSkillSwitchData {
    game::ElementType ElementType = game::ElementType::Pu;
    std::vector<HeroSkillMaterialData> HeroSkillMaterialDatas;
    std::vector<HeroSkillStateData> HeroSkillStateDatas;

    void Fields(engine::FieldVisitor& visitor);
};

/// The looks one skill model can show, one per element: a thunder-struck ice lance turns violet, a burning
/// earth bullet glows orange. Authored on the model prefab and pooled with it. A skill object sets its own
/// element's look when it starts and blends to another's when a combination gives it that element; the
/// freezing field sets its shards' looks at once.
///
/// Blends are tweens on the scaled frame time, tied to this component; they are stopped when the skill object
/// lets go of the model, so nothing writes into a pooled model.
class SkillEffectSwitch final : public engine::Component {
public:
    game::ElementType CurElementType = game::ElementType::Pu;
    float ChangeUseTime = 1;  ///< seconds of a blend
    std::vector<HeroSkillSwitchData> HeroSkillSwitchDatas;

    SkillEffectSwitch();
    ~SkillEffectSwitch() override;

    void Fields(engine::FieldVisitor& visitor) override;

    /// At the start of a skill object: a fresh property block, then the element's look at once.
    void InitData(game::ElementType elementType);
    /// Shows the element's look at once; an element without a look changes nothing.
    void StartChangeDataNow(game::ElementType elementType);
    /// Blends from the look showing to the element's look; nothing when it already shows or has no look.
    void StartTweenData(game::ElementType elementType);
    /// Kills every blend still running, where they stand.
    void StopTweens();

    static void Register();

private:
    void ChangeData(const HeroSkillSwitchData& data);
    void TweenChangeData(const HeroSkillSwitchData& oldData, const HeroSkillSwitchData& newData);
    void SetColor(const HeroSkillMaterialData& data);
    void SetParStartColor(const HeroSkillMaterialData& data);
    void SetScale(const HeroSkillMaterialData& data);
    static void SetActive(const HeroSkillStateData& data);
    void TweenColor(const HeroSkillMaterialData& oldData, const HeroSkillMaterialData& newData);
    void TweenParStartColor(const HeroSkillMaterialData& oldData, const HeroSkillMaterialData& newData);
    void TweenScale(const HeroSkillMaterialData& oldData, const HeroSkillMaterialData& newData);
    /// Writes one colour into the renderer of `go` through `prop`, keeping its other overrides.
    void WriteColor(engine::GameObject& go, const std::string& shaderName, const engine::Color& color);
    void Keep(const std::shared_ptr<engine::Tween>& tween);

    std::shared_ptr<engine::PropertyBlock> prop;
    std::vector<std::weak_ptr<engine::Tween>> _tweens;
};

}  // namespace game
