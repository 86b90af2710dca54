/*
 * Common ground for the analytics tests: it puts the process into a known state, lets a test drive
 * the game code and gives it ways to read back what happened. The outcome is found in two records,
 * the calls that reached the outside services and the lines that were logged. The set-up works on
 * process-wide objects such as the device, the clock, the save path and the runtime, so a derived
 * fixture must run the base SetUp before it touches them.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/host/Device.h"
#include "game/frame/save/DataSaveHelper.h"
#include "game/platform/TimeHelper.h"
#include "game/platform/analytics/OutsideServices.h"
#include "game/platform/analytics/SDKConfig.h"

namespace analyticstest {

/// Unix seconds of 2024-01-05 12:00 UTC: the device's today in these tests.
constexpr int64_t Today = 1704456000;
// The same day as a year-month-day number, the form in which the first login day is saved. Change
// it together with `Today`.
constexpr int TodayNumber = 20240105;

/// A device with a language, a clock at `Today`, a save folder of its own and a record of the log. Each
/// test runs in a process of its own, so the facade starts uninitialised.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Names of parameterised tests contain slashes, which would split the folder name into
        // several levels.
        for (char& c : name)
            if (c == '/') c = '_';
        Folder = std::filesystem::path(::testing::TempDir()) /
                 ("norvane-analytics-" + name + "-" + std::to_string(getpid()));
        // A folder left by an earlier process with the same id could hold a stored login day and
        // spoil the first-start cases.
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
        game::DataSaveHelper::SetSavePath(Folder);
        SetLanguage(engine::Language::English);
        // The device clock counts in microseconds.
        game::TimeHelper::SetDeviceClock([] { return Today * 1000000; });
        engine::Log::SetListener([this](engine::LogLevel level, std::string_view line) {
            Logged.push_back({level, std::string(line)});
        });
    }
    void TearDown() override {
        // The listener holds a pointer to this fixture, so it has to go before the fixture does.
        engine::Log::SetListener({});
        engine::Runtime::Get().Shutdown();
        std::filesystem::remove_all(Folder);
    }

    void SetLanguage(engine::Language language) {
        // The facts are built anew on each call, so the folder must be passed again along with the
        // language.
        engine::DeviceFacts facts;
        facts.SystemLanguage = language;
        facts.DataFolder = Folder;
        engine::Device::SetFacts(facts);
    }
    /// The settings component of the first scene, awake.
    game::SDKConfig& AddConfig() {
        return engine::Runtime::Get().CreateObject("SDKConfig").AddComponent<game::SDKConfig>();
    }

    static std::vector<game::ServiceCall> Calls(game::OutsideService service) {
        return game::ServiceCallLog::Instance().CallsTo(service);
    }
    static size_t CallCount() { return game::ServiceCallLog::Instance().Calls().size(); }
    /// "service Name arg arg {key=value ...}", for comparing whole calls at once.
    static std::string Text(const game::ServiceCall& call) {
        std::string text = std::string(game::OutsideServiceName(call.Service)) + " " + call.Name;
        // An empty argument still adds its space, which is why some expected texts end in a blank.
        for (const auto& argument : call.Arguments)
            text += " " + argument;
        if (!call.Parameters.Empty()) {
            text += " {";
            for (const auto& [key, value] : call.Parameters)
                text += key + "=" + value + ";";
            text += "}";
        }
        return text;
    }
    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const auto& call : game::ServiceCallLog::Instance().Calls())
            texts.push_back(Text(call));
        return texts;
    }

    int Count(engine::LogLevel level) const {
        int count = 0;
        for (const auto& [at, line] : Logged)
            count += at == level;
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

}  // namespace analyticstest
