#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/scene/Renderers.h"

namespace engine {
struct Sprite;
}  // namespace engine

namespace game {

/// How an indicator's sprite is sized: a square around its centre, or a box of width and length.
enum class IndicatorSizeType { Circle = 0, Box = 1 };

/// What a hero indicator does each battle step.
enum class IndicatorActionType {
    Default = 0,         ///< placed once when shown
    Movement = 1,        ///< follows the hero
    Rotate = 2,          ///< stands at the hero and turns with the skill stick
    OffsetMovement = 3,  ///< moved by the skill stick within the skill's reach
    Straight = 4,        ///< invisible; points the skill input at the hero's target
};

/// One flat sprite on the battle ground, drawn by a sprite renderer on the first child of an indicator
/// object. The indicator service makes the objects under its persistent root, parks hidden ones far off
/// the map (they are never deactivated) and keeps the indicators in its pools and lists; the objects
/// live until the battle is torn down, so the indicator holds them by handle. Indicators are shared
/// (`std::make_shared`): the lists hold them, and one hands itself back to its pool when hidden.
class IndicatorBase : public std::enable_shared_from_this<IndicatorBase> {
public:
    /// Binds the object; its first child must exist and gets a sprite renderer when it has none.
    explicit IndicatorBase(engine::GameObject& obj);
    virtual ~IndicatorBase() = default;
    IndicatorBase(const IndicatorBase&) = delete;
    IndicatorBase& operator=(const IndicatorBase&) = delete;

    engine::Handle<engine::GameObject> GObj;
    engine::Handle<engine::SpriteRenderer> SR;
    /// The owner of a warning area (an attack's or a bullet's identity); 0 otherwise.
    int Identify = 0;

    /// The sprite of TextrueConfig row `id`, at that size and place.
    virtual void Show(int id, float size, float width, engine::Vec3 pos);
    /// The sprite `name` of the "Indicators" atlas, at that size and place.
    virtual void Show(const std::string& name, float size, float width, engine::Vec3 pos);
    /// One battle step, for indicators in the service's update list.
    virtual void Update() {}
    /// Parks the object and returns the indicator to the plain pool.
    virtual void Hide();
    virtual void SetPos(engine::Vec3 pos);
    /// A square of `size`; the width is not read.
    virtual void SetSize(float size, float width);
    /// The sprite of that atlas, or null when it has none by that name.
    virtual std::shared_ptr<const engine::Sprite> SetIndicatorSprite(const std::string& name,
                                                                     const std::string& bundleName,
                                                                     const std::string& altasName);

    /// Whether the sprite must change to show `name`: none yet, or another one.
    static bool CheckSprite(const std::shared_ptr<const engine::Sprite>& sprite, const std::string& name);
    /// Tints the sprite with an HTML colour ("#RRGGBB"); answers whether the tint changed.
    bool ChangeColor(const std::string& hexadecimal);
    /// Keeps the renderer's colour and sets its alpha.
    static void ChangeAlpha(engine::SpriteRenderer& sr, float alpha);

    /// The bundle and atlas that hold every indicator sprite.
    static constexpr const char* AtlasBundle = "Indicators";

protected:
    engine::GameObject& Object() const { return *GObj; }
    engine::SpriteRenderer& Renderer() const { return *SR; }
};

/// "#RRGGBB" (or "#RRGGBBAA") as a colour; anything else is opaque white.
engine::Color HtmlColor(const std::string& text);

}  // namespace game
