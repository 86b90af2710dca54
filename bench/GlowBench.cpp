// HomeDrawGlow: one frame of the home screen drawn with the UI glow switched on, at the game's window size
// (750 x 1624). Read against HomeDraw, the same frame with the glow off, it gives what the glow's pass
// costs a frame.

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <exception>

#include "bench/BenchHost.h"
#include "engine/app/App.h"
#include "engine/render/RenderTexturePool.h"
#include "engine/scene/SceneRenderer.h"
#include "game/effects/SE_Bloom.h"

namespace {

void HomeDrawGlow(benchmark::State& state) {
    try {
        bench::StartHome();
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    game::SE_Bloom* glow = game::ScreenEffects.Get();
    if (glow == nullptr || !glow->Ready()) {
        state.SkipWithError("the UI camera has no glow ready");
        return;
    }
    engine::App& app = bench::GameApp();
    app.SetDrawing(true);
    glow->Actity(true);
    uint8_t pixel[4];
    for (auto _ : state) {
        app.Frame(false);
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);  // waits for the frame to be drawn
    }
    glow->Actity(false);
    state.counters["pooled"] = static_cast<double>(engine::SceneRenderer::Get().Pool().Count());
    app.SetDrawing(false);
}
BENCHMARK(HomeDrawGlow)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
