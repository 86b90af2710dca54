#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace cook {

/// One thing wrong with content: the file, and a line where the problem has one or a key path where it
/// does not.
struct CookError {
    std::string File;
    int Line = 0;
    std::string Key;
    std::string Message;

    /// "file:line: message" or "file: key: message" (or "file: message").
    std::string Text() const;
};

/// Collects the errors of one cook run. Lives for the run; bundles ask how many errors came while they
/// were being cooked to decide whether to write.
class Diagnostics {
public:
    void AtLine(const std::filesystem::path& file, int line, std::string message);
    void AtKey(const std::filesystem::path& file, std::string key, std::string message);
    size_t Count() const { return _errors.size(); }
    const std::vector<CookError>& Errors() const { return _errors; }

    /// Paths are shown relative to this folder when they are inside it, so messages stay short.
    void SetRoot(std::filesystem::path root) { _root = std::move(root); }

private:
    std::string Show(const std::filesystem::path& file) const;

    std::filesystem::path _root;
    std::vector<CookError> _errors;
};

}  // namespace cook
