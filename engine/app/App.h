#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/host/Host.h"

namespace engine {

class FakeHttpTransport;
class UiRenderer;

/// How the app should come up.
struct AppOptions {
    HostOptions Host;
    /// The cooked content; empty: data/ beside the executable.
    std::filesystem::path DataFolder;
    /// Sound renders into memory in step with the frames instead of to a sound card (tests, the driver).
    bool LoopbackAudio = false;
    /// The network is replaced by the fake transport (the driver's "offline on|off" drives it).
    bool FakeNetwork = false;
};

/// The engine put together: the host's window and clock, the frame runtime, cooked assets, the scene
/// renderer, the UI stage and its renderer, sound and the network. The game and the playtest driver each
/// make one and run its frames; touches from the host reach the UI stage, and the host's pause and quit
/// reach every component. One per process.
class App {
public:
    explicit App(const AppOptions& options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Host& GetHost() { return *_host; }
    /// The fake network, when the options asked for one; null otherwise.
    FakeHttpTransport* FakeNetwork() const { return _fake.get(); }

    /// Runs one frame: the host's events and touches, then the runtime's frame (drawn when drawing is on),
    /// then presents. False once the app is quitting.
    bool Frame(bool present = true);
    /// Runs frames until the app quits.
    void Run();
    /// Whether frames are drawn (the driver draws only for shots unless asked to).
    void SetDrawing(bool drawing);

private:
    std::unique_ptr<Host> _host;
    std::unique_ptr<UiRenderer> _ui;
    std::shared_ptr<FakeHttpTransport> _fake;
};

/// Registers every engine component class by name (scenes, particles, physics, navigation, sound).
void RegisterEngineComponents();

}  // namespace engine
