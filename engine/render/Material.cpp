/*
 * Ties a material to a shader, rejecting null, and works out its queue when none was chosen; the
 * process-wide shader values also live here.
 */
#include "engine/render/Material.h"

#include <stdexcept>

#include "engine/render/ShaderLibrary.h"

namespace engine {

Material::Material(std::shared_ptr<engine::Shader> shader) {
    SetShader(std::move(shader));
}

Material::Material(ShaderLibrary& library, const std::string& shaderName)
    : Material(library.Get(shaderName)) {}

void Material::SetShader(std::shared_ptr<engine::Shader> shader) {
    // Thrown before the assignment, so a failed call keeps the shader already set.
    if (!shader) throw std::invalid_argument("a material needs a shader");
    _shader = std::move(shader);
}

int Material::Queue() const {
    // A negative queue means none was chosen, so the answer follows later SetBlend calls: 2000
    // when opaque, 3000 when blended.
    if (_queue >= 0) return _queue;
    return _blend == BlendMode::Opaque ? RenderQueue::Geometry : RenderQueue::Transparent;
}

GlobalShaderValues& GlobalShaderValues::Instance() {
    static GlobalShaderValues globals;
    return globals;
}

}  // namespace engine
