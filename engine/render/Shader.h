#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/ShaderProperty.h"

namespace engine {

/// A shader that would not compile or link, or a shader file that is malformed. The message names the
/// shader and, where GL gives one, the line of the file.
class ShaderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Uniforms the renderer itself sets on every draw; every other active uniform is a property.
enum class BuiltinUniform {
    Model,
    ViewProjection,
    View,
    Projection,
    NormalMatrix,
    CameraPosition,
    Bones,
    Count
};

/// The largest skeleton a skinned draw can carry.
constexpr int MaxBones = 64;

/// One linked GL program: one keyword variant of a Shader.
///
/// Knows its active uniforms by property id, so a draw sets each from the property block, the material or
/// the globals without asking GL for a location. Samplers get fixed texture units when linked.
class ShaderProgram {
public:
    struct Uniform {
        int PropertyId;
        unsigned Type;  ///< the GL type, GL_FLOAT_VEC4 and so on
        int Size;       ///< elements, for arrays
        int Location;
        int Unit;  ///< texture unit for samplers, else -1
    };

    ShaderProgram(const std::string& name, const std::string& vertex, const std::string& fragment);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    unsigned Id() const { return _id; }
    const std::vector<Uniform>& Uniforms() const { return _uniforms; }
    /// Location of a built-in uniform, -1 when the program does not use it.
    int Builtin(BuiltinUniform which) const { return _builtins[static_cast<int>(which)]; }
    /// Location of any uniform by name, cached; -1 when not active.
    int Location(std::string_view name) const;

private:
    void Introspect();

    unsigned _id = 0;
    std::vector<Uniform> _uniforms;
    int _builtins[static_cast<int>(BuiltinUniform::Count)];
};

/// A named shader and all of its keyword variants, compiled together when it is loaded and never during a
/// frame. Each keyword the file declares is an on/off switch, so a shader with k keywords has 2^k variants.
/// Flags are keywords too, but read in the shader as a uniform float of their name (1 on, 0 off) rather
/// than compiled as variants, for switches that a few materials turn on and off while they are drawn.
///
/// Owned by shared_ptr: the ShaderLibrary and every material that uses it.
class Shader {
public:
    /// Keywords beyond this make too many variants to compile at load.
    static constexpr int MaxKeywords = 5;

    /// Parses a shader file's text (see content/shaders/README.md) and compiles every variant.
    static std::shared_ptr<Shader> FromSource(const std::string& name, const std::string& text);

    const std::string& Name() const { return _name; }
    /// Keyword ids in declaration order; bit i of a variant mask is keyword i.
    const std::vector<int>& Keywords() const { return _keywords; }
    /// Flag keyword ids, in declaration order.
    const std::vector<int>& Flags() const { return _flags; }
    bool IsFlag(int id) const;
    size_t VariantCount() const { return _variants.size(); }
    /// The mask of the keywords on in `local` or, failing that, in `global` (either may be null).
    uint32_t Mask(const PropertySet* local, const PropertySet* global) const;
    const ShaderProgram& Variant(uint32_t mask) const { return *_variants.at(mask); }
    /// Values the file gives with "@default": used where nothing else sets a uniform.
    const PropertySet& Defaults() const { return _defaults; }
    /// How costly the file says the shader is ("@lod", 0 when it says nothing). Materials whose shader is
    /// above the global maximum level of detail are not drawn (see GlobalShaderValues).
    int Lod() const { return _lod; }

private:
    std::string _name;
    std::vector<int> _keywords;
    std::vector<int> _flags;
    std::vector<std::unique_ptr<ShaderProgram>> _variants;
    PropertySet _defaults;
    int _lod = 0;
};

}  // namespace engine
