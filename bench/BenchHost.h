#pragma once

#include <memory>

#include "engine/host/Host.h"

namespace engine {
class App;
}

namespace bench {

/// The bench's drawing size: the 3D pass of a 750 x 1624 window at 0.8, as on phones.
constexpr int Width = 600;
constexpr int Height = 1299;

/// The one off-screen host every benchmark draws through; it lives for the whole run.
engine::Host& TheHost();

/// The whole game's app, on the real cooked content beside the bench, at the game's window size; made on
/// first use and kept until the bench ends, since the game's services start once a process. Only one host
/// may exist at a time, so the bench's own host is closed from then on: benchmarks that use the game run
/// last.
engine::App& GameApp();

/// Starts the whole game on a fresh save folder and runs it to the home screen, once a process; throws
/// when start-up fails or home is not reached within a minute of game time.
void StartHome();

}  // namespace bench
