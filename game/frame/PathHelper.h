#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace game {

/// The folders the game reads bundles from and caches downloads in.
class PathHelper {
public:
    /// The folder of the cooked bundle files (the asset service's data folder).
    static std::filesystem::path AtreamingAssetsPath();
    /// The persistent data folder's "Cache" folder.
    static std::filesystem::path cachePath();
};

/// Small file-system utilities. Failures throw std::runtime_error with the message the caller logs.
class FileHelper {
public:
    /// Nothing when `path` is a folder; otherwise creates it with `isCreat`, or throws.
    static void CheckPath(const std::filesystem::path& path, bool isCreat);
    /// Appends the folder's files, then those of each subfolder, depth first (each level in name order).
    static void GetAllFiles(std::vector<std::string>& files, const std::filesystem::path& dir);
    /// Creates `dir` if missing and empties it.
    static void CleanDirectory(const std::filesystem::path& dir);
    /// Copies `srcDir` into `tgtDir`, overwriting files; refuses to copy a folder into itself or below it.
    static void CopyDirectory(const std::filesystem::path& srcDir, const std::filesystem::path& tgtDir);
    static bool CheckFile(const std::filesystem::path& path);
};

}  // namespace game
