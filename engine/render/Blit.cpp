#include "engine/render/Blit.h"

#include <EGL/egl.h>
#include <GLES3/gl3.h>

#include "engine/render/DrawQueue.h"
#include "engine/render/Material.h"
#include "engine/render/RenderState.h"

namespace engine {

void Blit(const std::shared_ptr<Texture>& source, const RenderView& destination, const Material& material,
          const PropertyBlock* block) {
    // A vertex array with no buffers: the shader makes its corners from gl_VertexID. One per context, as
    // a host may be brought down and up again; the old one died with its context.
    static unsigned empty = 0;
    static EGLContext madeIn = EGL_NO_CONTEXT;
    if (empty == 0 || madeIn != eglGetCurrentContext()) {
        glGenVertexArrays(1, &empty);
        madeIn = eglGetCurrentContext();
    }
    BeginView(destination);
    RenderState::Reset();
    PropertyBlock values;
    if (block) values = *block;
    values.SetTexture("_MainTex", source);
    const PropertySet* globals = &GlobalShaderValues::Instance();
    RenderState::ApplyFixed(material);
    const ShaderProgram& program = RenderState::UseProgram(material, globals);
    RenderState::ApplyValues(program, &values, material, globals);
    glBindVertexArray(empty);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace engine
