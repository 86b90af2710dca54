#pragma once

#include <memory>

namespace engine {

class Material;
class PropertyBlock;
class Texture;
struct RenderView;

/// Draws `source` over the whole of `destination` through `material`, whose shader reads `_MainTex` and
/// places the full-screen triangle from gl_VertexID (as the built-in "Blit" shader does). The passes of
/// screen effects (filters, blurs, composites) are made of these. `block` may add per-pass values.
void Blit(const std::shared_ptr<Texture>& source, const RenderView& destination, const Material& material,
          const PropertyBlock* block = nullptr);

}  // namespace engine
