/*
 * Turns shader names into compiled shaders, read through a callback or from a folder, with LoadAll
 * passing the names it finds through Get so that both fill one cache.
 */
#include "engine/render/ShaderLibrary.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Shader> ShaderLibrary::Get(const std::string& name) {
    auto found = _shaders.find(name);
    if (found != _shaders.end()) return found->second;
    std::string source;
    if (_source) {
        std::optional<std::string> found = _source(name + ".shader");
        if (!found) throw ShaderError(fmt::format("no shader {} in the cooked shaders", name));
        source = std::move(*found);
    } else {
        std::filesystem::path path = _folder / (name + ".shader");
        std::ifstream file(path);
        if (!file) throw ShaderError(fmt::format("no shader {} (looked for {})", name, path.string()));
        std::stringstream text;
        text << file.rdbuf();
        source = text.str();
    }
    auto shader = Shader::FromSource(name, source);
    // Reached only once the shader has compiled: a throw above caches nothing, so a later Get of
    // the same name tries again.
    _shaders.emplace(name, shader);
    return shader;
}

void ShaderLibrary::LoadAll() {
    if (_names) {
        for (const std::string& file : _names()) {
            // The suffix is 7 characters, so "Sprite.shader" (13) becomes "Sprite"; a bare
            // ".shader" is skipped because its name would be empty.
            if (file.size() > 7 && file.ends_with(".shader")) Get(file.substr(0, file.size() - 7));
        }
        return;
    }
    for (const auto& entry : std::filesystem::directory_iterator(_folder))
        if (entry.path().extension() == ".shader") Get(entry.path().stem().string());
}

}  // namespace engine
