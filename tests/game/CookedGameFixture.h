#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/config/ConfigService.h"
#include "game/frame/assets/ResourcesService.h"

namespace gametest {

/// The engine on an off-screen host of `Width` x `Height` over the game's cooked content, with the
/// resource service and the tables, and the log's warnings and errors collected. Nothing is drawn unless
/// a test switches drawing on. A test that needs a bundle loads it in its own SetUp.
class CookedGameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::SetListener([this](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Info) Problems.emplace_back(line);
        });
        engine::AppOptions options;
        options.Host.Offscreen = true;
        options.Host.SimulatedTime = true;
        options.Host.Width = Width;
        options.Host.Height = Height;
        options.LoopbackAudio = true;
        options.FakeNetwork = true;
        options.DataFolder = NORVANE_COOKED_DATA;
        _app = std::make_unique<engine::App>(options);
        _app->SetDrawing(false);
        engine::Runtime::Get().CreateObject("Resources").AddComponent<game::ResourcesService>();
        game::ConfigService::sharedInstance().PreLoad();
    }
    void TearDown() override {
        game::ConfigService::sharedInstance().Clear();
        _app.reset();
        engine::Log::SetListener({});
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            _app->Frame(false);
    }
    bool Logged(const std::string& part) const {
        return std::any_of(Problems.begin(), Problems.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    engine::App& App() { return *_app; }

    int Width = 300;
    int Height = 400;
    std::vector<std::string> Problems;

private:
    std::unique_ptr<engine::App> _app;
};

}  // namespace gametest
