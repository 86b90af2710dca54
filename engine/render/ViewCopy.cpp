/*
 * Copies a view's colour into a render target with one framebuffer blit, reading from framebuffer
 * 0 when the view has no target.
 */
#include "engine/render/ViewCopy.h"

#include <GLES3/gl3.h>

#include "engine/render/DrawQueue.h"
#include "engine/render/RenderTarget.h"

namespace engine {

void CopyViewColor(const RenderView& source, const RenderTarget& destination) {
    const RenderTarget* from = source.Target.get();
    const int width = from != nullptr ? from->Width() : source.ScreenWidth;
    const int height = from != nullptr ? from->Height() : source.ScreenHeight;
    if (width <= 0 || height <= 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from != nullptr ? from->Framebuffer() : 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination.Framebuffer());
    // At equal sizes each pixel maps to one pixel, so filtering is needed only when scaling.
    const bool same = width == destination.Width() && height == destination.Height();
    glBlitFramebuffer(0, 0, width, height, 0, 0, destination.Width(), destination.Height(),
                      GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
    // GL_FRAMEBUFFER resets the read and draw bindings together.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
