/*
 * Turns a content folder into bundle files, rewriting only what has changed. Gather sorts the
 * source files into bundles and gives each a cooker; Scan then runs over all files before Check
 * does, so that a check can rely on names declared in any bundle. Bundles without errors are
 * hashed and compared with the manifest of the last run, and built if they differ. Errors are
 * collected instead of thrown, and a faulty bundle does not stop the others. Cookers outlive a
 * run, so Cook resets them at both ends.
 */
#include "tools/cook/Cook.h"
#include "tools/cook/UiPackageCooker.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/assets/BundleFormat.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Prefab.h"
#include "tools/cook/DocumentCookers.h"
#include "tools/cook/Schema.h"

namespace cook {
namespace {

namespace fs = std::filesystem;

/// Raised when the meaning of cooked data changes, so that every bundle is cooked again.
constexpr int CookFormat = 2;
// Lies in the output folder and maps each bundle's file name to the input hash it was last built
// from.
constexpr const char* ManifestName = ".cook-manifest.json";

/// The files of one bundle and the cookers that handle them.
struct BundleSources {
    std::vector<SourceFile> Files;
    std::vector<std::shared_ptr<Cooker>> Cookers;
    // Anything above 0 keeps the bundle from being built in this run; its earlier output and
    // manifest entry stay as they are.
    size_t Errors = 0;
};

std::string Slashed(const fs::path& path) {
    return path.generic_string();
}

// A missing folder gives an empty list, so content need not have every kind of folder.
std::vector<fs::path> FilesUnder(const fs::path& folder, bool recursive) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    if (recursive) {
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
    } else {
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
    }
    // Directory order is unspecified. Sorting keeps the input hash and the choice between
    // duplicate keys the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

class Gatherer {
public:
    Gatherer(CookContext& context, std::map<std::string, BundleSources>& bundles)
        : _context(context), _bundles(bundles) {}

    /// Adds every file of `folder` to `bundle`; keys are paths inside `folder` without the kind's suffix.
    /// With `only`, every file goes to that cooker and keeps its whole name as its key.
    void Folder(const fs::path& folder, const std::string& bundle, bool recursive,
                std::shared_ptr<Cooker> only = nullptr) {
        for (const fs::path& file : FilesUnder(folder, recursive)) {
            if (file.filename().string().front() == '.') continue;  // editors' swap and lock files
            if (file.extension() == ".md") continue;                // notes for the people who edit content
            std::string suffix;
            auto cooker = only ? only : CookerRegistry::For(file, &suffix);
            if (!cooker) {
                _context.Errors.AtKey(file, "", "no cooker for this kind of file");
                continue;
            }
            std::string key = Slashed(fs::relative(file, folder));
            // Cuts the suffix off the end: "clips/Run.clip.json" less ".clip.json" becomes
            // "clips/Run". With `only` the suffix is empty and nothing is cut.
            key.resize(key.size() - suffix.size());
            Add(bundle, {file, bundle, key}, cooker);
        }
    }

    void Add(const std::string& bundle, SourceFile file, std::shared_ptr<Cooker> cooker) {
        // Grouped by the bundle's file name, so two spellings that give the same file name share
        // one set of sources and are checked against each other.
        BundleSources& sources = _bundles[engine::BundleFormat::FileName(bundle)];
        for (const SourceFile& other : sources.Files) {
            // Two files may share a key as long as one of them makes no entry of its own.
            // Otherwise the first one added stays and the later one is reported and left out.
            if (cooker->MakesEntry() && other.Key == file.Key && _cookerOf.at(other.Path)->MakesEntry()) {
                _context.Errors.AtKey(file.Path, "",
                                      "duplicate key \"" + file.Key + "\" in bundle " + bundle + " (also " +
                                          other.Path.filename().string() + ")");
                ++sources.Errors;
                return;
            }
        }
        sources.Files.push_back(std::move(file));
        // Each cooker is listed once, however many files it has, because Finish runs once for
        // every cooker in this list.
        if (std::find(sources.Cookers.begin(), sources.Cookers.end(), cooker) == sources.Cookers.end())
            sources.Cookers.push_back(cooker);
        // `file` has been moved from, so the path is read from the stored copy.
        _cookerOf[sources.Files.back().Path] = cooker;
    }

    std::shared_ptr<Cooker> CookerOf(const fs::path& file) const { return _cookerOf.at(file); }

private:
    CookContext& _context;
    std::map<std::string, BundleSources>& _bundles;
    std::map<fs::path, std::shared_ptr<Cooker>> _cookerOf;
};

// Folds one text into a running hash. The multiplication after each step makes the order of the
// texts count, and unsigned overflow simply wraps.
uint64_t Mix(uint64_t hash, std::string_view text) {
    hash ^= engine::BundleFormat::Checksum(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    return hash * 1099511628211ull + text.size();
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Everything a bundle's bytes depend on: its files, the templates, the settings and the classes.
std::string InputHash(const CookContext& context, const BundleSources& sources, const std::string& classes) {
    uint64_t hash = Mix(0, std::to_string(CookFormat));
    hash = Mix(hash, context.Options.LanguageTable);
    hash = Mix(hash, classes);
    // Templates go into every bundle's hash, so changing one cooks all bundles again.
    for (const auto& [name, path] : context.Shared.Files())
        hash = Mix(Mix(hash, name), ReadBytes(path));
    for (const SourceFile& file : sources.Files) {
        // The path is taken relative to the content folder: renaming a file changes the hash, but
        // moving the whole folder does not.
        hash =
            Mix(Mix(hash, Slashed(fs::relative(file.Path, context.Options.Content))), ReadBytes(file.Path));
    }
    // Sixteen hex digits and the closing null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// A missing, broken or non-object manifest counts as empty, which makes every bundle look changed.
Json ReadManifest(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return Json::object();
    Json manifest = Json::parse(in, nullptr, false);
    return manifest.is_object() ? manifest : Json::object();
}

void WriteManifest(const fs::path& file, const Json& manifest) {
    fs::path temp = file;
    temp += ".tmp";
    {
        // The inner block closes the stream, so all text is written out before the rename puts the
        // finished file in place of the old one.
        std::ofstream out(temp, std::ios::trunc);
        out << manifest.dump(2) << "\n";
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
}

void Gather(CookContext& context, Gatherer& gather) {
    const fs::path& content = context.Options.Content;
    gather.Folder(content / "tables", "Config", false);
    gather.Folder(content / "scenes", "Scenes", true);
    gather.Folder(content / "shaders", "Shaders", true, std::make_shared<ShaderCooker>());
    // Each folder of bundles/ is a bundle; each folder of ui/ a UI package, cooked into "UI_<Package>".
    for (const char* root : {"bundles", "ui"}) {
        std::error_code ec;
        if (!fs::is_directory(content / root, ec)) continue;
        std::vector<fs::path> folders;
        for (const auto& entry : fs::directory_iterator(content / root))
            if (entry.is_directory()) folders.push_back(entry.path());
        std::sort(folders.begin(), folders.end());
        for (const fs::path& folder : folders) {
            const std::string name = folder.filename().string();
            gather.Folder(folder, std::string(root) == "ui" ? UiPackageCooker::BundleOf(name) : name, true);
        }
    }
}

/// Runs one step over every file of every bundle, counting the errors each bundle caused.
template <typename Step>
void EachFile(CookContext& context, std::map<std::string, BundleSources>& bundles, const Gatherer& gather,
              Step step) {
    for (auto& [name, sources] : bundles) {
        for (const SourceFile& file : sources.Files) {
            // The difference in the total count charges a file's errors to its own bundle, even
            // though the error list is shared.
            const size_t before = context.Errors.Count();
            step(*gather.CookerOf(file.Path), file);
            sources.Errors += context.Errors.Count() - before;
        }
    }
}

bool BuildBundle(CookContext& context, const std::string& name, BundleSources& sources,
                 const Gatherer& gather) {
    // Building can still find errors. The count is compared after all Build and Finish calls, and
    // nothing is written if it has grown.
    const size_t before = context.Errors.Count();
    engine::BundleWriter writer;
    for (const SourceFile& file : sources.Files)
        gather.CookerOf(file.Path)->Build(context, file, writer);
    // `name` is the output file's name; cookers get the bundle name as the content spells it. A
    // bundle is created only when a file is added to it, so front() exists.
    const std::string& shownName = sources.Files.front().Bundle;
    for (const auto& cooker : sources.Cookers)
        cooker->Finish(context, shownName, writer);
    if (context.Errors.Count() != before) return false;
    std::string error;
    if (!writer.Write(context.Options.Output / name, &error)) {
        context.Errors.AtKey(context.Options.Output / name, "", error);
        return false;
    }
    return true;
}

}  // namespace

CookResult Cook(const CookOptions& options) {
    // Asks for a cooker of a known kind to see whether the standard ones are registered, so that
    // repeated calls add them only once.
    if (!CookerRegistry::For("x.prefab.json")) CookerRegistry::AddStandard();
    for (const auto& cooker : CookerRegistry::All())
        cooker->Reset();
    CookContext context;
    context.Options = options;
    context.Errors.SetRoot(options.Content);
    // Templates are loaded first, because the later steps and the input hash draw on them.
    context.Shared.Load(options.Content / "templates", context.Errors);

    std::map<std::string, BundleSources> bundles;
    Gatherer gather(context, bundles);
    Gather(context, gather);
    EachFile(context, bundles, gather, [&](Cooker& c, const SourceFile& f) { c.Scan(context, f); });
    EachFile(context, bundles, gather, [&](Cooker& c, const SourceFile& f) { c.Check(context, f); });

    CookResult result;
    std::error_code ec;
    fs::create_directories(options.Output, ec);
    const fs::path manifestFile = options.Output / ManifestName;
    Json manifest = ReadManifest(manifestFile);
    const std::string classes = ClassesDigest();
    for (auto& [name, sources] : bundles) {
        if (sources.Errors != 0) continue;
        const std::string hash = InputHash(context, sources, classes);
        // A matching hash is not enough: a bundle deleted from the output folder is built again,
        // and Force builds all of them.
        if (!options.Force && manifest.value(name, "") == hash && fs::exists(options.Output / name)) {
            result.Skipped.push_back(name);
            continue;
        }
        if (BuildBundle(context, name, sources, gather)) {
            // Recorded only after the file was written; a failed build keeps the old hash, so
            // changed input is tried again next time.
            manifest[name] = hash;
            result.Written.push_back(name);
        }
    }
    // Bundles whose content is gone go too, so the game cannot load something stale.
    for (auto it = manifest.begin(); it != manifest.end();) {
        // Only bundles listed in the manifest are removed, so other files in the output folder are
        // left alone. A bundle that merely has errors is still in `bundles` and keeps its output.
        if (bundles.count(it.key()) == 0) {
            fs::remove(options.Output / it.key(), ec);
            it = manifest.erase(it);
        } else {
            ++it;
        }
    }
    WriteManifest(manifestFile, manifest);
    for (const CookError& e : context.Errors.Errors())
        result.Errors.push_back(e.Text());
    // The documents die with this run; nothing may resolve into them afterwards.
    engine::Prefab::SetResolver({});
    // Drops pointers that cookers still hold into this run's documents, such as the clip map of
    // AnimationCooker, while `context` is still alive.
    for (const auto& cooker : CookerRegistry::All())
        cooker->Reset();
    return result;
}

}  // namespace cook
