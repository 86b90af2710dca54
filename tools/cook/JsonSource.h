#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/cook/Diagnostics.h"

namespace cook {

using Json = nlohmann::ordered_json;

/// Reads a JSON file that may hold `//` and `/* */` comments; a syntax error is reported with its line.
std::optional<Json> ReadJsonFile(const std::filesystem::path& file, Diagnostics& diagnostics);
/// The same for text already in memory (a table cell); `line` is where the text starts.
std::optional<Json> ParseJsonText(const std::string& text, const std::filesystem::path& file, int line,
                                  Diagnostics& diagnostics);

/// Named JSON objects that content builds on: `{"template": "name", ...}` or `{"style": "name", ...}`
/// anywhere in a document is deep-merged over the named object (objects merge key by key, everything else is
/// replaced) before the document is checked. Templates may build on templates.
///
/// Loaded once per cook run from `content/templates/*.json`; each file's name without ".json" is its name.
class Templates {
public:
    void Load(const std::filesystem::path& folder, Diagnostics& diagnostics);
    /// Expands every template reference inside `document`, reporting unknown names and loops.
    void Expand(Json& document, const std::filesystem::path& file, Diagnostics& diagnostics) const;
    /// Every template file, for the hashes that decide what to re-cook.
    const std::map<std::string, std::filesystem::path>& Files() const { return _files; }

private:
    void ExpandAt(Json& value, const std::string& key, const std::filesystem::path& file,
                  Diagnostics& diagnostics, std::set<std::string>& active) const;

    std::map<std::string, Json> _templates;
    std::map<std::string, std::filesystem::path> _files;
};

/// Merges `over` into `base`: objects key by key, recursively; any other value replaces.
void DeepMerge(Json& base, const Json& over);

}  // namespace cook
