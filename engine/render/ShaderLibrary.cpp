#include "engine/render/ShaderLibrary.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Shader> ShaderLibrary::Get(const std::string& name) {
    auto found = _shaders.find(name);
    if (found != _shaders.end()) return found->second;
    std::filesystem::path path = _folder / (name + ".shader");
    std::ifstream file(path);
    if (!file) throw ShaderError(fmt::format("no shader {} (looked for {})", name, path.string()));
    std::stringstream text;
    text << file.rdbuf();
    auto shader = Shader::FromSource(name, text.str());
    _shaders.emplace(name, shader);
    return shader;
}

void ShaderLibrary::LoadAll() {
    for (const auto& entry : std::filesystem::directory_iterator(_folder))
        if (entry.path().extension() == ".shader") Get(entry.path().stem().string());
}

}  // namespace engine
