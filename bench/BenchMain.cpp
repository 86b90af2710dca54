/*
 * Owns the bench's own host and the game's app, and hands the run to the benchmark library. The
 * host is made before any benchmark runs, so that their GL calls find a context. The first call to
 * GameApp closes that host and builds the app in its place; later calls return the same app.
 */
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench/BenchHost.h"
#include "engine/app/App.h"

namespace bench {
namespace {
std::unique_ptr<engine::Host> g_host;
engine::HostOptions g_options;
}  // namespace

engine::Host& TheHost() {
    return *g_host;
}

std::unique_ptr<engine::App> g_app;

engine::App& GameApp() {
    if (g_app) return *g_app;
    g_host.reset();
    engine::AppOptions options;
    options.Host.Offscreen = true;
    options.Host.SimulatedTime = true;
    options.Host.Width = 750;
    options.Host.Height = 1624;
    options.Host.Seed = 1;
    options.LoopbackAudio = true;
    options.FakeNetwork = true;
    g_app = std::make_unique<engine::App>(options);
    return *g_app;
}

}  // namespace bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    engine::HostOptions& options = bench::g_options;
    options.Offscreen = true;
    options.SimulatedTime = true;
    options.Width = bench::Width;
    options.Height = bench::Height;
    try {
        bench::g_host = std::make_unique<engine::Host>(options);
    } catch (const engine::HostError& error) {
        std::fprintf(stderr, "[error] %s\n", error.what());
        return 1;
    }
    // Asking GL for its renderer needs a current context, so this comes after the host is made.
    benchmark::AddCustomContext("renderer", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Released here, not during static destruction; resetting an empty pointer does nothing.
    bench::g_app.reset();
    bench::g_host.reset();
    return 0;
}
