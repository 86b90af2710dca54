/*
 * Brings up SDL with an OpenGL ES 3.0 context, on screen or off, and drives the frame loop. Run
 * polls events, waits for the frame boundary, calls the game's frame and swaps buffers until a
 * quit is seen. Window closing, signals and RequestQuit share one guarded quit path, pauses go
 * through SetPaused, and mouse input queues up until TakePointerEvents. The device clock is the
 * Unix time at start plus Now, which reads the performance counter or counts simulated frames. The
 * quit signal and the one-host flag are shared by the whole process.
 */
#include "engine/host/Host.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <thread>

namespace engine {
namespace {

bool g_hostAlive = false;

// Set from the signal handler; the frame loop turns it into the quit callback on the main thread.
std::atomic<bool> g_quitSignal{false};

// Only stores a flag: a handler may interrupt any code, even an allocation, so running the quit
// callback here could deadlock.
extern "C" void OnQuitSignal(int) {
    g_quitSignal.store(true);
}

void InstallQuitSignals() {
    // Our own handlers rather than SDL's: SDL leaves a signal alone when the shell started us ignoring it.
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

std::string SdlError(const char* what) {
    return std::string(what) + ": " + SDL_GetError();
}

}  // namespace

bool Host::HasDisplay() {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

Host::Host(const HostOptions& options) : _options(options) {
    if (g_hostAlive) throw HostError("only one host may exist at a time");

    // SDL_Init picks the video driver, so the hint has to be set before it. The last argument of
    // setenv keeps an EGL_PLATFORM that the user has already set.
    if (_options.Offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // With no display server Mesa's EGL must be told to draw without a window system.
        setenv("EGL_PLATFORM", "surfaceless", 0);
    } else if (!HasDisplay()) {
        throw HostError("no display: DISPLAY and WAYLAND_DISPLAY are unset");
    }
    // A phone sends no mouse events for touches, and a mouse sends no touch events here.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    InstallQuitSignals();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        throw HostError(SdlError("SDL_Init"));

    // These must be set before the window is created, since SDL chooses its pixel format from
    // them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // Needs SDL_Init done, as it may ask for the desktop's bounds.
    ChooseSize();
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!_options.Offscreen) flags |= SDL_WINDOW_SHOWN;
    _window = SDL_CreateWindow(_options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _width,
                               _height, flags);
    if (_window == nullptr) {
        // The text is copied first because the clean-up calls can change SDL's error. Clean-up is
        // by hand, as the destructor does not run when a constructor throws.
        std::string error = SdlError("SDL_CreateWindow");
        SDL_Quit();
        throw HostError(error);
    }
    _context = SDL_GL_CreateContext(_window);
    if (_context == nullptr) {
        std::string error = SdlError("SDL_GL_CreateContext (OpenGL ES 3.0)");
        SDL_DestroyWindow(_window);
        SDL_Quit();
        throw HostError(error);
    }
    SDL_GL_MakeCurrent(_window, _context);
    // The host paces frames itself; a swap that waits for the display would double the wait.
    SDL_GL_SetSwapInterval(0);
    // From here the size is in drawable pixels, which on a dense screen outnumber the window units
    // asked for.
    SDL_GL_GetDrawableSize(_window, &_width, &_height);
    glViewport(0, 0, _width, _height);

    _startCounter = SDL_GetPerformanceCounter();
    // Read once, next to the counter's start; later changes to the system clock do not disturb the
    // device clock.
    _startUnix = static_cast<int64_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    // Set last, so a constructor that threw leaves the way open for another try.
    g_hostAlive = true;
}

Host::~Host() {
    // Taken down in reverse order of creation: the context belongs to the window, and both need
    // SDL running.
    if (_context != nullptr) SDL_GL_DeleteContext(_context);
    if (_window != nullptr) SDL_DestroyWindow(_window);
    SDL_Quit();
    g_hostAlive = false;
}

void Host::ChooseSize() {
    // Both sizes must be given; one alone is ignored.
    if (_options.Width > 0 && _options.Height > 0) {
        _width = _options.Width;
        _height = _options.Height;
        return;
    }
    _width = AspectWidth;
    _height = AspectHeight;
    if (_options.Offscreen) return;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
    // Leave room for the window's title bar and frame, which the usable bounds do not count.
    const double room = std::max(200.0, usable.h - 48.0);
    // The tighter side decides. On a usable 1920 x 1080 the room is 1032, the scale 1032 / 1624 or
    // about 0.635, and the window 477 x 1032.
    double scale = std::min(room / AspectHeight, static_cast<double>(usable.w) / AspectWidth);
    _height = static_cast<int>(std::lround(AspectHeight * scale));
    _width = static_cast<int>(std::lround(AspectWidth * scale));
}

double Host::Now() const {
    // 90 frames at 30 a second and 10 seconds away give 13.
    if (_options.SimulatedTime) return static_cast<double>(_simulatedFrames) * FramePeriod + _simulatedAway;
    return static_cast<double>(SDL_GetPerformanceCounter() - _startCounter) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

int64_t Host::UnixSeconds() const {
    return _startUnix + static_cast<int64_t>(std::floor(Now()));
}

int64_t Host::UnixMicros() const {
    return _startUnix * 1000000 + static_cast<int64_t>(std::floor(Now() * 1e6));
}

bool Host::PollEvents() {
    // Reads and clears in one step, so a signal that lands in between is not lost.
    if (g_quitSignal.exchange(false)) RequestQuit();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:  // the window was closed
                RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                    event.window.event == SDL_WINDOWEVENT_HIDDEN) {
                    SetPaused(true);
                } else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                           event.window.event == SDL_WINDOWEVENT_SHOWN) {
                    SetPaused(false);
                } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    SDL_GL_GetDrawableSize(_window, &_width, &_height);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Drops mouse events that SDL makes up from touches.
                if (event.button.which == SDL_TOUCH_MOUSEID) break;
                PointerEvent pointer;
                pointer.Phase = event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up;
                if (event.button.button == SDL_BUTTON_LEFT) {
                    pointer.Button = PointerButton::Primary;
                    _primaryDown = event.type == SDL_MOUSEBUTTONDOWN;
                } else if (event.button.button == SDL_BUTTON_RIGHT) {
                    pointer.Button = PointerButton::Secondary;
                } else {
                    // Leaves the switch before the push, so other buttons queue nothing.
                    break;
                }
                // Window coordinates are in points; the drawable may be larger on a dense screen.
                int w = 0, h = 0;
                SDL_GetWindowSize(_window, &w, &h);
                // A click at x 100 in a window 375 wide with a 750 pixel drawable becomes 200. The
                // max guards against dividing by a zero size.
                pointer.X = static_cast<float>(event.button.x) * _width / std::max(1, w);
                pointer.Y = static_cast<float>(event.button.y) * _height / std::max(1, h);
                _pointer.push_back(pointer);
                break;
            }
            case SDL_MOUSEMOTION: {
                // A finger reports movement only while it touches, so motion counts only while the
                // primary button is held. The event's default button, Primary, therefore fits.
                if (event.motion.which == SDL_TOUCH_MOUSEID || !_primaryDown) break;
                int w = 0, h = 0;
                SDL_GetWindowSize(_window, &w, &h);
                PointerEvent pointer;
                pointer.Phase = PointerPhase::Move;
                pointer.X = static_cast<float>(event.motion.x) * _width / std::max(1, w);
                pointer.Y = static_cast<float>(event.motion.y) * _height / std::max(1, h);
                _pointer.push_back(pointer);
                break;
            }
            default:
                break;
        }
    }
    return !_quitting;
}

void Host::RequestQuit() {
    if (_quitting) return;
    // Set before the callback, so a RequestQuit from inside it does nothing.
    _quitting = true;
    Quit();
}

void Host::Quit() {
    if (_quitCalled) return;
    _quitCalled = true;
    if (_onQuit) _onQuit();
}

void Host::SetPaused(bool paused) {
    // Only changes reach the callback; one minimise may arrive as both minimised and hidden.
    if (paused == _paused) return;
    _paused = paused;
    if (_onPause) _onPause(paused);
}

void Host::PassSimulatedTime(double seconds) {
    // Ignoring negative values keeps Now from running backwards.
    if (_options.SimulatedTime && seconds > 0) _simulatedAway += seconds;
}

std::vector<PointerEvent> Host::TakePointerEvents() {
    std::vector<PointerEvent> taken;
    // The swap hands the events over without copying and leaves the queue empty.
    taken.swap(_pointer);
    return taken;
}

double Host::WaitFrame() {
    if (_options.SimulatedTime) {
        // Counted in whole frames so that a long run does not drift from frames x period.
        ++_simulatedFrames;
        _lastFrame = Now();
        return FramePeriod;
    }
    // Measured from the last frame's real end, so lateness is not made up by shorter frames. With
    // the last frame at 1.000 and now at 1.010 it sleeps until about 1.033; at 1.500 it does not
    // sleep, and the 0.5 is clamped to a third of a second.
    double next = _lastFrame + FramePeriod;
    double now = Now();
    if (now < next) {
        std::this_thread::sleep_for(std::chrono::duration<double>(next - now));
        now = Now();
    }
    double dt = now - _lastFrame;
    _lastFrame = now;
    return std::min(dt, LongFrameClamp);
}

void Host::Present() {
    SDL_GL_SwapWindow(_window);
}

std::vector<uint8_t> Host::ReadPixels() const {
    std::vector<uint8_t> pixels(static_cast<size_t>(_width) * _height * 4);
    // Call this before Present, because a swap leaves the back buffer's contents undefined. The
    // default framebuffer stays bound afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows start at the bottom; callers want the picture as it is seen.
    const size_t row = static_cast<size_t>(_width) * 4;
    // Half the rows are enough, as each swap settles two: with 5 rows, 0 and 4 then 1 and 3 change
    // places, and row 2 stays.
    for (int y = 0; y < _height / 2; ++y) {
        std::swap_ranges(pixels.begin() + y * row, pixels.begin() + (y + 1) * row,
                         pixels.begin() + (_height - 1 - y) * row);
    }
    return pixels;
}

void Host::Run(const std::function<void(double dt)>& frame) {
    // Keeps the time spent on set-up before Run out of the first frame.
    _lastFrame = Now();
    while (PollEvents()) {
        // Waiting with a null event leaves whatever arrives in the queue for PollEvents. The 100
        // ms limit brings the loop back to notice a quit signal, which is a flag and not an SDL
        // event.
        if (_paused) {
            // A minimised app draws nothing and must not count the time away as one long frame.
            SDL_WaitEventTimeout(nullptr, 100);
            _lastFrame = Now();
            continue;
        }
        double dt = WaitFrame();
        frame(dt);
        Present();
    }
}

}  // namespace engine
