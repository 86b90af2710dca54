#pragma once

#include <memory>

#include "engine/render/Texture.h"

namespace engine {

/// A framebuffer to draw into: a colour texture and, optionally, a depth texture that shaders can
/// sample afterwards (the depth texture and the bloom source come from the main pass this way).
///
/// Owned by shared_ptr (cameras, the pool, effects). The textures are shared_ptr too, so a material may
/// keep showing the colour texture after the target itself is gone. A colour format the driver cannot
/// draw into (half float on most phones) falls back to RGBA8; ColorFormat() says what was made.
class RenderTarget {
public:
    RenderTarget(int width, int height, TextureFormat color = TextureFormat::RGBA8, bool depth = true);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    TextureFormat ColorFormat() const { return _color->Format(); }
    /// The format asked for, which the pool matches on even after a fallback.
    TextureFormat RequestedFormat() const { return _requested; }
    bool HasDepth() const { return _depth != nullptr; }
    const std::shared_ptr<Texture>& Color() const { return _color; }
    /// Null when made without depth.
    const std::shared_ptr<Texture>& Depth() const { return _depth; }
    unsigned Framebuffer() const { return _framebuffer; }

    /// Makes this the target of the following draws (viewport not changed).
    void Bind() const;
    /// Back to the window's own framebuffer.
    static void BindScreen();
    /// Copies colour into `destination` (null: the screen), scaling to fit it; no shader involved.
    void CopyTo(const RenderTarget* destination, int screenWidth = 0, int screenHeight = 0) const;

private:
    bool Attach(TextureFormat format);

    int _width;
    int _height;
    TextureFormat _requested;
    unsigned _framebuffer = 0;
    std::shared_ptr<Texture> _color;
    std::shared_ptr<Texture> _depth;
};

}  // namespace engine
