// Norvane's entry point: brings the host up and runs the game's frames until the player quits.

#include <GLES3/gl3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/host/Host.h"

namespace {

/// The panel colour of the design, #1E2438, which also fills the screen before anything is drawn.
constexpr float PanelRed = 0x1E / 255.0f;
constexpr float PanelGreen = 0x24 / 255.0f;
constexpr float PanelBlue = 0x38 / 255.0f;

bool ParseArguments(int argc, char** argv, engine::HostOptions& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--seed" && i + 1 < argc) {
            char* end = nullptr;
            options.Seed = std::strtoull(argv[++i], &end, 10);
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
    engine::HostOptions options;
    options.Seed = 1;
    if (!ParseArguments(argc, argv, options)) return 2;
    if (!engine::Host::HasDisplay()) {
        std::fprintf(stderr,
                     "norvane: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)\n");
        return 1;
    }
    try {
        engine::Host host(options);
        std::fprintf(stderr, "[info] window %dx%d, renderer %s\n", host.Width(), host.Height(),
                     reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        host.SetQuitCallback([] { std::fprintf(stderr, "[info] quitting\n"); });
        host.SetPauseCallback(
            [](bool paused) { std::fprintf(stderr, "[info] %s\n", paused ? "paused" : "resumed"); });
        host.Run([&](double) {
            glClearColor(PanelRed, PanelGreen, PanelBlue, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        });
    } catch (const engine::HostError& error) {
        std::fprintf(stderr, "[error] %s\n", error.what());
        return 1;
    }
    return 0;
}
