#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "game/actors/hero/HeroAi.h"
#include "game/actors/hero/HeroServices.h"
#include "game/battle/BattleServices.h"
#include "game/start/GameController.h"
#include "game/start/GameStart.h"
#include "game/ui/UIServices.h"
#include "tests/ScratchFolder.h"

namespace starttest {

namespace fs = std::filesystem;

/// The whole game on an off-screen host with simulated time, started through the game's start function on
/// a private copy of the cooked content (which a test may damage first) and a private data folder.
class StartFixture : public ::testing::Test {
protected:
    void SetUp() override {
        _root = testsupport::ScratchFolder("norvane-start");
        fs::remove_all(_root);
        fs::create_directories(_root / "home");
        fs::copy(NORVANE_COOKED_DATA, Data(), fs::copy_options::recursive);
        setenv("XDG_DATA_HOME", (_root / "home").c_str(), 1);
        engine::Log::SetListener([this](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Info) Problems += std::string(line) + "\n";
        });
    }
    void TearDown() override {
        _app.reset();
        engine::Log::SetListener({});
        fs::remove_all(_root);
    }

    fs::path Data() const { return _root / "data"; }
    fs::path SaveFile() const { return _root / "home/norvane/NorvaneDataSave/GameDataSave.save"; }

    void Start() {
        engine::AppOptions options;
        options.Host.Offscreen = true;
        options.Host.SimulatedTime = true;
        options.Host.Seed = 7;
        options.Host.Width = Width;  // 0: the host's own size
        options.Host.Height = Height;
        options.LoopbackAudio = true;
        options.FakeNetwork = true;
        options.DataFolder = Data();
        _app = std::make_unique<engine::App>(options);
        _app->SetDrawing(false);
        game::StartGame(*_app);
    }
    /// Starts the game, runs it home and enters the chapter's battle; answers whether the fight came on.
    bool StartInBattle(int chapterId) {
        Start();
        if (!RunUntil(Home)) return false;
        game::GameController::Instance()->IdleIntoBattleScene(chapterId);
        return RunUntil(InFight, 30);
    }
    /// Runs frames until `done` holds or `seconds` of game time have passed; answers whether it held.
    bool RunUntil(const std::function<bool()>& done, double seconds = 30) {
        for (int frame = 0; frame < static_cast<int>(seconds * 30); ++frame) {
            if (done()) return true;
            _app->Frame();
        }
        return done();
    }
    void Seconds(double seconds) {
        RunUntil([] { return false; }, seconds);
    }
    static bool Home() {
        auto* controller = game::GameController::Instance();
        return controller != nullptr && controller->IsStarted() && !controller->IsSwitching();
    }
    /// A battle has been entered: the switch is over, the hero stands on the map and the fight is on.
    static bool InFight() {
        auto* controller = game::GameController::Instance();
        auto hero = game::HeroServices::Instance().GetMyHero();
        return controller != nullptr && !controller->IsSwitching() && hero && hero->IsActive() &&
               game::BattleServices::Instance().IsInFight;
    }
    static bool LoadingOpen() {
        return game::UIServices::Instance().IsWindowOpen(game::UiEnum::Panel_Loading);
    }
    engine::App& App() { return *_app; }

    std::string Problems;  ///< every warning and error logged, a line each
    int Width = 0;         ///< the screen in pixels, set before Start; 0 leaves the host's default
    int Height = 0;

private:
    fs::path _root;
    std::unique_ptr<engine::App> _app;
};

}  // namespace starttest
