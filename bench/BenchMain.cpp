#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench/BenchHost.h"

namespace bench {
namespace {
std::unique_ptr<engine::Host> g_host;
}

engine::Host& TheHost() {
    return *g_host;
}

}  // namespace bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    engine::HostOptions options;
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
    benchmark::AddCustomContext("renderer", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::g_host.reset();
    return 0;
}
