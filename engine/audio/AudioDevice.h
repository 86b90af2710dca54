#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// The sound output: the system's default OpenAL device, or a loopback device that the engine renders
/// itself at the end of every frame, for exactly that frame's unscaled time.
///
/// One per process, opened on first use and kept until Close() or exit. Loopback is used when asked
/// (tests, the playtest driver) and whenever no sound device can be opened, so start-up never fails for
/// lack of a sound card. On loopback, sources advance only as frames render, so playback follows
/// simulated time and what was rendered can be read back.
class AudioDevice {
public:
    struct Options {
        bool Loopback = false;
        int SampleRate = 44100;  ///< loopback only; a real device picks its own
    };

    /// Opens the device, or returns the one already open (whose options then stand).
    static AudioDevice& Open(Options options);
    static AudioDevice& Open() { return Open(Options{}); }
    /// The open device, opening the default one if none is.
    static AudioDevice& Get();
    static bool IsOpen();
    /// Closes the device; sources and clip buffers made on it must be gone first.
    static void Close();
    /// Differs for every device opened; 0 while none is open. Buffers and sources belong to one serial.
    static uint64_t Serial();

    ~AudioDevice();

    bool Loopback() const { return _loopback; }
    int SampleRate() const { return _sampleRate; }

    /// Mixes `seconds` of output (loopback only; ignored on a real device). The frame does this itself.
    void Render(double seconds);
    /// Interleaved stereo samples, -1..1, rendered in the last Render call.
    const std::vector<float>& LastRendered() const { return _last; }
    /// While on, every rendered sample is also kept, for tests and dumps to read with TakeCapture.
    void SetCapture(bool capture) { _capture = capture; }
    std::vector<float> TakeCapture() { return std::move(_captured); }
    /// Stereo frames rendered since the device opened.
    uint64_t RenderedFrames() const { return _renderedFrames; }

private:
    AudioDevice() = default;
    bool OpenLoopback(int sampleRate);
    bool OpenDefault();

    struct Handles;
    std::unique_ptr<Handles> _al;
    bool _loopback = false;
    int _sampleRate = 44100;
    double _owedFrames = 0;  // sample frames owed: rendering runs in whole frames, the rest carries over
    uint64_t _renderedFrames = 0;
    std::vector<float> _last;
    bool _capture = false;
    std::vector<float> _captured;
};

}  // namespace engine
