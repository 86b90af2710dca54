#pragma once

namespace game {

/// The element tints a role's model can show; each value is the id of its ShaderEffectParams row.
enum class ShaderEffectEnum {
    None = 100,
    Fire = 101,
    Ice = 102,
    Lei = 103,
};

}  // namespace game
