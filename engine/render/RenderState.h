#pragma once

#include "engine/render/Material.h"

namespace engine {

/// The GL state the renderer last set, so that runs of draws with one material set nothing twice.
///
/// Internal to the renderer. Anything else that touches GL state (a raw pass, a debug overlay) is
/// followed by Reset, which every DrawQueue execution and sprite batch does when it starts.
class RenderState {
public:
    static void Reset();
    /// Blend, depth and cull of a material.
    static void ApplyFixed(const Material& material);
    /// Binds the variant of the material's shader that the material's and the global keywords select.
    static const ShaderProgram& UseProgram(const Material& material, const PropertySet* globals);
    /// Sets every property uniform of `program`: from the block, else the material, else the globals, else
    /// the shader's defaults, else zero (white for textures; scale 1 for a `_ST`).
    static void ApplyValues(const ShaderProgram& program, const PropertySet* block, const Material& material,
                            const PropertySet* globals);
};

}  // namespace engine
