#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/render/Shader.h"

namespace engine {

/// Loads shaders by name from a folder of `<Name>.shader` files and keeps them for its life.
///
/// Compiling happens in Get the first time a name is asked for, or for all files at once in LoadAll,
/// which the game calls while loading so that no frame ever compiles. A shader that fails throws
/// ShaderError naming the file; a missing one throws too.
class ShaderLibrary {
public:
    explicit ShaderLibrary(std::filesystem::path folder) : _folder(std::move(folder)) {}
    /// Reads sources through `source` (the text of "<Name>.shader", or nothing) instead of a folder, and
    /// lists the names LoadAll compiles through `names`: how the game reads its cooked shader bundle.
    using Source = std::function<std::optional<std::string>(const std::string& fileName)>;
    ShaderLibrary(Source source, std::function<std::vector<std::string>()> names)
        : _source(std::move(source)), _names(std::move(names)) {}

    const std::filesystem::path& Folder() const { return _folder; }
    std::shared_ptr<Shader> Get(const std::string& name);
    /// Loads every shader in the folder.
    void LoadAll();
    bool Loaded(const std::string& name) const { return _shaders.contains(name); }

private:
    std::filesystem::path _folder;
    Source _source;
    std::function<std::vector<std::string>()> _names;
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> _shaders;
};

}  // namespace engine
