// Norvane's entry point: brings the engine up in a window, starts the game on it and runs its frames until
// the player quits. A start-up that cannot go on ends the run with exit status 1.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "game/start/GameStart.h"

namespace {

bool ParseArguments(int argc, char** argv, engine::AppOptions& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--seed" && i + 1 < argc) {
            char* end = nullptr;
            options.Host.Seed = std::strtoull(argv[++i], &end, 10);
            if (end == nullptr || *end != '\0') {
                std::fprintf(stderr, "norvane: --seed wants a whole number, not '%s'\n", argv[i]);
                return false;
            }
        } else {
            std::fprintf(stderr, "norvane: unknown argument '%s' (known: --seed N)\n", arg.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    engine::AppOptions options;
    options.Host.Seed = 1;
    if (!ParseArguments(argc, argv, options)) return 2;
    if (!engine::Host::HasDisplay()) {
        std::fprintf(stderr,
                     "norvane: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)\n");
        return 1;
    }
    try {
        engine::App app(options);
        engine::Log::Info("window {}x{}", app.GetHost().Width(), app.GetHost().Height());
        game::StartGame(app);
        app.Run();
    } catch (const std::exception& error) {
        engine::Log::Error("{}", error.what());
        return 1;
    }
    return game::GameExitCode();
}
