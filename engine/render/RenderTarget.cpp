/*
 * Builds a framebuffer from textures and copies its colour to another target or to the screen. The
 * constructor attaches the optional depth first, then tries the requested colour format and falls
 * back to RGBA8. Construction and CopyTo both finish with the screen's framebuffer bound, so code
 * in the middle of a pass must call Bind again afterwards.
 */
#include "engine/render/RenderTarget.h"

#include <GLES3/gl3.h>

#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

RenderTarget::RenderTarget(int width, int height, TextureFormat color, bool depth)
    : _width(width), _height(height), _requested(color) {
    // Checked before any GL object exists, so there is nothing to free on this path.
    if (color == TextureFormat::Depth24) throw std::invalid_argument("a colour target cannot be depth");
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    if (depth) {
        // Attached before the colour so that the completeness check in Attach judges the whole
        // combination.
        _depth = std::make_shared<Texture>(width, height, TextureFormat::Depth24,
                                           TextureOptions{FilterMode::Nearest, WrapMode::Clamp});
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depth->Id(), 0);
    }
    if (!Attach(color)) {
        Log::Warning("render target format {} cannot be drawn into here; using RGBA8",
                     static_cast<int>(color));
        if (!Attach(TextureFormat::RGBA8)) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            // The destructor does not run when a constructor throws, so the framebuffer is deleted
            // by hand.
            glDeleteFramebuffers(1, &_framebuffer);
            throw std::runtime_error("cannot make a render target");
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

RenderTarget::~RenderTarget() {
    glDeleteFramebuffers(1, &_framebuffer);
}

// Expects this framebuffer to be bound. A second call replaces the colour texture of the failed
// try.
bool RenderTarget::Attach(TextureFormat format) {
    _color = std::make_shared<Texture>(_width, _height, format);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color->Id(), 0);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

void RenderTarget::BindScreen() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::CopyTo(const RenderTarget* destination, int screenWidth, int screenHeight) const {
    // The screen size counts only when there is no destination; left at its default of 0 it makes
    // the copied area empty.
    int width = destination ? destination->Width() : screenWidth;
    int height = destination ? destination->Height() : screenHeight;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination ? destination->Framebuffer() : 0);
    // Equal sizes copy pixel for pixel; only a scaled copy needs filtering.
    GLenum filter = width == _width && height == _height ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, filter);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
