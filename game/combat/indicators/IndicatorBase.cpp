/*
 * Puts one named sprite on an indicator object and sets its size, place and tint. Both Show
 * overloads ask for a new sprite only when the current one is missing or has another name, then
 * always size and place the object. Hiding goes through the service, which parks the object and
 * pools the indicator.
 */
#include "game/combat/indicators/IndicatorBase.h"

#include <cstdlib>

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Renderers.h"
#include "game/combat/indicators/IndicatorServices.h"
#include "game/config/AttackTables.h"
#include "game/config/ConfigService.h"
#include "game/frame/assets/AltasServices.h"

namespace game {

engine::Color HtmlColor(const std::string& text) {
    const bool rgb = text.size() == 7, rgba = text.size() == 9;
    if ((!rgb && !rgba) || text[0] != '#') return engine::Color::Hex(0xFFFFFF);
    char* end = nullptr;
    // strtoul stops at the first character it can't read as hex, so "#12G456" ends early and falls
    // back to white.
    const unsigned long value = std::strtoul(text.c_str() + 1, &end, 16);
    if (end != text.c_str() + text.size()) return engine::Color::Hex(0xFFFFFF);
    if (rgb) return engine::Color::Hex(static_cast<unsigned>(value));
    // The low byte is the alpha: "#FF000080" gives colour 0xFF0000 and alpha 128 / 255, about 0.5.
    return engine::Color::Hex(static_cast<unsigned>(value >> 8), static_cast<float>(value & 0xFF) / 255.0f);
}

IndicatorBase::IndicatorBase(engine::GameObject& obj) : GObj(obj) {
    engine::GameObject& child = obj.GetTransform().Child(0).Owner();
    auto* renderer = child.GetComponent<engine::SpriteRenderer>();
    // The renderer stretches its picture to the size it is given, so any size can be set on it.
    if (renderer == nullptr) renderer = &child.AddComponent<engine::SpriteRenderer>();
    SR = engine::Handle<engine::SpriteRenderer>(*renderer);
}

void IndicatorBase::Show(int id, float size, float width, engine::Vec3 pos) {
    const auto* row = ConfigService::sharedInstance().Get<TextrueConfig>(id);
    // An unknown row keeps the sprite already there; size and place are still applied.
    if (row != nullptr && CheckSprite(Renderer().GetSprite(), row->TextrueName))
        Renderer().SetSprite(SetIndicatorSprite(row->TextrueName, row->ABName, row->AltasName));
    SetSize(size, width);
    SetPos(pos);
}

void IndicatorBase::Show(const std::string& name, float size, float width, engine::Vec3 pos) {
    if (CheckSprite(Renderer().GetSprite(), name))
        Renderer().SetSprite(SetIndicatorSprite(name, AtlasBundle, AtlasBundle));
    SetSize(size, width);
    SetPos(pos);
}

void IndicatorBase::Hide() {
    // shared_from_this needs a shared_ptr to own this indicator already, so one built on the stack
    // can't be hidden.
    IndicatorServices::Instance().ReturnToPool(shared_from_this());
}

void IndicatorBase::SetPos(engine::Vec3 pos) {
    Object().GetTransform().SetPosition(pos);
}

void IndicatorBase::SetSize(float size, float /*width*/) {
    Renderer().Size = {size, size};
}

std::shared_ptr<const engine::Sprite> IndicatorBase::SetIndicatorSprite(const std::string& name,
                                                                        const std::string& bundleName,
                                                                        const std::string& altasName) {
    if (name.empty()) return nullptr;
    return AltasServices::Instance().GetSprite(name, bundleName, altasName);
}

bool IndicatorBase::CheckSprite(const std::shared_ptr<const engine::Sprite>& sprite,
                                const std::string& name) {
    return sprite == nullptr || sprite->Name != name;
}

bool IndicatorBase::ChangeColor(const std::string& hexadecimal) {
    const engine::Color colour = HtmlColor(hexadecimal);
    engine::Color& tint = Renderer().Tint;
    if (tint == colour) return false;
    // Replaces the whole colour, alpha included, so an alpha set earlier through ChangeAlpha does
    // not survive a change of tint.
    tint = colour;
    return true;
}

void IndicatorBase::ChangeAlpha(engine::SpriteRenderer& sr, float alpha) {
    sr.Tint.A = alpha;
}

}  // namespace game
