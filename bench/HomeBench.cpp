// StartUp: the game from its first scene to the home screen shown, on the real content. HomeDraw: one
// frame of the home screen, drawn. Both run the whole game's app on the off-screen host.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/BenchHost.h"
#include "engine/app/App.h"
#include "engine/scene/SceneRenderer.h"
#include "game/start/GameController.h"
#include "game/start/GameStart.h"

namespace {

constexpr int MaxStartFrames = 30 * 60;  // a minute of game time

/// Whether the game has been brought home; start-up runs once a process.
bool g_home = false;

bool AtHome() {
    auto* controller = game::GameController::Instance();
    return controller != nullptr && controller->IsStarted() && !controller->IsSwitching();
}

}  // namespace

/// Starts the game on a save folder of its own (every run a new player) and runs it home.
void bench::StartHome() {
    if (g_home) return;
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("norvane-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(home);
    // The save folder goes with the process, however the run ends after start-up.
    static const struct RemoveAtExit {
        std::filesystem::path Folder;
        ~RemoveAtExit() {
            std::error_code ignored;
            std::filesystem::remove_all(Folder, ignored);
        }
    } removeAtExit{home};
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    engine::App& app = bench::GameApp();
    app.SetDrawing(false);
    game::StartGame(app);
    for (int frame = 0; frame < MaxStartFrames && !AtHome(); ++frame) {
        if (game::GameExitCode() != 0) throw std::runtime_error(game::GameController::StartupError());
        app.Frame(false);
    }
    if (!AtHome()) throw std::runtime_error("the game did not reach home");
    g_home = true;
}

namespace {

void StartUp(benchmark::State& state) {
    for (auto _ : state) {
        if (g_home) continue;  // a repeated run measures nothing new
        try {
            bench::StartHome();
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return;
        }
    }
}
// One start a process: the game's services are made once and live for the run.
BENCHMARK(StartUp)->Iterations(1)->Unit(benchmark::kMillisecond);

void HomeDraw(benchmark::State& state) {
    if (!g_home) {
        try {
            bench::StartHome();
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return;
        }
    }
    engine::App& app = bench::GameApp();
    app.SetDrawing(true);
    uint8_t pixel[4];
    for (auto _ : state) {
        app.Frame(false);
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);  // waits for the frame to be drawn
    }
    const auto& stats = engine::SceneRenderer::Get().Stats();
    state.counters["draws"] = static_cast<double>(stats.Draws);
    state.counters["triangles"] = static_cast<double>(stats.Triangles);
    app.SetDrawing(false);
}
BENCHMARK(HomeDraw)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
