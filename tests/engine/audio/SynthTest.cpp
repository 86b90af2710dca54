/*
 * Renders sounds and music from JSON descriptions and measures the samples, since a sound can't be
 * compared by ear in a test. Levels, zero crossings and sample-to-sample steps stand in for
 * loudness, pitch and clicks. The example files are checked for validity first and then
 * synthesized, while small descriptions written in place test pitch, drums, sample rate and error
 * reports. Rendered examples also pass through a wave file, which leaves a copy that can be
 * listened to.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/audio/Pcm.h"
#include "engine/audio/Synth.h"

using namespace engine;
using Json = nlohmann::ordered_json;

namespace {

// The folder is fixed when the tests are built. A missing file leaves nothing to parse, so
// Json::parse throws and the test fails there.
Json Example(const std::string& name) {
    std::ifstream in(std::string(NORVANE_AUDIO_EXAMPLES) + "/" + name);
    return Json::parse(in);
}

/// Where rendered examples go: $NORVANE_AUDIO_DUMP when set (to look at them), else a temporary folder.
std::filesystem::path DumpFolder() {
    const char* dump = std::getenv("NORVANE_AUDIO_DUMP");
    auto folder =
        dump ? std::filesystem::path(dump) : std::filesystem::temp_directory_path() / "norvane_audio";
    std::filesystem::create_directories(folder);
    return folder;
}

// Encodes, writes, reads and decodes, so the result passes through a real file. An older file of
// the same name is replaced.
Pcm WriteAndReadBack(const Pcm& pcm, const std::string& name) {
    const auto path = DumpFolder() / name;
    const auto bytes = EncodeWav(pcm);
    // The temporary stream is closed when this statement ends, before the file is opened for
    // reading.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::ifstream in(path, std::ios::binary);
    return DecodeWav(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
}

/// Peak, mean and RMS of one channel over a range of frames.
struct Levels {
    int Peak = 0;
    double Mean = 0;
    double Rms = 0;
};

// Covers frames `from` up to but not including `to`, which must be greater than `from` because the
// sums are divided by the count. Peak stays in sample units, while Mean and Rms are fractions of
// full scale: a constant 16384 gives a Peak of 16384 but a Mean and Rms of 0.5.
Levels Measure(const Pcm& pcm, int channel, size_t from, size_t to) {
    Levels levels;
    // Doubles, because the squares of a few loud samples would already overflow an int.
    double sum = 0, squares = 0;
    for (size_t i = from; i < to; ++i) {
        const int sample = pcm.Samples[i * pcm.Channels + channel];
        levels.Peak = std::max(levels.Peak, std::abs(sample));
        sum += sample;
        squares += static_cast<double>(sample) * sample;
    }
    levels.Mean = sum / static_cast<double>(to - from) / 32768;
    levels.Rms = std::sqrt(squares / static_cast<double>(to - from)) / 32768;
    return levels;
}

// Counts changes of sign, two for each cycle of a plain tone; zero counts as positive. It indexes
// samples directly, without regard to channels, so it is meant for mono sound.
int ZeroCrossings(const Pcm& pcm, size_t from, size_t to) {
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
        crossings += (pcm.Samples[i - 1] < 0) != (pcm.Samples[i] < 0);
    return crossings;
}

}  // namespace

TEST(Synth, ExampleSoundsAreCleanSoftEdgedAndSurviveAWaveFile) {
    struct Case {
        const char* File;
        double Seconds;
    };
    for (const Case& c : {Case{"ui_click.json", 0.07}, Case{"sword_hit.json", 0.553}}) {
        SCOPED_TRACE(c.File);
        const Json recipe = Example(c.File);
        EXPECT_TRUE(CheckSound(recipe).empty());
        const Pcm pcm = SynthesizeSound(recipe);
        EXPECT_EQ(pcm.Channels, 1);
        EXPECT_NEAR(pcm.Seconds(), c.Seconds, 0.001);
        const size_t frames = pcm.Frames();
        const Levels whole = Measure(pcm, 0, 0, frames);
        // The 1 allows for rounding to a whole sample value.
        EXPECT_LE(whole.Peak, static_cast<int>(recipe["gain"].get<float>() * 32767) + 1)
            << "normalised, no clip";
        EXPECT_GT(whole.Rms, 0.05) << "audible";
        EXPECT_LT(std::abs(whole.Mean), 0.005) << "no offset";
        // Faded at both ends: the edge samples are near zero and the first and last millisecond quiet.
        const size_t ms = pcm.SampleRate / 1000;
        EXPECT_LT(std::abs(pcm.Samples.front()), 40);
        EXPECT_LT(std::abs(pcm.Samples.back()), 40);
        // ms / 2 frames is half a millisecond, at the start here and at the end below; the fade
        // must hold both under a quarter of the peak.
        EXPECT_LT(Measure(pcm, 0, 0, ms / 2).Peak, whole.Peak / 4);
        EXPECT_LT(Measure(pcm, 0, frames - ms / 2, frames).Peak, whole.Peak / 4);
        const Pcm back = WriteAndReadBack(pcm, std::string(c.File) + ".wav");
        EXPECT_EQ(back.SampleRate, pcm.SampleRate);
        // Exact equality: the wave file has to keep the 16-bit samples without loss.
        EXPECT_EQ(back.Samples, pcm.Samples);
    }
}

TEST(Synth, ExampleLoopHasItsLengthStereoSpreadAndNoSeam) {
    const Json score = Example("home_loop.json");
    EXPECT_TRUE(CheckMusic(score).empty());
    const Pcm pcm = SynthesizeMusic(score);
    ASSERT_EQ(pcm.Channels, 2);
    EXPECT_EQ(pcm.Frames(), 16u * 44100) << "8 bars of 4 beats at 120 a minute";
    const size_t frames = pcm.Frames();
    for (int channel : {0, 1}) {
        const Levels levels = Measure(pcm, channel, 0, frames);
        // The limit is 0.8 of full scale, plus 1 for rounding.
        EXPECT_LE(levels.Peak, 32767 * 0.8 + 1);
        EXPECT_GT(levels.Rms, 0.05);
        EXPECT_LT(std::abs(levels.Mean), 0.001);
    }
    // Panned tracks make the channels differ.
    double difference = 0;
    for (size_t i = 0; i < frames; ++i)
        difference += std::abs(pcm.Samples[2 * i] - pcm.Samples[2 * i + 1]);
    EXPECT_GT(difference / frames, 100);
    // Seamless: the step from the last frame round to the first is no bigger than steps inside the loop.
    double largestStep = 0;
    // Only the left channel is followed, at even positions. Its largest step gives a scale for
    // what the music does by itself, and the step at the seam may be at most half of that.
    for (size_t i = 1; i < frames; ++i)
        largestStep = std::max<double>(largestStep, std::abs(pcm.Samples[2 * i] - pcm.Samples[2 * (i - 1)]));
    EXPECT_LE(std::abs(pcm.Samples[0] - pcm.Samples[2 * (frames - 1)]), largestStep / 2);
    // The loop has a beat: the kick's low energy comes and goes bar by bar rather than droning.
    const size_t beat = pcm.SampleRate / 2;
    const double onBeat = Measure(pcm, 0, 0, beat / 4).Rms,
                 offBeat = Measure(pcm, 0, beat / 2, beat * 3 / 4).Rms;
    EXPECT_GT(onBeat, offBeat);
    // Fails if the synthesizer carries anything, such as the state of a noise generator, from one
    // call to the next.
    EXPECT_EQ(SynthesizeMusic(score).Samples, pcm.Samples) << "the same score makes the same music";
    // The result isn't compared; the call leaves the loop in the dump folder.
    WriteAndReadBack(pcm, "home_loop.wav");
}

TEST(Synth, NotesAndSweepsHaveThePitchesTheyName) {
    const Json recipe = {{"fade", 0.001}, {"layers", {{{"wave", "sine"}, {"pitch", "A4"}, {"length", 1.0}}}}};
    const Pcm tone = SynthesizeSound(recipe);
    // One second at 440 Hz crosses zero 880 times. The short fade keeps the edges from hiding more
    // than a few.
    EXPECT_NEAR(ZeroCrossings(tone, 0, tone.Frames()), 880, 3) << "440 Hz";
    const Json sweep = {
        {"layers", {{{"wave", "triangle"}, {"pitch", 200}, {"pitchEnd", 800}, {"length", 1.0}}}}};
    const Pcm swept = SynthesizeSound(sweep);
    const size_t tenth = swept.Frames() / 10;
    // Tenths away from the faded ends: from 0.1 s to 0.2 s and from 0.8 s to 0.9 s.
    const int early = ZeroCrossings(swept, tenth, 2 * tenth),
              late = ZeroCrossings(swept, 8 * tenth, 9 * tenth);
    // 200 to 800 is a factor of 4 in one second. The windows lie 0.7 s apart, so an even glide
    // gives 4^0.7, about 2.64. A linear one would go from 290 to 710 Hz, a ratio of about 2.45,
    // outside the tolerance.
    EXPECT_NEAR(static_cast<double>(late) / early, std::pow(4.0, 0.7), 0.08) << "even in pitch, not linear";
    // Each drum sounds where it is struck and dies away before the next beat.
    for (const char* drum : {"kick", "snare", "hat", "openhat"}) {
        SCOPED_TRACE(drum);
        const Json kit = {
            {"tempo", 60},
            {"bars", 1},
            {"tracks", {{{"instrument", "kit"}, {"notes", {std::string(drum) + ":1", "R:3"}}}}}};
        const Pcm hits = SynthesizeMusic(kit);
        // The bar has four beats at 60 a minute, so a quarter of the frames is one beat, or one
        // second. The drum must be heard in its first quarter and be nearly gone for the three
        // beats of rest.
        const size_t second = hits.Frames() / 4;
        EXPECT_GT(Measure(hits, 0, 0, second / 4).Rms, 0.05);
        EXPECT_LT(Measure(hits, 0, second, 4 * second).Peak, 200);
    }
    const Json lowRate = {{"rate", 22050}, {"layers", {{{"wave", "noise"}, {"length", 0.5}}}}};
    EXPECT_EQ(SynthesizeSound(lowRate).Frames(), 22050u / 2);
}

TEST(Synth, ChecksNameEveryBadKeyWaveNoteAndReference) {
    // Each fault is of a different kind, and the valid "attack" beside "hold" must not be
    // reported. The order of the result matters too: the unknown key "colour" comes before "rate",
    // although it is written after it.
    const Json sound = {{"rate", 48000},
                        {"colour", 1},
                        {"layers",
                         {{{"wave", "sine"}, {"pitch", "H4"}},
                          {{"wave", "organ"}},
                          {{"wave", "noise"}, {"envelope", {{"attack", 0.1}, {"hold", 1}}}}}}};
    std::vector<std::string> keys;
    for (const ContentIssue& issue : CheckSound(sound))
        keys.push_back(issue.Key);
    EXPECT_EQ(keys, (std::vector<std::string>{"colour", "rate", "layers[0].pitch", "layers[1].wave",
                                              "layers[2].envelope.hold"}));
    // The synthesizer refuses what the check reports, so a caller who skips the check gets an
    // exception and not a wrong sound.
    EXPECT_THROW(SynthesizeSound(sound), std::invalid_argument);

    // One bar needs four beats. The second track has them, 1 + 1 + 3 * 1/3 + 1, so only its
    // cowbell is reported and the thirds must add up without a rounding complaint. The third has 3
    // beats and an unknown instrument, which makes two issues. In the first, "X9:1" is no note and
    // "C4" has no length; these are reported one by one, with no further issue for the track's
    // total.
    const Json score = {
        {"tempo", 100},
        {"bars", 1},
        {"instruments", {{"lead", {{"layers", {{{"wave", "sine"}, {"detune", 5}, {"pitch", 3}}}}}}}},
        {"tracks",
         {{{"instrument", "lead"}, {"notes", {"C4:1", "X9:1", "C4", "R:1"}}},
          {{"instrument", "kit"},
           {"notes", {"kick:1", "cowbell:1", "hat:1/3", "hat:1/3", "hat:1/3", "snare:1"}}},
          {{"instrument", "flute"}, {"notes", {"C4:3"}}}}}};
    keys.clear();
    for (const ContentIssue& issue : CheckMusic(score))
        keys.push_back(issue.Key);
    EXPECT_EQ(keys, (std::vector<std::string>{"instruments.lead.layers[0].pitch", "tracks[0].notes[1]",
                                              "tracks[0].notes[2]", "tracks[1].notes[1]",
                                              "tracks[2].instrument", "tracks[2].notes"}));
}
