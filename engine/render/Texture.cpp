/*
 * Creates GL textures, replaces parts of them and keeps their sampling state in step with the
 * stored options. Uploads and sampling changes act on the GL_TEXTURE_2D binding of the active
 * unit, so the methods bind their own texture first and leave it bound. White and Black hand out 1
 * x 1 textures that are made again when the current GL context changes.
 */
#include "engine/render/Texture.h"

#include <EGL/egl.h>
#include <GLES3/gl3.h>

#include <stdexcept>
#include <vector>

namespace engine {
namespace {

struct GlFormat {
    GLint Internal;
    GLenum Format;
    GLenum Type;
};

// The constructor and Update both go through this mapping, so later uploads describe their pixels
// just as the first one did.
GlFormat ToGl(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGBA8:
            return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
        case TextureFormat::R8:
            return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
        case TextureFormat::RG8:
            return {GL_RG8, GL_RG, GL_UNSIGNED_BYTE};
        case TextureFormat::RGB565:
            return {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
        case TextureFormat::RGBA16F:
            return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
        case TextureFormat::Depth24:
            return {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT};
    }
    return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

std::shared_ptr<Texture> Solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // The array may live on the stack, because glTexImage2D has read the pixels by the time it
    // returns.
    const uint8_t texel[4] = {r, g, b, a};
    return std::make_shared<Texture>(1, 1, TextureFormat::RGBA8, TextureOptions{}, texel);
}

}  // namespace

int BytesPerPixel(TextureFormat format) {
    switch (format) {
        case TextureFormat::R8:
            return 1;
        case TextureFormat::RG8:
        case TextureFormat::RGB565:
            return 2;
        case TextureFormat::RGBA16F:
            return 8;
        // Covers RGBA8 and also Depth24, whose texels are uploaded as 32-bit integers.
        default:
            return 4;
    }
}

Texture::Texture(int width, int height, TextureFormat format, const TextureOptions& options,
                 const void* pixels)
    : _width(width), _height(height), _format(format), _options(options) {
    // Checked before glGenTextures: the destructor does not run when a constructor throws, so a
    // name made earlier would leak.
    if (width <= 0 || height <= 0) throw std::invalid_argument("texture size must be positive");
    GlFormat gl = ToGl(format);
    glGenTextures(1, &_id);
    glBindTexture(GL_TEXTURE_2D, _id);
    // Rows are tightly packed. GL's default alignment of 4 would expect the rows of an R8 texture
    // 3 texels wide to start 4 bytes apart.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Null pixels only reserve the storage, with undefined contents.
    glTexImage2D(GL_TEXTURE_2D, 0, gl.Internal, width, height, 0, gl.Format, gl.Type, pixels);
    // GL's default minifying filter expects mipmaps, so a texture with just level 0 would be
    // incomplete without this call.
    ApplySampling();
}

Texture::~Texture() {
    glDeleteTextures(1, &_id);
}

std::shared_ptr<Texture> Texture::FromImage(const ImageData& image, const TextureOptions& options) {
    // The cast makes the whole product size_t, so large sizes do not overflow int. A 2 x 2 image
    // needs 16 entries.
    if (image.Pixels.size() != static_cast<size_t>(image.Width) * image.Height * 4)
        throw std::invalid_argument("image pixels do not match its size");
    return std::make_shared<Texture>(image.Width, image.Height, TextureFormat::RGBA8, options,
                                     image.Pixels.data());
}

namespace {

// One per GL context: a test or tool may bring a host down and up again, and a texture name from the old
// context means nothing (or something else) in the new one. Old ones are kept, never deleted, since their
// names may have been reused.
struct PerContext {
    EGLContext Context = EGL_NO_CONTEXT;
    std::shared_ptr<engine::Texture> Current;
    std::vector<std::shared_ptr<engine::Texture>> Stale;

    const std::shared_ptr<engine::Texture>& Get(uint8_t r, uint8_t g, uint8_t b) {
        EGLContext current = eglGetCurrentContext();
        // The returned reference is to Current itself, so a call made later under another context
        // changes what an earlier reference shows; copy the pointer to hold on to one texture.
        if (!Current || Context != current) {
            if (Current) Stale.push_back(std::move(Current));
            Current = Solid(r, g, b, 255);
            Context = current;
        }
        return Current;
    }
};

}  // namespace

const std::shared_ptr<Texture>& Texture::White() {
    // A function-local static makes no GL call until the first request, when a context should be
    // current.
    static PerContext white;
    return white.Get(255, 255, 255);
}

const std::shared_ptr<Texture>& Texture::Black() {
    static PerContext black;
    return black.Get(0, 0, 0);
}

void Texture::Update(int x, int y, int width, int height, const void* pixels) {
    // A region may end exactly at the edge: x = 6 with width 2 fits a texture 8 wide.
    if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > _width || y + height > _height)
        throw std::out_of_range("texture region outside the texture");
    GlFormat gl = ToGl(_format);
    glBindTexture(GL_TEXTURE_2D, _id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, gl.Format, gl.Type, pixels);
    // Only level 0 was written, so the smaller levels would still show the old texels.
    if (_options.Filter == FilterMode::Trilinear) glGenerateMipmap(GL_TEXTURE_2D);
}

void Texture::SetFilter(FilterMode filter) {
    _options.Filter = filter;
    glBindTexture(GL_TEXTURE_2D, _id);
    ApplySampling();
}

void Texture::SetWrap(WrapMode wrap) {
    _options.Wrap = wrap;
    glBindTexture(GL_TEXTURE_2D, _id);
    ApplySampling();
}

// Works on the bound texture, so the caller must bind _id first, and after the pixels are
// uploaded, since mipmaps are built from them here.
void Texture::ApplySampling() {
    // Depth and half-float textures are not filterable everywhere in ES 3.0: sample them nearest.
    bool nearest = _options.Filter == FilterMode::Nearest || _format == TextureFormat::Depth24;
    GLint mag = nearest ? GL_NEAREST : GL_LINEAR;
    GLint min = mag;
    if (_options.Filter == FilterMode::Trilinear && !nearest) {
        min = GL_LINEAR_MIPMAP_LINEAR;
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    GLint wrap = _options.Wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace engine
