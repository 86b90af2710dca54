/*
 * Turns a material into GL calls and skips those that would repeat the state already set. Reset
 * forgets what is cached and must run before the first draw and after foreign GL code. For a draw,
 * ApplyFixed sets blend, depth and cull, UseProgram binds the variant, and ApplyValues then fills
 * that program's uniforms, which needs the program to be current. The cache is one set of values
 * for the process and covers the fixed state and the program, but not uniforms or textures.
 */
#include "engine/render/RenderState.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Texture.h"

namespace engine {
namespace {

// While Valid is false the four fixed states are unknown and ApplyFixed sends them all. Program
// needs no such flag: 0 is not the id of any real program, so the first UseProgram after Reset
// binds.
struct Cache {
    bool Valid = false;
    BlendMode Blend = BlendMode::Opaque;
    bool DepthTest = true;
    bool DepthWrite = true;
    CullMode Cull = CullMode::Back;
    unsigned Program = 0;
};

Cache g_cache;

void SetBlend(BlendMode blend) {
    if (blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    switch (blend) {
        case BlendMode::Alpha:
            // Alpha has its own factors so that the target's alpha gathers coverage: a source
            // alpha of 0.5 over 0 gives 0.5, where GL_SRC_ALPHA would square it to 0.25.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Premultiplied:
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            // Adds the colour as it is, not weighted by alpha, and leaves the target's alpha
            // untouched.
            glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
            break;
        default:
            break;
    }
}

void SetCull(CullMode cull) {
    if (cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(cull == CullMode::Back ? GL_BACK : GL_FRONT);
}

// A program keeps its uniform values between draws, so a property that nobody sets must still be
// written, or it would show what an earlier material left there.
void SetDefault(const ShaderProgram::Uniform& u) {
    static const float zeros[16] = {};
    switch (u.Type) {
        case GL_FLOAT:
            glUniform1f(u.Location, 0);
            break;
        case GL_FLOAT_VEC2:
            glUniform2fv(u.Location, 1, zeros);
            break;
        case GL_FLOAT_VEC3:
            glUniform3fv(u.Location, 1, zeros);
            break;
        case GL_FLOAT_VEC4:
            // A scale of 1 and an offset of 0; all zeros would collapse every texture coordinate
            // to one point.
            if (ShaderProperty::Name(u.PropertyId).ends_with("_ST"))
                glUniform4f(u.Location, 1, 1, 0, 0);
            else
                glUniform4fv(u.Location, 1, zeros);
            break;
        case GL_FLOAT_MAT4:
            glUniformMatrix4fv(u.Location, 1, GL_FALSE, zeros);
            break;
        case GL_INT:
        case GL_BOOL:
            glUniform1i(u.Location, 0);
            break;
        default:
            break;
    }
}

// The uniform's declared type decides the call. A float also feeds int and bool uniforms, cut
// towards zero (2.9 becomes 2), and a Vec4 feeds shorter vectors with its leading components.
void SetValue(const ShaderProgram::Uniform& u, const ShaderValue& value) {
    if (const float* f = std::get_if<float>(&value)) {
        if (u.Type == GL_FLOAT) glUniform1f(u.Location, *f);
        if (u.Type == GL_INT || u.Type == GL_BOOL) glUniform1i(u.Location, static_cast<int>(*f));
    } else if (const Vec4* v = std::get_if<Vec4>(&value)) {
        if (u.Type == GL_FLOAT_VEC4) glUniform4fv(u.Location, 1, glm::value_ptr(*v));
        if (u.Type == GL_FLOAT_VEC3) glUniform3fv(u.Location, 1, glm::value_ptr(*v));
        if (u.Type == GL_FLOAT_VEC2) glUniform2fv(u.Location, 1, glm::value_ptr(*v));
    } else if (const Mat4* m = std::get_if<Mat4>(&value)) {
        if (u.Type == GL_FLOAT_MAT4) glUniformMatrix4fv(u.Location, 1, GL_FALSE, glm::value_ptr(*m));
    } else if (const auto* a = std::get_if<std::vector<Vec4>>(&value)) {
        // Sends no more than both sides hold: 5 values for an array of 8 write the first 5
        // elements. The count check also keeps an empty vector from being indexed.
        int count = std::min(u.Size, static_cast<int>(a->size()));
        if (u.Type == GL_FLOAT_VEC4 && count > 0) glUniform4fv(u.Location, count, glm::value_ptr((*a)[0]));
    }
}

}  // namespace

void RenderState::Reset() {
    // Clears Valid and sets Program to 0, which matches the glUseProgram(0) below.
    g_cache = {};
    glUseProgram(0);
    // Meshes wind front faces clockwise as seen from outside, the left-handed way; the projection keeps
    // that orientation on screen.
    glFrontFace(GL_CW);
}

// Each state is compared with the cache on its own, so two materials that differ only in cull cost
// one change. The cache is updated after all the comparisons.
void RenderState::ApplyFixed(const Material& m) {
    if (!g_cache.Valid || g_cache.Blend != m.Blend()) SetBlend(m.Blend());
    if (!g_cache.Valid || g_cache.DepthTest != m.DepthTest())
        m.DepthTest() ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    if (!g_cache.Valid || g_cache.DepthWrite != m.DepthWrite())
        glDepthMask(m.DepthWrite() ? GL_TRUE : GL_FALSE);
    if (!g_cache.Valid || g_cache.Cull != m.Cull()) SetCull(m.Cull());
    g_cache.Blend = m.Blend();
    g_cache.DepthTest = m.DepthTest();
    g_cache.DepthWrite = m.DepthWrite();
    g_cache.Cull = m.Cull();
    g_cache.Valid = true;
}

const ShaderProgram& RenderState::UseProgram(const Material& material, const PropertySet* globals) {
    const Shader& shader = *material.Shader();
    // Per-draw blocks take no part in the choice; their keywords are not looked at.
    const ShaderProgram& program = shader.Variant(shader.Mask(&material, globals));
    if (g_cache.Program != program.Id()) {
        glUseProgram(program.Id());
        g_cache.Program = program.Id();
    }
    return program;
}

void RenderState::ApplyValues(const ShaderProgram& program, const PropertySet* block,
                              const Material& material, const PropertySet* globals) {
    const Shader& shader = *material.Shader();
    const PropertySet& defaults = shader.Defaults();
    for (const ShaderProgram::Uniform& u : program.Uniforms()) {
        // Flags are keywords, not values, so they are answered before the value lookup and always
        // written, as 1 or 0.
        if (shader.IsFlag(u.PropertyId)) {
            const bool on =
                material.HasKeyword(u.PropertyId) || (globals && globals->HasKeyword(u.PropertyId));
            glUniform1f(u.Location, on ? 1.0f : 0.0f);
            continue;
        }
        const ShaderValue* value = block ? block->Find(u.PropertyId) : nullptr;
        if (!value) value = material.Find(u.PropertyId);
        if (!value && globals) value = globals->Find(u.PropertyId);
        if (!value) value = defaults.Find(u.PropertyId);
        if (u.Unit >= 0) {
            // No value, a value that is not a texture and a null texture pointer all end up as
            // white, so the unit never keeps the texture of an earlier draw.
            const auto* texture = value ? std::get_if<std::shared_ptr<Texture>>(value) : nullptr;
            unsigned id = texture && *texture ? (*texture)->Id() : Texture::White()->Id();
            // Introspect already pointed the sampler at this unit, so only the texture has to be
            // bound here.
            glActiveTexture(GL_TEXTURE0 + u.Unit);
            glBindTexture(GL_TEXTURE_2D, id);
        } else if (value) {
            SetValue(u, *value);
        } else {
            SetDefault(u);
        }
    }
}

}  // namespace engine
