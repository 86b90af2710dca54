#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Texture;

/// Process-wide ids for shader property and keyword names, so a draw looks values up by int, not by
/// string. An id never changes for the life of the process; looking a name up twice gives the same id.
class ShaderProperty {
public:
    static int Id(std::string_view name);
    static const std::string& Name(int id);
};

/// A value a shader can receive. Colours are stored as vectors (r, g, b, a).
using ShaderValue = std::variant<float, Vec4, Mat4, std::shared_ptr<Texture>, std::vector<Vec4>>;

/// A set of named shader values and keywords: the common part of materials, property blocks and the
/// global values. Holds its textures alive.
class PropertySet {
public:
    void SetFloat(std::string_view name, float value) { Set(ShaderProperty::Id(name), value); }
    void SetColor(std::string_view name, const Color& value) {
        Set(ShaderProperty::Id(name), value.ToVec4());
    }
    void SetVector(std::string_view name, const Vec4& value) { Set(ShaderProperty::Id(name), value); }
    void SetMatrix(std::string_view name, const Mat4& value) { Set(ShaderProperty::Id(name), value); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value) {
        Set(ShaderProperty::Id(name), std::move(value));
    }
    /// Sets a `uniform vec4 name[N]`; elements past the array's end are dropped when drawn.
    void SetVectorArray(std::string_view name, std::vector<Vec4> value) {
        Set(ShaderProperty::Id(name), std::move(value));
    }
    /// Offset and scale of a texture's coordinates, read by shaders as `<name>_ST` (scale xy, offset zw).
    void SetTextureOffset(std::string_view name, const Vec2& offset);
    void SetTextureScale(std::string_view name, const Vec2& scale);

    void Set(int id, ShaderValue value);
    /// Null when not set here.
    const ShaderValue* Find(int id) const;
    const ShaderValue* Find(std::string_view name) const { return Find(ShaderProperty::Id(name)); }
    float GetFloat(std::string_view name, float fallback = 0) const;
    Vec4 GetVector(std::string_view name, const Vec4& fallback = Vec4{0}) const;
    Color GetColor(std::string_view name, const Color& fallback = {}) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    void Remove(std::string_view name);
    void ClearValues() {
        _values.clear();
        ++_version;
    }
    bool Empty() const { return _values.empty(); }

    void EnableKeyword(std::string_view keyword) { SetKeyword(keyword, true); }
    void DisableKeyword(std::string_view keyword) { SetKeyword(keyword, false); }
    void SetKeyword(std::string_view keyword, bool on);
    bool IsKeywordEnabled(std::string_view keyword) const { return HasKeyword(ShaderProperty::Id(keyword)); }
    bool HasKeyword(int id) const;
    const std::vector<int>& Keywords() const { return _keywords; }

    /// Rises with every change, so a draw can tell whether its cached uniforms are still current.
    uint64_t Version() const { return _version; }

private:
    std::vector<std::pair<int, ShaderValue>> _values;
    std::vector<int> _keywords;
    uint64_t _version = 0;
};

}  // namespace engine
