#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

/// Thrown when the host cannot give the game a window or a drawing context.
class HostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Which button of the mouse acted as the finger. Primary is the finger; secondary is a right click.
enum class PointerButton { Primary, Secondary };

enum class PointerPhase { Down, Move, Up };

/// One touch as the host saw it. Coordinates are window pixels from the top left corner.
struct PointerEvent {
    PointerPhase Phase = PointerPhase::Move;
    PointerButton Button = PointerButton::Primary;
    float X = 0;
    float Y = 0;
};

/// How the host should come up.
struct HostOptions {
    std::string Title = "Norvane";
    /// Use SDL's off-screen video driver: a real GL context and no window. Tests, the bench and the
    /// playtest driver run this way.
    bool Offscreen = false;
    /// Drawable size in pixels; 0 picks the largest 750 : 1624 portrait that fits the desktop
    /// (or 750 x 1624 off screen).
    int Width = 0;
    int Height = 0;
    /// Each frame advances exactly one frame period and nothing sleeps; the device clock advances with
    /// it from the real time at start.
    bool SimulatedTime = false;
    /// The run's seed. Everything random in engine and game starts from it.
    uint64_t Seed = 0;
};

/// The one piece of the program that knows the operating system.
///
/// Owns the SDL window and the OpenGL ES 3.0 context for its whole life; everything drawn is drawn while
/// a Host exists. Only one Host may exist at a time. Quit and pause reach the game through the same two
/// callbacks a phone would give: closing the window, SIGINT and SIGTERM all call the quit callback once;
/// minimising calls the pause callback with true and restoring calls it with false.
class Host {
public:
    static constexpr double FrameRate = 30.0;
    static constexpr double FramePeriod = 1.0 / FrameRate;
    /// A frame that took longer than this (a stall, a debugger) is counted as this long.
    static constexpr double LongFrameClamp = 1.0 / 3.0;
    static constexpr int AspectWidth = 750;
    static constexpr int AspectHeight = 1624;

    explicit Host(const HostOptions& options);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    /// True when a desktop session can show a window (checked before SDL starts).
    static bool HasDisplay();

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Offscreen() const { return _options.Offscreen; }
    bool SimulatedTime() const { return _options.SimulatedTime; }
    uint64_t Seed() const { return _options.Seed; }

    /// Seconds since the host came up, real or simulated.
    double Now() const;
    /// The device clock in seconds since 1970.
    int64_t UnixSeconds() const;
    /// The device clock in microseconds since 1970.
    int64_t UnixMicros() const;

    void SetQuitCallback(std::function<void()> callback) { _onQuit = std::move(callback); }
    void SetPauseCallback(std::function<void(bool paused)> callback) { _onPause = std::move(callback); }

    /// Handles what the system sent since the last call. Returns false once the app is quitting.
    bool PollEvents();
    /// Asks the app to quit as if the window had been closed.
    void RequestQuit();
    bool Quitting() const { return _quitting; }
    bool Paused() const { return _paused; }
    /// Minimise or restore as the system would (the playtest driver's "background").
    void SetPaused(bool paused);
    /// With simulated time: lets `seconds` of device time pass without a frame, as while the app sleeps in
    /// the background. The real clock needs no help: it goes on by itself.
    void PassSimulatedTime(double seconds);

    /// Touches gathered since the last call, oldest first.
    std::vector<PointerEvent> TakePointerEvents();
    /// Feeds a touch in as if it came from the mouse.
    void InjectPointer(const PointerEvent& event) { _pointer.push_back(event); }

    /// Waits for the next frame boundary and returns the clamped length of the frame that ended.
    double WaitFrame();
    /// Shows what was drawn.
    void Present();

    /// Reads the default framebuffer back as RGBA8 rows from the top.
    std::vector<uint8_t> ReadPixels() const;

    /// Runs frames until quit: each calls `frame` with the clamped frame length in seconds.
    void Run(const std::function<void(double dt)>& frame);

private:
    void ChooseSize();
    void Quit();

    HostOptions _options;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    int _width = 0;
    int _height = 0;
    bool _quitting = false;
    bool _quitCalled = false;
    bool _paused = false;
    int64_t _simulatedFrames = 0;
    double _simulatedAway = 0;  // seconds that passed in the background, without frames
    double _lastFrame = 0;
    uint64_t _startCounter = 0;
    int64_t _startUnix = 0;
    std::function<void()> _onQuit;
    std::function<void(bool)> _onPause;
    std::vector<PointerEvent> _pointer;
    bool _primaryDown = false;
};

}  // namespace engine
