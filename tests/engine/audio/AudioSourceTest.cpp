/*
 * Plays generated tones through a loopback audio device and judges the result by the samples it
 * rendered, so no sound card is needed except where start-up itself is tested. Time moves only
 * when a test runs a frame of the Runtime, which makes lengths countable: at 30 frames a second, a
 * one-second clip lasts 30 frames. Most checks allow a small tolerance, as a clip's end need not
 * fall exactly on a frame. Objects, clip and device are released in that order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// 44100 / 30 = 1470, so a frame is a whole number of samples at the tone's default rate.
constexpr double Frame = 1.0 / 30.0;

/// One second of a steady 440 Hz mono tone.
std::shared_ptr<AudioClip> Tone(double seconds = 1.0, int rate = 44100) {
    Pcm pcm;
    pcm.SampleRate = rate;
    // The fraction is cut off; half a second at 44100 gives 22050 samples.
    pcm.Samples.resize(static_cast<size_t>(seconds * rate));
    // A peak of 12000 out of 32768 has an RMS of about 0.26, well above the 0.05 that the tests
    // take as audible.
    for (size_t i = 0; i < pcm.Samples.size(); ++i)
        pcm.Samples[i] = static_cast<int16_t>(12000 * std::sin(2 * std::numbers::pi * 440 * i / rate));
    return AudioClip::Make(std::move(pcm));
}

/// RMS of the left and right channels of interleaved stereo.
std::pair<double, double> Rms(const std::vector<float>& stereo) {
    double left = 0, right = 0;
    // Stepping in pairs and testing i + 1 leaves out a last sample that has no partner.
    for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
        left += stereo[i] * stereo[i];
        right += stereo[i + 1] * stereo[i + 1];
    }
    // At least 1, so that an empty buffer gives zero levels and not a division by zero.
    const double frames = std::max<double>(1, stereo.size() / 2.0);
    return {std::sqrt(left / frames), std::sqrt(right / frames)};
}

class Audio : public ::testing::Test {
protected:
    void SetUp() override {
        AudioDevice::Open({.Loopback = true});
        RegisterAudioComponents();
    }
    // Shutdown comes first, to remove the objects whose sources use the clip and the device; the
    // device closes last.
    void TearDown() override {
        Runtime::Get().Shutdown();
        _clip.reset();
        AudioDevice::Close();
    }

    // Makes a speaker object whose source has a fresh tone but isn't playing yet. The reference is
    // good until the Runtime shuts down in TearDown.
    AudioSource& Source(double seconds = 1.0) {
        _clip = Tone(seconds);
        GameObject& object = Runtime::Get().CreateObject("Speaker");
        auto& source = object.AddComponent<AudioSource>();
        source.SetClip(_clip);
        return source;
    }
    /// Frames run until the source stops playing, or `limit`.
    static int FramesUntilSilent(const AudioSource& source, int limit = 200) {
        // The limit keeps a looping source from hanging the test. A paused source doesn't count as
        // playing, so it gives 0 at once.
        int frames = 0;
        while (source.IsPlaying() && frames < limit) {
            Runtime::Get().Frame(Frame);
            ++frames;
        }
        return frames;
    }
    static void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            Runtime::Get().Frame(Frame);
    }

    std::shared_ptr<AudioClip> _clip;
};

}  // namespace

TEST_F(Audio, APlayingSourceSoundsAndStopsAtItsEnd) {
    AudioSource& source = Source();
    int finished = 0;
    source.SetOnFinished([&] { ++finished; });
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    Runtime::Get().Frame(Frame);
    const auto [left, right] = Rms(AudioDevice::Get().LastRendered());
    EXPECT_EQ(AudioDevice::Get().LastRendered().size(), 1470u * 2) << "one frame's worth at 44100 Hz";
    EXPECT_GT(left, 0.05);
    EXPECT_NEAR(left, right, 0.01) << "a flat source sits in the middle";
    EXPECT_NEAR(source.Time(), Frame, 0.001);
    // The added 1 is the frame already run above.
    EXPECT_NEAR(FramesUntilSilent(source) + 1, 30, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(source.Finished());
    EXPECT_EQ(source.Time(), 0) << "time falls back once the clip has ended";
    // The block in which the clip ended can still hold its last samples; after two more frames the
    // last block lies wholly past the end.
    Run(2);
    EXPECT_LT(Rms(AudioDevice::Get().LastRendered()).first, 1e-4);
    EXPECT_EQ(finished, 1);
}

TEST_F(Audio, PauseHoldsTimeAndMuteSilencesWhileTimeRuns) {
    AudioSource& source = Source();
    source.Play();
    Run(9);
    source.Pause();
    const float held = source.Time();
    EXPECT_NEAR(held, 9 * Frame, 0.002);
    Run(15);
    EXPECT_FLOAT_EQ(source.Time(), held);
    EXPECT_TRUE(source.IsPaused());
    EXPECT_FALSE(source.IsPlaying());
    source.UnPause();
    source.SetMute(true);
    Run(6);
    EXPECT_LT(Rms(AudioDevice::Get().LastRendered()).first, 1e-5);
    // 9 frames before the pause and 6 muted ones make 15; the 15 paused frames don't count.
    EXPECT_NEAR(source.Time(), 15 * Frame, 0.002);
    EXPECT_NEAR(FramesUntilSilent(source) + 15, 30, 1) << "the pause added nothing to the play";
}

TEST_F(Audio, PitchTimeAndLoopChangeWhereAndWhenItEnds) {
    AudioSource& source = Source();
    source.SetPitch(2);
    source.Play();
    EXPECT_NEAR(FramesUntilSilent(source), 15, 1) << "twice as fast, half as long";
    // Pitch is a setting of the source and stays after the clip ends, so it is put back before the
    // next measurement.
    source.SetPitch(1);
    source.SetTime(0.5f);
    source.Play();
    EXPECT_NEAR(FramesUntilSilent(source), 15, 1) << "started half-way";
    source.SetLoop(true);
    // The clip starts from 0 again here. 45 frames are 1.5 seconds, so it wraps once and stands at
    // 0.5.
    source.Play();
    Run(45);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FALSE(source.Finished());
    EXPECT_NEAR(source.Time(), 0.5, 0.01) << "wrapped round";
}

TEST_F(Audio, SpatialBlendPansTowardTheSourceSide) {
    GameObject& ears = Runtime::Get().CreateObject("Ears");
    ears.AddComponent<AudioListener>();
    // The listener is moved off the origin, and the sources share its height, so panning must come
    // from the relative position and not from world coordinates.
    ears.GetTransform().SetPosition({0, 10, 0});
    struct Case {
        Vec3 Position;
        float Blend;
        float Turn;  // the listener's yaw, degrees
        int Louder;  // -1 left, 0 even, 1 right
    };
    const Case cases[] = {
        {{5, 10, 0}, 1, 0, 1},
        {{-5, 10, 0}, 1, 0, -1},
        {{5, 10, 0}, 0, 0, 0},
        {{0, 10, 5}, 1, 90, -1},  // ahead of the world is on the left of a listener turned right
    };
    AudioSource& source = Source(5);
    source.SetLoop(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "blend " << c.Blend << " turn " << c.Turn << " x " << c.Position.x);
        ears.GetTransform().SetRotation(FromEuler({0, c.Turn, 0}));
        source.GetTransform().SetPosition(c.Position);
        source.SetSpatialBlend(c.Blend);
        source.Play();
        // The first frame may still glide from the previous case's levels; the second is the one
        // measured.
        Run(2);
        const auto [left, right] = Rms(AudioDevice::Get().LastRendered());
        // Without this, silence would pass the even case, where 0 is near 0.
        ASSERT_GT(left + right, 0.001);
        if (c.Louder == 0) {
            EXPECT_NEAR(left, right, 0.01);
        } else if (c.Louder > 0) {
            // A factor of two asks for a clear pan, not just a slight lean to one side.
            EXPECT_GT(right, 2 * left);
        } else {
            EXPECT_GT(left, 2 * right);
        }
    }
    // Farther is quieter: at four times the minimum distance, a quarter of the level. A change of level
    // glides over one rendered frame, so each is measured on the frame after.
    source.GetTransform().SetPosition({0, 10, 1});
    Run(2);
    const auto [nearL, nearR] = Rms(AudioDevice::Get().LastRendered());
    // Both positions lie in the same direction from the listener, so only the distance changes,
    // from 1 to 4, and the expected level is 1 / 4.
    source.GetTransform().SetPosition({0, 10, 4});
    Run(2);
    const auto [farL, farR] = Rms(AudioDevice::Get().LastRendered());
    EXPECT_NEAR((farL + farR) / (nearL + nearR), 0.25, 0.03);
}

TEST_F(Audio, DeactivatingTheObjectStopsItsSourceWithoutFinishing) {
    AudioSource& source = Source();
    bool finished = false;
    source.SetOnFinished([&] { finished = true; });
    source.Play();
    Run(5);
    source.Owner().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    // 25 frames of the clip were left, so 40 are enough for the callback to fire if the source
    // were still running unseen.
    Run(40);
    EXPECT_FALSE(finished);
    EXPECT_LT(Rms(AudioDevice::Get().LastRendered()).first, 1e-5);
    source.Play();
    EXPECT_FALSE(source.IsPlaying()) << "an inactive object plays nothing";
    source.Owner().SetActive(true);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(Audio, AFinishedCallbackMayReplayTheSameSource) {
    AudioSource& source = Source(0.5);
    // Counts the Play below as the first. The callback runs at the end of each play and restarts
    // the clip at counts 1 and 2; at 3 it only counts on, to 4. That makes three plays of 15
    // frames, which fit into the 60 that are run.
    int plays = 1;
    source.SetOnFinished([&] {
        if (plays++ < 3) source.Play();
    });
    source.Play();
    Run(60);
    EXPECT_EQ(plays, 4);
    EXPECT_FALSE(source.IsPlaying());
}

// Uses no fixture, because the fixture would already have opened the device in loopback.
TEST(AudioStartUp, WithNoSoundCardItFallsBackToLoopbackAndSaysSoOnce) {
    int warnings = 0;
    Log::SetListener([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
    AudioDevice& device = AudioDevice::Open();
    // Opening again must not repeat the warning.
    AudioDevice::Open();
    if (!device.Loopback()) GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(warnings, 1);
    // It still plays, following the frames.
    RegisterAudioComponents();
    auto clip = Tone(0.2);
    auto& source = Runtime::Get().CreateObject("Speaker").AddComponent<AudioSource>();
    source.SetClip(clip);
    source.Play();
    Runtime::Get().Frame(Frame);
    EXPECT_GT(Rms(device.LastRendered()).first, 0.05);
    Log::SetListener({});
    Runtime::Get().Shutdown();
    clip.reset();
    AudioDevice::Close();
}
