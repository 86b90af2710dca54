/*
 * Gathers the machine's language, processor, memory and data folder from the environment, sysconf,
 * /sys and /proc into one cached set of facts. Device::Facts fills the cache on first use unless
 * SetFacts came earlier, so later changes to the environment go unnoticed. DataFolder makes the
 * directory that the cached path names, while UtcOffsetSeconds asks the system on each call. The
 * locale and cpuinfo parsers work only on the text they are given.
 */
#include "engine/host/Device.h"

#include <ctime>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/host/Host.h"

namespace engine {
namespace {

std::optional<DeviceFacts> g_facts;

std::string Lower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values other than EOF, which a plain char may hold, hence
    // the step through unsigned char.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

const char* Env(const char* name) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset, so callers go on to their next source.
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// A file that cannot be opened gives an empty string, which MaxFrequencyMHz takes as no reading.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The top clock that the kernel's frequency driver reports, over all processors; 0 without one.
int MaxFrequencyMHz() {
    int best = 0;
    std::error_code error;
    // With the error code, a missing directory gives an empty walk instead of an exception.
    // Entries that are not processors have no such file and are skipped below.
    for (const auto& entry : std::filesystem::directory_iterator("/sys/devices/system/cpu", error)) {
        const auto file = entry.path() / "cpufreq" / "cpuinfo_max_freq";
        const std::string text = ReadFile(file);
        if (text.empty()) continue;
        best = std::max(best, static_cast<int>(std::strtol(text.c_str(), nullptr, 10) / 1000));  // kHz
    }
    return best;
}

DeviceFacts ReadFacts() {
    DeviceFacts facts;
    facts.SystemLanguage = Device::LanguageFromEnvironment();
    facts.ProcessorMHz = MaxFrequencyMHz();
    if (facts.ProcessorMHz == 0)
        facts.ProcessorMHz = Device::ProcessorMHzFromCpuInfo(ReadFile("/proc/cpuinfo"));
    // sysconf returns -1 on failure, which becomes 0, the mark for unknown.
    facts.ProcessorCount = static_cast<int>(std::max(0L, sysconf(_SC_NPROCESSORS_ONLN)));
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // Widened to 64 bits before multiplying: 4194304 pages of 4096 bytes are 2^34 bytes, which the
    // shift turns into 16384 MB.
    if (pages > 0 && pageSize > 0)
        facts.MemoryMB = static_cast<int>((static_cast<int64_t>(pages) * pageSize) >> 20);
    facts.DataFolder = Device::DataFolderFromEnvironment();
    return facts;
}

}  // namespace

std::string_view LanguageTag(Language language) {
    switch (language) {
        case Language::ChineseSimplified:
            return "zh-Hans";
        case Language::ChineseTraditional:
            return "zh-Hant";
        case Language::English:
            break;
    }
    return "en";
}

const DeviceFacts& Device::Facts() {
    if (!g_facts) g_facts = ReadFacts();
    return *g_facts;
}

void Device::SetFacts(DeviceFacts facts) {
    // Written into the same object, so a reference taken from Facts earlier shows the new values.
    g_facts = std::move(facts);
}

std::filesystem::path Device::DataFolder() {
    const std::filesystem::path folder = Facts().DataFolder;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder))
        throw HostError("cannot make the data folder " + folder.string() + ": " + error.message());
    return folder;
}

Language Device::LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier], or a tag such as zh-Hant-TW.
    std::string text = Lower(locale.substr(0, locale.find_first_of(".@")));
    // Brings both spellings to one form: "zh_TW.UTF-8" becomes "zh_tw" and "zh-Hant-TW" becomes
    // "zh_hant_tw".
    std::replace(text.begin(), text.end(), '-', '_');
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, '_');)
        parts.push_back(part);
    if (parts.empty() || parts[0] != "zh") return Language::English;
    // The script is sought in all parts before any territory counts, so "zh-Hans-HK" gives
    // Simplified.
    for (size_t i = 1; i < parts.size(); ++i) {
        if (parts[i] == "hans") return Language::ChineseSimplified;
        if (parts[i] == "hant") return Language::ChineseTraditional;
    }
    for (size_t i = 1; i < parts.size(); ++i) {
        if (parts[i] == "tw" || parts[i] == "hk" || parts[i] == "mo") return Language::ChineseTraditional;
    }
    return Language::ChineseSimplified;
}

Language Device::LanguageFromEnvironment() {
    const char* locale = Env("LC_ALL");
    if (locale == nullptr) locale = Env("LANG");
    return LanguageFromLocale(locale != nullptr ? locale : "");
}

std::filesystem::path Device::DataFolderFromEnvironment() {
    if (const char* xdg = Env("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
        return std::filesystem::path(xdg) / "norvane";
    std::filesystem::path home;
    if (const char* env = Env("HOME")) {
        home = env;
    } else if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) {
        home = user->pw_dir;
    }
    return home / ".local" / "share" / "norvane";
}

int Device::ProcessorMHzFromCpuInfo(std::string_view cpuinfo) {
    double best = 0;
    std::istringstream in{std::string(cpuinfo)};
    for (std::string line; std::getline(in, line);) {
        // rfind from position 0 can only match at the start of the line, which makes it a prefix
        // test.
        if (line.rfind("cpu MHz", 0) != 0) continue;
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        // strtod skips the blanks after the colon; a lone reading of 2894.561 is returned as 2895.
        best = std::max(best, std::strtod(line.c_str() + colon + 1, nullptr));
    }
    return static_cast<int>(std::lround(best));
}

int64_t Device::UtcOffsetSeconds(int64_t unixSeconds) {
    const std::time_t at = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&at, &local);
    // Includes daylight saving if in force at that moment, so the offset belongs to this time
    // only; two hours east gives 7200.
    return local.tm_gmtoff;
}

}  // namespace engine
