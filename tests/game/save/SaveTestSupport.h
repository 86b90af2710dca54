#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/frame/save/DataSaveHelper.h"

namespace savetest {

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

/// Runs a shell command and gives what it printed; fails the test on a non-zero status.
inline std::string RunCommand(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe.get())) > 0)
        out.append(buffer, got);
    const int status = pclose(pipe.release());
    EXPECT_EQ(status, 0) << command;
    return out;
}

inline std::string KeyHex() {
    std::string hex;
    for (unsigned char c : std::string_view(NORVANE_SAVE_KEY)) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", c);
        hex += two;
    }
    return hex;
}

/// Each test gets a save folder of its own (CTest runs each in its own process, so the save starts
/// unloaded) and a record of what was logged.
class SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        Folder = std::filesystem::path(::testing::TempDir()) /
                 ("norvane-save-" + name + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
        game::DataSaveHelper::SetSavePath(Folder);
        engine::Log::SetListener([this](engine::LogLevel level, std::string_view line) {
            Logged.push_back({level, std::string(line)});
        });
    }
    void TearDown() override {
        engine::Log::SetListener({});
        std::filesystem::remove_all(Folder);
    }

    std::filesystem::path File() const { return game::DataSaveHelper::DefaultFile(); }

    /// Writes `json` as the save file the way the openssl tool enciphers it.
    void WriteWithOpenSsl(const std::string& json) {
        const auto plain = Folder / "plain.json";
        WriteFile(plain, json);
        RunCommand("openssl enc -aes-128-ecb -K " + KeyHex() + " -a -A -in '" + plain.string() + "' -out '" +
                   File().string() + "'");
        std::filesystem::remove(plain);
    }
    /// The save file deciphered by the openssl tool.
    std::string DecipherWithOpenSsl() {
        return RunCommand("openssl enc -d -aes-128-ecb -K " + KeyHex() + " -a -A -in '" + File().string() +
                          "'");
    }

    int Errors() const {
        int count = 0;
        for (const auto& [level, line] : Logged)
            count += level == engine::LogLevel::Error;
        return count;
    }
    bool LogMentions(std::string_view text) const {
        for (const auto& [level, line] : Logged)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path Folder;
    std::vector<std::pair<engine::LogLevel, std::string>> Logged;
};

}  // namespace savetest
