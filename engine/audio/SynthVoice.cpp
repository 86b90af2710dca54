/*
 * Renders single layers of sound as floats and turns a finished mix into 16-bit samples. For each
 * sample the renderer works out the swept pitch, advances a phase between 0 and 1, takes the
 * waveform's value there and multiplies it by the envelope. Filters and distortion then run over
 * the whole layer, and volume comes last so that it does not change how strongly the layer
 * distorts. Noise draws from a generator owned by the caller, so the result depends on the order
 * in which layers are rendered.
 */
#include "engine/audio/SynthVoice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {
namespace {

constexpr double Tau = 2 * std::numbers::pi;

/// Smooths the step of a saw or square wave at phase wrap-around so that high notes do not alias
/// into a harsh buzz. `t` is the phase 0..1, `dt` the phase step of one sample.
double PolyBlep(double t, double dt) {
    // The correction runs from -1 to 0 just after the wrap and from 0 to 1 just before it. A saw
    // at phase 0 thus gives -1 + 1 = 0, the middle of its jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

double Oscillate(Wave wave, double phase, double dt, float duty) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(Tau * phase);
        case Wave::Triangle:
            // Goes from -1 at phase 0 to 1 at 0.5 and back; without a jump it needs no smoothing.
            return 1 - 4 * std::abs(phase - 0.5);
        case Wave::Saw:
            return 2 * phase - 1 - PolyBlep(phase, dt);
        case Wave::Square: {
            double value = phase < duty ? 1 : -1;
            value += PolyBlep(phase, dt);
            // Shifting the phase by the duty puts the falling edge at 0, so the same correction
            // fits it with the opposite sign.
            value -= PolyBlep(std::fmod(phase + 1 - duty, 1.0), dt);
            return value;
        }
        case Wave::Noise:
            break;
    }
    return 0;
}

double FrequencyAt(const Layer& layer, double progress) {
    // The exponential sweep divides by the start and needs both ends above 0; otherwise the pitch
    // stays constant. Halfway from 440 to 110 Hz it gives 220, the linear one 275.
    if (layer.FrequencyEnd <= 0 || layer.Frequency <= 0) return layer.Frequency;
    if (layer.LinearSweep) return layer.Frequency + (layer.FrequencyEnd - layer.Frequency) * progress;
    return layer.Frequency * std::pow(layer.FrequencyEnd / layer.Frequency, progress);
}

/// One-pole coefficient for a cut-off in Hz.
double PoleFor(float cutoff, int rate) {
    return 1 - std::exp(-Tau * cutoff / rate);
}

void Shape(std::vector<float>& samples, const Layer& layer, int rate) {
    double low = 0, high = 0;
    // A filter that is off still runs, with a coefficient that makes it do nothing: 1 lets the
    // low-pass follow its input exactly, and 0 keeps `high` at 0.
    const double lowPole = layer.Lowpass > 0 ? PoleFor(layer.Lowpass, rate) : 1;
    const double highPole = layer.Highpass > 0 ? PoleFor(layer.Highpass, rate) : 0;
    const double drive = 1 + 8.0 * layer.Drive;
    const double levels = layer.Crush > 0 ? std::pow(2.0, layer.Crush - 1) : 0;
    for (float& sample : samples) {
        double x = sample;
        low += lowPole * (x - low);
        x = low;
        high += highPole * (x - high);
        x -= high;
        // Dividing by tanh(drive) keeps an input of 1 at 1, so more drive bends the curve without
        // lowering full level.
        if (layer.Drive > 0) x = std::tanh(x * drive) / std::tanh(drive);
        // With 4 bits there are 8 steps on each side of zero, so 0.3 becomes round(2.4) / 8 =
        // 0.25.
        if (levels > 0) x = std::round(x * levels) / levels;
        sample = static_cast<float>(x);
    }
}

}  // namespace

std::optional<Wave> WaveNamed(std::string_view name) {
    if (name == "sine") return Wave::Sine;
    if (name == "triangle") return Wave::Triangle;
    if (name == "saw") return Wave::Saw;
    if (name == "square") return Wave::Square;
    if (name == "noise") return Wave::Noise;
    return std::nullopt;
}

// An accidental moves the note but not its octave, so "Cb4" is 59, the same as B3. "F#3" gives (3
// + 1) * 12 + 6 = 54.
std::optional<int> NoteNumber(std::string_view name) {
    static constexpr int Steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int note = Steps[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#')
        ++note, ++at;
    else if (name[at] == 'b')
        --note, ++at;
    bool negative = at < name.size() && name[at] == '-';
    if (negative) ++at;
    // Exactly one digit must remain; testing the length first also keeps "A#" from being read past
    // its end.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') return std::nullopt;
    const int octave = (name[at] - '0') * (negative ? -1 : 1);
    return (octave + 1) * 12 + note;
}

float NoteFrequency(int midi) {
    return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

float EnvelopeAt(const Envelope& env, double t, double gate) {
    const double attack = std::max<double>(env.Attack, MinEdge);
    const double release = std::max<double>(env.Release, MinEdge);
    auto held = [&](double at) {
        if (at < attack) return at / attack;
        // A decay of 0 never gets here, so it is not divided by.
        if (at < attack + env.Decay) return 1 + (env.Sustain - 1) * (at - attack) / env.Decay;
        return static_cast<double>(env.Sustain);
    };
    if (t < gate) return static_cast<float>(held(t));
    const double fall = (t - gate) / release;
    if (fall >= 1) return 0;
    const double left = 1 - fall;
    // The release starts from the level reached at the gate, even in mid-attack: let go at 0.5,
    // the note is at 0.5 * 0.25 = 0.125 halfway through its release.
    return static_cast<float>(held(gate) * left * left);  // a quadratic tail ends softly
}

std::vector<float> RenderLayer(const Layer& layer, double gate, int rate, Random& noise) {
    const double total = gate + std::max<double>(layer.Env.Release, MinEdge);
    const size_t count = static_cast<size_t>(std::ceil(total * rate));
    std::vector<float> samples(count);
    double phase = 0, held = 0, vibrato = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        // The sweep covers the release too, reaching its end pitch as the layer falls silent.
        double frequency = FrequencyAt(layer, t / total);
        if (layer.VibratoDepth > 0) {
            frequency *= std::pow(2.0, layer.VibratoDepth / 1200.0 * std::sin(Tau * vibrato));
            vibrato += layer.VibratoRate / rate;
        }
        // Half a period per sample is the most a sample rate can carry. The cap also keeps the two
        // smoothing zones of PolyBlep from overlapping.
        const double dt = std::min(frequency / rate, 0.5);
        double value;
        // A new value is drawn on the sample whose step completes a period: 11025 Hz at a rate of
        // 44100 steps by 0.25 and draws every fourth sample.
        if (layer.Shape == Wave::Noise) {
            // White noise, or noise held for a period of `frequency` for a grainier, pitched hiss.
            if (frequency <= 0 || phase + dt >= 1 || i == 0) held = noise.Value() * 2.0 - 1.0;
            value = held;
        } else {
            value = Oscillate(layer.Shape, phase, dt, layer.Duty);
        }
        phase += dt;
        if (phase >= 1) phase -= std::floor(phase);
        samples[i] = static_cast<float>(value * EnvelopeAt(layer.Env, t, gate));
    }
    Shape(samples, layer, rate);
    for (float& sample : samples)
        sample *= layer.Volume;
    return samples;
}

// The target keeps its length, and a start beyond its end adds nothing.
void MixInto(std::vector<float>& target, const std::vector<float>& source, size_t at, float gain) {
    for (size_t i = 0; i < source.size() && at + i < target.size(); ++i)
        target[at + i] += source[i] * gain;
}

}  // namespace engine::synth

namespace engine::synth {

std::vector<int16_t> Normalise(const std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float sample : samples)
        loudest = std::max(loudest, std::abs(sample));
    // Silence gets a scale of 0 instead of a division by zero. With a loudest sample of 0.5 and a
    // peak of 0.8, that sample becomes 26214.
    const double scale = loudest > 0 ? peak * 32767.0 / loudest : 0;
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        out[i] = static_cast<int16_t>(std::clamp(std::lround(samples[i] * scale), -32767L, 32767L));
    return out;
}

}  // namespace engine::synth
