#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetService.h"
#include "engine/assets/BundleFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "tests/ScratchFolder.h"

/// A fresh data folder for each test, the engine's queued loads stepped by the frame as the app does, and
/// the log's warnings and errors collected.
class AssetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        _folder =
            testsupport::ScratchFolder("norvane-gassets");
        fs::remove_all(_folder);
        fs::create_directories(_folder);
        engine::AssetService::SetDataFolder(_folder);
        engine::Log::SetEcho(false);
        engine::Log::SetListener([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Warning) Lines.emplace_back("warning: " + std::string(line));
            if (level == engine::LogLevel::Error) Lines.emplace_back("error: " + std::string(line));
        });
        engine::Runtime::Get().AddSystem(engine::Phase::Loads, 0, [] { engine::AssetService::Update(); });
    }
    void TearDown() override {
        // A queued load still reading on its worker would outlive the test (and look like a leak).
        while (engine::AssetService::PendingCount() > 0)
            engine::AssetService::Update();
        engine::Runtime::Get().Shutdown();
        engine::Log::SetListener({});
        std::filesystem::remove_all(_folder);
    }

    void Write(const std::string& name, const engine::BundleWriter& writer) {
        std::string error;
        EXPECT_TRUE(writer.Write(_folder / engine::BundleFormat::FileName(name), &error)) << error;
    }
    static void Frame() { engine::Runtime::Get().Frame(1.0 / 30.0); }
    bool Logged(const std::string& line) const {
        for (const auto& seen : Lines) {
            if (seen == line) return true;
        }
        return false;
    }

    std::vector<std::string> Lines;
    std::filesystem::path _folder;
};
