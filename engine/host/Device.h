#pragma once

#include <cstdint>

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// The languages the game ships texts for.
enum class Language { English, ChineseSimplified, ChineseTraditional };

/// The language's tag as the text tables name it: "en", "zh-Hans", "zh-Hant".
std::string_view LanguageTag(Language language);

/// What the game may know of the machine it runs on. Sizes say their unit; 0 means the system did not tell.
struct DeviceFacts {
    Language SystemLanguage = Language::English;
    int ProcessorMHz = 0;              ///< the fastest processor's top clock, in MHz
    int ProcessorCount = 0;            ///< logical processors online
    int MemoryMB = 0;                  ///< physical memory, in megabytes of 2^20 bytes
    std::filesystem::path DataFolder;  ///< where saves and caches live; made when first asked for
};

/// The device facts, read from the operating system once, on first use, and kept for the process.
///
/// This is the only place that reads the locale, the processor, the memory and the home folder. The
/// playtest host replaces the facts with SetFacts, so that a run does not depend on the machine it is on.
class Device {
public:
    static const DeviceFacts& Facts();
    static void SetFacts(DeviceFacts facts);

    /// The persistent data folder, created (with its parents) if missing. Throws HostError when it
    /// cannot be made.
    static std::filesystem::path DataFolder();
    /// The device's time zone: seconds east of UTC in force at `unixSeconds`.
    static int64_t UtcOffsetSeconds(int64_t unixSeconds);

    /// "zh_CN.UTF-8" and other Chinese locales give Simplified Chinese, except Taiwan, Hong Kong and Macau
    /// (and an explicit Traditional script) which give Traditional; anything else is English.
    static Language LanguageFromLocale(std::string_view locale);
    /// LC_ALL when set and not empty, else LANG.
    static Language LanguageFromEnvironment();
    /// `$XDG_DATA_HOME/norvane`, or `$HOME/.local/share/norvane` when XDG_DATA_HOME is unset, empty or
    /// relative (as the base directory rules ask).
    static std::filesystem::path DataFolderFromEnvironment();
    /// The largest "cpu MHz" line of a /proc/cpuinfo text, rounded; 0 when there is none.
    static int ProcessorMHzFromCpuInfo(std::string_view cpuinfo);
};

}  // namespace engine
