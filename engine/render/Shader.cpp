/*
 * Turns the text of a .shader file into GL programs, one for each combination of its keywords.
 * FromSource has Parse split the text into directives, shared code and two stages, then builds a
 * ShaderProgram per combination, which compiles, links and lists its uniforms. At draw time Mask
 * turns the enabled keywords into the number of the variant to use. Bad directives, compile errors
 * and link errors all throw ShaderError, so a shader is returned only when every variant was
 * built.
 */
#include "engine/render/Shader.h"

#include <algorithm>

#include <GLES3/gl3.h>

#include <sstream>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Indexed by BuiltinUniform, so the order and the number of names must match that enum.
constexpr const char* BuiltinNames[] = {"uModel",        "uViewProjection", "uView", "uProjection",
                                        "uNormalMatrix", "uCameraPosition", "uBones"};

GLuint Compile(const std::string& name, GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        // The caller gets no id when this throws, so the shader object is deleted here, after its
        // log was read.
        glDeleteShader(shader);
        throw ShaderError(
            fmt::format("{}.shader ({}): {}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log));
    }
    return shader;
}

bool IsSampler(GLenum type) {
    return type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_SHADOW || type == GL_SAMPLER_CUBE;
}

}  // namespace

ShaderProgram::ShaderProgram(const std::string& name, const std::string& vertex,
                             const std::string& fragment) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex);
    GLuint fs = 0;
    try {
        fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
    } catch (...) {
        // Without this the vertex shader would leak when the fragment shader fails to compile.
        glDeleteShader(vs);
        throw;
    }
    _id = glCreateProgram();
    glAttachShader(_id, vs);
    glAttachShader(_id, fs);
    glLinkProgram(_id);
    // Attached shaders are only marked for deletion; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(_id, sizeof log, nullptr, log);
        // The destructor does not run for a constructor that throws, so the program is deleted
        // here.
        glDeleteProgram(_id);
        throw ShaderError(fmt::format("{}.shader (link): {}", name, log));
    }
    Introspect();
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(_id);
}

// Splits the active uniforms in two: built-in ones, kept by index in _builtins, and properties,
// which RenderState::ApplyValues fills by id. Uniforms that the GL compiler removed are not
// reported and so cost nothing per draw.
void ShaderProgram::Introspect() {
    // A built-in that this program does not use stays at -1, a location glUniform calls silently
    // ignore.
    for (int& b : _builtins)
        b = -1;
    GLint count = 0;
    glGetProgramiv(_id, GL_ACTIVE_UNIFORMS, &count);
    // glUniform1i below writes to the current program, so this one has to be bound first.
    glUseProgram(_id);
    int unit = 0;
    for (GLint i = 0; i < count; ++i) {
        char buffer[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(_id, i, sizeof buffer, &length, &size, &type, buffer);
        std::string uniform(buffer, length);
        // GL reports an array by its first element, so "uBones[0]" becomes "uBones" and matches
        // the plain name.
        if (uniform.ends_with("[0]")) uniform.resize(uniform.size() - 3);
        GLint location = glGetUniformLocation(_id, uniform.c_str());
        bool builtin = false;
        for (int b = 0; b < static_cast<int>(BuiltinUniform::Count); ++b) {
            if (uniform == BuiltinNames[b]) {
                _builtins[b] = location;
                builtin = true;
            }
        }
        // Members of uniform blocks have no location and are skipped with the built-ins.
        if (builtin || location < 0) continue;
        int textureUnit = -1;
        if (IsSampler(type)) {
            // Samplers get units 0, 1, 2 and so on in the order GL reports them. The unit is
            // stored in the program once, so draws only bind textures to it.
            textureUnit = unit++;
            glUniform1i(location, textureUnit);
        }
        _uniforms.push_back({ShaderProperty::Id(uniform), type, size, location, textureUnit});
    }
    glUseProgram(0);
}

// Looks among the properties first, then the built-ins, and gives -1 for a name the program does
// not use.
int ShaderProgram::Location(std::string_view name) const {
    int id = ShaderProperty::Id(name);
    for (const Uniform& u : _uniforms)
        if (u.PropertyId == id) return u.Location;
    for (int b = 0; b < static_cast<int>(BuiltinUniform::Count); ++b)
        if (name == BuiltinNames[b]) return _builtins[b];
    return -1;
}

namespace {

// What Parse gathers from one file. Common is placed before both Vertex and Fragment when the
// stages are compiled.
struct Parsed {
    std::vector<std::string> Keywords;
    std::vector<std::string> Flags;
    PropertySet Defaults;
    int Lod = 0;
    std::string Common, Vertex, Fragment;
};

// "@default _Color 1 1 1 1" gives a float or a vector; "@default _MainTex black" a texture.
void ParseDefault(const std::string& name, int number, const std::string& rest, PropertySet& defaults) {
    std::istringstream words(rest);
    std::string property;
    words >> property;
    std::vector<float> numbers;
    std::string word;
    while (words >> word) {
        if (word == "white" || word == "black") {
            // A texture name ends the parsing at once; words after it are not read.
            defaults.SetTexture(property, word == "white" ? Texture::White() : Texture::Black());
            return;
        }
        try {
            numbers.push_back(std::stof(word));
        } catch (const std::exception&) {
            throw ShaderError(fmt::format("{}.shader:{}: bad default value {}", name, number, word));
        }
    }
    if (numbers.size() == 1)
        defaults.SetFloat(property, numbers[0]);
    else if (numbers.size() == 4)
        defaults.SetVector(property, {numbers[0], numbers[1], numbers[2], numbers[3]});
    else
        throw ShaderError(fmt::format("{}.shader:{}: a default is 1 or 4 numbers", name, number));
}

// The file: optional "@keywords A B" lines, shared code, then "@vertex" and "@fragment" parts. A #line
// before each part keeps GL's error lines equal to the file's.
Parsed Parse(const std::string& name, const std::string& text) {
    Parsed parsed;
    std::istringstream in(text);
    std::string line;
    // Points at the section that receives the following lines: shared code until the first stage
    // marker.
    std::string* part = &parsed.Common;
    int number = 0;
    *part += "#line 1\n";
    while (std::getline(in, line)) {
        ++number;
        if (line.starts_with("@keywords") || line.starts_with("@flags")) {
            const bool flags = line.starts_with("@flags");
            std::istringstream words(line.substr(flags ? 6 : 9));
            for (std::string word; words >> word;)
                (flags ? parsed.Flags : parsed.Keywords).push_back(word);
            // The emptied line is still appended below, so each directive leaves a blank line and
            // the numbering holds.
            line.clear();
        } else if (line.starts_with("@default")) {
            ParseDefault(name, number, line.substr(8), parsed.Defaults);
            line.clear();
        } else if (line.starts_with("@lod")) {
            std::istringstream words(line.substr(4));
            std::string rest;
            // Reading a further word catches trailing text: "@lod 2.5" reads 2, finds ".5" left
            // over and is refused.
            if (!(words >> parsed.Lod) || parsed.Lod < 0 || (words >> rest))
                throw ShaderError(fmt::format("{}.shader:{}: @lod takes one whole number of 0 or more", name, number));
            line.clear();
        } else if (line.starts_with("@vertex") || line.starts_with("@fragment")) {
            part = line.starts_with("@vertex") ? &parsed.Vertex : &parsed.Fragment;
            *part += fmt::format("#line {}\n", number + 1);
            continue;
        } else if (line.starts_with("@")) {
            throw ShaderError(fmt::format("{}.shader:{}: unknown directive {}", name, number, line));
        }
        *part += line;
        *part += '\n';
    }
    // A marker writes its #line at once, so this catches a missing marker, not a part without
    // code.
    if (parsed.Vertex.empty() || parsed.Fragment.empty())
        throw ShaderError(fmt::format("{}.shader: needs both an @vertex and an @fragment part", name));
    if (parsed.Keywords.size() > Shader::MaxKeywords)
        throw ShaderError(fmt::format("{}.shader: more than {} keywords", name, Shader::MaxKeywords));
    return parsed;
}

}  // namespace

std::shared_ptr<Shader> Shader::FromSource(const std::string& name, const std::string& text) {
    Parsed parsed = Parse(name, text);
    auto shader = std::make_shared<Shader>();
    shader->_name = name;
    shader->_defaults = parsed.Defaults;
    shader->_lod = parsed.Lod;
    for (const std::string& keyword : parsed.Keywords)
        shader->_keywords.push_back(ShaderProperty::Id(keyword));
    // A flag is a keyword read as a uniform (1 when on, else 0) in every variant, so it costs no variant.
    std::string flagUniforms;
    // The precision is spelled out because fragment shaders have no default for float, and a
    // uniform used in both stages must have the same precision in each.
    for (const std::string& flag : parsed.Flags) {
        shader->_flags.push_back(ShaderProperty::Id(flag));
        flagUniforms += "uniform highp float " + flag + ";\n";
    }
    // Each keyword doubles the number of programs, all compiled here: 3 keywords make 8. The limit
    // checked in Parse bounds this.
    uint32_t variants = 1u << parsed.Keywords.size();
    // Bit k of the mask stands for keyword k, and variants are added in mask order, so a variant's
    // index is its mask. Mask must number the bits the same way.
    for (uint32_t mask = 0; mask < variants; ++mask) {
        std::string defines = flagUniforms;
        for (size_t k = 0; k < parsed.Keywords.size(); ++k)
            if (mask & (1u << k)) defines += "#define " + parsed.Keywords[k] + " 1\n";
        std::string head = "#version 300 es\n" + defines;
        shader->_variants.push_back(
            std::make_unique<ShaderProgram>(name, head + "#define VERTEX 1\n" + parsed.Common + parsed.Vertex,
                                            head + "#define FRAGMENT 1\n" + parsed.Common + parsed.Fragment));
    }
    return shader;
}

bool Shader::IsFlag(int id) const {
    return std::find(_flags.begin(), _flags.end(), id) != _flags.end();
}

// With keywords A and B declared in that order, B alone gives 2 and both give 3. Either set may be
// null, and enabled keywords that the shader does not declare have no effect.
uint32_t Shader::Mask(const PropertySet* local, const PropertySet* global) const {
    uint32_t mask = 0;
    for (size_t k = 0; k < _keywords.size(); ++k) {
        int id = _keywords[k];
        if ((local && local->HasKeyword(id)) || (global && global->HasKeyword(id))) mask |= 1u << k;
    }
    return mask;
}

}  // namespace engine
