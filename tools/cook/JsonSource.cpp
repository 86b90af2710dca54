/*
 * Reads JSON content and expands the templates it names. ReadJsonFile feeds ParseJsonText, which
 * turns parser failures into diagnostics with a line. Templates::Load keeps template files
 * unexpanded; Expand later merges them beneath the objects that name them, so Load has to run
 * first.
 */
#include "tools/cook/JsonSource.h"

#include <fstream>
#include <sstream>

namespace cook {
namespace {

int LineAt(const std::string& text, size_t byte) {
    // Keeps the loop inside the text if the position given lies past its end.
    byte = std::min(byte, text.size());
    int line = 1;
    for (size_t i = 0; i < byte; ++i) {
        if (text[i] == '\n') ++line;
    }
    return line;
}

/// The parser's message without its "[json.exception...] parse error at line L, column C:" preamble.
std::string Reason(const std::string& what) {
    const size_t colon = what.find(": ", what.find("parse error"));
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

std::optional<Json> ParseJsonText(const std::string& text, const std::filesystem::path& file, int line,
                                  Diagnostics& diagnostics) {
    try {
        // The last argument lets content files carry comments.
        return Json::parse(text, nullptr, true, true);
    } catch (const Json::parse_error& e) {
        // The parser counts the byte after the one that failed.
        const size_t at = e.byte > 0 ? e.byte - 1 : 0;
        diagnostics.AtLine(file, line + LineAt(text, at) - 1, "bad JSON: " + Reason(e.what()));
        return std::nullopt;
    }
}

std::optional<Json> ReadJsonFile(const std::filesystem::path& file, Diagnostics& diagnostics) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        diagnostics.AtKey(file, "", "cannot read the file");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseJsonText(text.str(), file, 1, diagnostics);
}

// Only objects merge; arrays and plain values are replaced whole. {"a": {"x": 1, "y": 2}, "b": [1,
// 2]} with {"a": {"y": 3}, "b": [5]} over it becomes {"a": {"x": 1, "y": 3}, "b": [5]}.
void DeepMerge(Json& base, const Json& over) {
    if (!base.is_object() || !over.is_object()) {
        base = over;
        return;
    }
    for (auto it = over.begin(); it != over.end(); ++it) {
        if (base.contains(it.key()) && base[it.key()].is_object() && it.value().is_object()) {
            DeepMerge(base[it.key()], it.value());
        } else {
            base[it.key()] = it.value();
        }
    }
}

void Templates::Load(const std::filesystem::path& folder, Diagnostics& diagnostics) {
    std::error_code ec;
    // A missing folder is no error; there are then no templates to load.
    if (!std::filesystem::is_directory(folder, ec)) return;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const auto& path = entry.path();
        if (!entry.is_regular_file() || path.extension() != ".json") continue;
        const std::string name = path.stem().string();
        _files[name] = path;
        if (auto parsed = ReadJsonFile(path, diagnostics)) {
            if (!parsed->is_object()) {
                diagnostics.AtKey(path, "", "a template must be a JSON object");
                continue;
            }
            _templates[name] = std::move(*parsed);
        }
    }
}

void Templates::Expand(Json& document, const std::filesystem::path& file, Diagnostics& diagnostics) const {
    std::set<std::string> active;
    ExpandAt(document, "", file, diagnostics, active);
}

void Templates::ExpandAt(Json& value, const std::string& key, const std::filesystem::path& file,
                         Diagnostics& diagnostics, std::set<std::string>& active) const {
    if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i)
            ExpandAt(value[i], key + "[" + std::to_string(i) + "]", file, diagnostics, active);
        return;
    }
    if (!value.is_object()) return;
    // "template" is merged first and so beats "style": if A is {"h": 2} and B is {"h": 9, "c": 3},
    // {"template": "A", "style": "B"} becomes {"h": 2, "c": 3}.
    for (const char* word : {"template", "style"}) {
        if (!value.contains(word)) continue;
        const std::string at = key.empty() ? word : key + "." + word;
        if (!value[word].is_string()) {
            diagnostics.AtKey(file, at, "must name a template");
            value.erase(word);
            continue;
        }
        const std::string name = value[word].get<std::string>();
        // Erased before the merge, which would otherwise carry the word into the result.
        value.erase(word);
        auto found = _templates.find(name);
        if (found == _templates.end()) {
            diagnostics.AtKey(file, at, "unknown template \"" + name + "\"");
            continue;
        }
        // `active` holds the templates now being expanded, so meeting one again means a cycle that
        // would never end. The name is taken out afterwards, which lets siblings use the same
        // template.
        if (!active.insert(name).second) {
            diagnostics.AtKey(file, at, "template \"" + name + "\" builds on itself");
            continue;
        }
        // A copy, because the stored template must stay unchanged for its next user.
        Json base = found->second;
        // Errors inside the template name its own file; Load records that path before it stores
        // the template, so at() finds it.
        ExpandAt(base, key, _files.at(name), diagnostics, active);
        active.erase(name);
        DeepMerge(base, value);
        value = std::move(base);
    }
    for (auto it = value.begin(); it != value.end(); ++it)
        ExpandAt(it.value(), key.empty() ? it.key() : key + "." + it.key(), file, diagnostics, active);
}

}  // namespace cook
