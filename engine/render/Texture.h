#pragma once

#include <cstdint>
#include <memory>

#include "engine/assets/MeshData.h"

namespace engine {

/// Pixel formats the renderer uploads or draws into. Depth24 is only used as a render target's depth.
enum class TextureFormat { RGBA8, R8, RG8, RGB565, RGBA16F, Depth24 };

enum class FilterMode { Nearest, Linear, Trilinear };
enum class WrapMode { Clamp, Repeat };

struct TextureOptions {
    FilterMode Filter = FilterMode::Linear;
    WrapMode Wrap = WrapMode::Clamp;
};

/// One GL texture: a picture on the GPU.
///
/// Owned by shared_ptr: materials, property blocks, globals and atlases all keep the textures they show
/// alive. Rows are uploaded in the order given, so texture coordinate v = 0 is the first row of the
/// ImageData (its top); a render target's v = 0 is its bottom, as GL draws it. Must be created and
/// destroyed while the GL context exists.
class Texture {
public:
    Texture(int width, int height, TextureFormat format, const TextureOptions& options = {},
            const void* pixels = nullptr);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Uploads an RGBA8 picture.
    static std::shared_ptr<Texture> FromImage(const ImageData& image, const TextureOptions& options = {});
    /// 1 x 1 textures shown where a material leaves a texture unset. They live for the process.
    static const std::shared_ptr<Texture>& White();
    static const std::shared_ptr<Texture>& Black();

    /// Replaces a rectangle of texels; `pixels` is tightly packed rows in this texture's format.
    void Update(int x, int y, int width, int height, const void* pixels);

    unsigned Id() const { return _id; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    TextureFormat Format() const { return _format; }
    FilterMode Filter() const { return _options.Filter; }
    WrapMode Wrap() const { return _options.Wrap; }
    void SetFilter(FilterMode filter);
    void SetWrap(WrapMode wrap);

private:
    void ApplySampling();

    unsigned _id = 0;
    int _width = 0;
    int _height = 0;
    TextureFormat _format;
    TextureOptions _options;
};

/// Bytes per texel of a format, as uploaded.
int BytesPerPixel(TextureFormat format);

}  // namespace engine
