#pragma once

#include <limits>
#include <memory>
#include <string>

#include "engine/render/Shader.h"
#include "engine/render/ShaderProperty.h"

namespace engine {

class ShaderLibrary;

/// How a draw's colour meets what is already there. Premultiplied expects colour already multiplied by
/// alpha, as the sprite, text and particle shaders output.
enum class BlendMode { Opaque, Alpha, Premultiplied, Additive };
enum class CullMode { Back, Front, Off };

/// Draw order buckets: lower draws first. Queues from Transparent on are drawn back to front after
/// everything opaque.
namespace RenderQueue {
constexpr int Background = 1000;
constexpr int Geometry = 2000;
constexpr int AlphaTest = 2450;
constexpr int Transparent = 3000;
constexpr int Overlay = 4000;
}  // namespace RenderQueue

/// A shader with values: what a renderer draws with.
///
/// Shared by shared_ptr between every renderer that uses it; a renderer that needs its own values either
/// copies it (Clone, a private copy that nothing else sees) or uses a PropertyBlock. Values set here hide
/// global values of the same name.
class Material : public PropertySet {
public:
    explicit Material(std::shared_ptr<engine::Shader> shader);
    Material(ShaderLibrary& library, const std::string& shaderName);

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    const std::shared_ptr<engine::Shader>& Shader() const { return _shader; }
    void SetShader(std::shared_ptr<engine::Shader> shader);
    const std::string& ShaderName() const { return _shader->Name(); }

    BlendMode Blend() const { return _blend; }
    /// Also moves the material to the transparent queue when blending and no queue was chosen.
    void SetBlend(BlendMode blend) { _blend = blend; }
    bool DepthTest() const { return _depthTest; }
    void SetDepthTest(bool on) { _depthTest = on; }
    bool DepthWrite() const { return _depthWrite; }
    void SetDepthWrite(bool on) { _depthWrite = on; }
    CullMode Cull() const { return _cull; }
    void SetCull(CullMode cull) { _cull = cull; }
    /// The queue set, or Geometry for opaque and Transparent for blended materials when none was set.
    int Queue() const;
    void SetQueue(int queue) { _queue = queue; }
    bool Transparent() const { return Queue() >= RenderQueue::Transparent; }

private:
    std::shared_ptr<engine::Shader> _shader;
    BlendMode _blend = BlendMode::Opaque;
    bool _depthTest = true;
    bool _depthWrite = true;
    CullMode _cull = CullMode::Back;
    int _queue = -1;
};

/// Per-renderer overrides of material values, for one draw only (a hit flash, a worm's own speed) while
/// the renderers keep sharing one material. Keywords in a block are ignored: variants belong to materials.
class PropertyBlock : public PropertySet {};

/// Values and keywords every material sees unless it sets the same name itself: light direction, time,
/// shadow maps, fog colours. One set lives for the process; the scene renderer and effects write it.
///
/// It also holds the maximum level of detail: a draw whose shader declares a higher "@lod" is left out,
/// so a screen can keep costly shaders off. No cap until something sets one; it stays until changed.
class GlobalShaderValues : public PropertySet {
public:
    static GlobalShaderValues& Instance();
    static constexpr int NoLodCap = std::numeric_limits<int>::max();
    int MaximumLod() const { return _maximumLod; }
    void SetMaximumLod(int lod) { _maximumLod = lod; }
    bool Draws(const Shader& shader) const { return shader.Lod() <= _maximumLod; }

private:
    int _maximumLod = NoLodCap;
};

}  // namespace engine
