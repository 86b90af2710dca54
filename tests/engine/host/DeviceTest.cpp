/*
 * Checks how the device facts are worked out from locale names, environment variables and
 * processor text. Most checks call the functions that take a string or read the environment, so
 * they do not depend on the machine. The environment and the stored facts belong to the whole
 * process, so a test sets the variables it reads itself.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>

#include <filesystem>

#include "engine/host/Device.h"

using namespace engine;

TEST(Device, LanguageComesFromTheLocale) {
    struct Case {
        const char* Locale;
        Language Expected;
    };
    // The language part is compared whole, so "zhx" is not Chinese. Both "_" and "-" separate the
    // parts, an encoding after the dot does not matter, and any language other than Chinese gives
    // English, as does an empty locale.
    const Case cases[] = {
        {"zh_CN.UTF-8", Language::ChineseSimplified},
        {"zh_SG", Language::ChineseSimplified},
        {"zh", Language::ChineseSimplified},
        {"zh_TW.UTF-8", Language::ChineseTraditional},
        {"zh_HK.Big5-HKSCS", Language::ChineseTraditional},
        {"zh_MO", Language::ChineseTraditional},
        {"zh-Hant-TW", Language::ChineseTraditional},
        {"zh-Hans-HK", Language::ChineseSimplified},  // the script decides over the region
        {"en_US.UTF-8", Language::English},
        {"ja_JP.UTF-8", Language::English},
        {"C.UTF-8", Language::English},
        {"zhx_CN", Language::English},
        {"", Language::English},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Device::LanguageFromLocale(c.Locale), c.Expected) << c.Locale;
    EXPECT_EQ(LanguageTag(Language::ChineseSimplified), "zh-Hans");
    EXPECT_EQ(LanguageTag(Language::ChineseTraditional), "zh-Hant");
    EXPECT_EQ(LanguageTag(Language::English), "en");
}

TEST(Device, LcAllWinsOverLang) {
    setenv("LANG", "zh_TW.UTF-8", 1);
    // The two variables name different scripts, so the answer shows which one was read.
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    EXPECT_EQ(Device::LanguageFromEnvironment(), Language::ChineseSimplified);
    setenv("LC_ALL", "", 1);  // set but empty counts as unset
    EXPECT_EQ(Device::LanguageFromEnvironment(), Language::ChineseTraditional);
}

TEST(Device, TheDataFolderFollowsXdgDataHomeAndIsMadeOnDemand) {
    // The process id keeps test runs that happen side by side out of each other's folders.
    const auto root = std::filesystem::temp_directory_path() / ("norvane-device-" + std::to_string(getpid()));
    setenv("XDG_DATA_HOME", root.c_str(), 1);
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(Device::DataFolderFromEnvironment(), root / "norvane");
    // Falls back to .local/share under HOME, just as when the variable is not set at all.
    setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored, as the base directory rules say
    EXPECT_EQ(Device::DataFolderFromEnvironment(),
              std::filesystem::path("/home/someone/.local/share/norvane"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Device::DataFolderFromEnvironment(),
              std::filesystem::path("/home/someone/.local/share/norvane"));

    // A copy: only the folder is changed, and the other facts go back as they were read.
    DeviceFacts facts = Device::Facts();
    facts.DataFolder = root / "deep" / "norvane";
    Device::SetFacts(facts);
    // Storing the facts makes no folder. The first call to DataFolder() does, including the
    // missing "deep" level above it.
    EXPECT_FALSE(std::filesystem::exists(facts.DataFolder));
    EXPECT_EQ(Device::DataFolder(), facts.DataFolder);
    EXPECT_TRUE(std::filesystem::is_directory(facts.DataFolder));
    std::filesystem::remove_all(root);
}

TEST(Device, ProcessorAndMemoryFactsAreRead) {
    const DeviceFacts& facts = Device::Facts();
    EXPECT_GT(facts.ProcessorCount, 0);
    EXPECT_GT(facts.MemoryMB, 256) << "megabytes, not bytes or gigabytes";
    // The two processors run at different speeds; the answer is the faster one, 3400.25, as a
    // whole number.
    EXPECT_EQ(Device::ProcessorMHzFromCpuInfo("processor\t: 0\ncpu MHz\t\t: 2199.6\n\nprocessor\t: 1\n"
                                              "cpu MHz\t\t: 3400.25\nflags\t: fpu\n"),
              3400);
    // Text without a speed line gives 0 rather than an error.
    EXPECT_EQ(Device::ProcessorMHzFromCpuInfo("processor : 0\n"), 0);
}
