/*
 * Turns a sprite's pixel rectangle into texture coordinates by dividing by the page's size, and
 * looks sprites up by name; a missing or empty page gives zero coordinates instead of a division
 * by zero.
 */
#include "engine/assets/SpriteAtlas.h"

namespace engine {

Vec2 Sprite::UvMin() const {
    if (!Texture || Texture->Width == 0 || Texture->Height == 0) return Vec2(0);
    return {static_cast<float>(X) / Texture->Width, static_cast<float>(Y) / Texture->Height};
}

Vec2 Sprite::UvMax() const {
    if (!Texture || Texture->Width == 0 || Texture->Height == 0) return Vec2(0);
    return {static_cast<float>(X + Width) / Texture->Width, static_cast<float>(Y + Height) / Texture->Height};
}

std::shared_ptr<const Sprite> SpriteAtlas::Find(const std::string& name) const {
    auto found = Sprites.find(name);
    return found == Sprites.end() ? nullptr : found->second;
}

}  // namespace engine
