/*
 * Gives the asset and cache folders and does the recursive file work: listing, emptying and
 * copying directories. The walks share one sorted listing, which takes either the files or the
 * folders of a single level, and recurse or delete from that. File system failures are not caught
 * here and reach the caller as exceptions.
 */
#include "game/frame/PathHelper.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/assets/AssetService.h"
#include "engine/host/Device.h"

namespace game {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string text) {
    // The character is taken as unsigned because tolower is undefined for negative values other
    // than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

/// Whether `inner` is `outer` or lies below it, comparing whole path steps without regard to case.
bool Within(const fs::path& inner, const fs::path& outer) {
    // Whole steps are compared, so /a/B/c lies within /a/b, but /a/bc does not.
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // a trailing separator
        if (i == inner.end() || Lower(i->string()) != Lower(o->string())) return false;
    }
    return true;
}

std::vector<fs::path> Sorted(const fs::path& dir, bool folders) {
    // Collected in full before returning, so callers may delete or add entries without disturbing
    // a running iteration.
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.is_directory() == folders) found.push_back(entry.path());
    }
    // Directory iteration has no specified order; sorting makes the results repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

fs::path PathHelper::AtreamingAssetsPath() {
    return engine::AssetService::DataFolder();
}

fs::path PathHelper::cachePath() {
    return engine::Device::DataFolder() / "Cache";
}

void FileHelper::CheckPath(const fs::path& path, bool isCreat) {
    if (fs::is_directory(path)) return;
    if (!isCreat) throw std::runtime_error("没有此路径:" + path.string());
    fs::create_directories(path);
}

void FileHelper::GetAllFiles(std::vector<std::string>& files, const fs::path& dir) {
    CheckPath(dir, false);
    // Files of this folder come before those of its subfolders, and the list is appended to, not
    // cleared.
    for (const auto& file : Sorted(dir, false))
        files.push_back(file.string());
    for (const auto& folder : Sorted(dir, true))
        GetAllFiles(files, folder);
}

void FileHelper::CleanDirectory(const fs::path& dir) {
    // Creates a missing directory, so the call ends with an empty one either way.
    CheckPath(dir, true);
    for (const auto& folder : Sorted(dir, true))
        fs::remove_all(folder);
    for (const auto& file : Sorted(dir, false))
        fs::remove(file);
}

void FileHelper::CopyDirectory(const fs::path& srcDir, const fs::path& tgtDir) {
    // Links and dot steps are resolved before comparing; the weak form also accepts a target that
    // does not exist yet.
    const fs::path source = fs::weakly_canonical(fs::absolute(srcDir));
    const fs::path target = fs::weakly_canonical(fs::absolute(tgtDir));
    // Checked before anything is created: a target inside its source would be copied into itself
    // again and again. The same folder is refused too.
    if (Within(target, source)) throw std::runtime_error("父目录不能拷贝到子目录！");
    // A missing source is skipped silently and leaves no target folder behind.
    if (!fs::is_directory(source)) return;
    fs::create_directories(target);
    for (const auto& file : Sorted(source, false)) {
        fs::copy_file(file, target / file.filename(), fs::copy_options::overwrite_existing);
    }
    for (const auto& folder : Sorted(source, true))
        CopyDirectory(folder, target / folder.filename());
}

bool FileHelper::CheckFile(const fs::path& path) {
    return fs::is_regular_file(path);
}

}  // namespace game
