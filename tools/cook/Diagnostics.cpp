/*
 * Stores each error with its display path already worked out, so SetRoot affects only errors added
 * after it.
 */
#include "tools/cook/Diagnostics.h"

namespace cook {

std::string CookError::Text() const {
    if (Line > 0) return File + ":" + std::to_string(Line) + ": " + Message;
    if (!Key.empty()) return File + ": " + Key + ": " + Message;
    return File + ": " + Message;
}

std::string Diagnostics::Show(const std::filesystem::path& file) const {
    if (_root.empty()) return file.string();
    std::error_code ec;
    auto relative = std::filesystem::relative(file, _root, ec);
    if (ec || relative.empty() || *relative.begin() == "..") return file.string();
    // The root's own name is put back: with root "/w/content", "/w/content/ui/a.json" shows as
    // "content/ui/a.json".
    return (_root.filename() / relative).string();
}

void Diagnostics::AtLine(const std::filesystem::path& file, int line, std::string message) {
    _errors.push_back({Show(file), line, "", std::move(message)});
}

void Diagnostics::AtKey(const std::filesystem::path& file, std::string key, std::string message) {
    _errors.push_back({Show(file), 0, std::move(key), std::move(message)});
}

}  // namespace cook
