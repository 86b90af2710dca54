/*
 * Opens offscreen hosts on simulated time and checks pixel readback, the frame loop, the pause and
 * quit callbacks and the pointer queue. Constructing a Host gives the test a GL context, so the GL
 * calls come after it and the host must live until the last of them.
 */
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include "engine/host/Host.h"

namespace {

// A width or height of 0 leaves the size to the host, which the first test expects to be 750 x
// 1624.
engine::HostOptions Offscreen(int width = 0, int height = 0) {
    engine::HostOptions options;
    options.Offscreen = true;
    options.SimulatedTime = true;
    options.Width = width;
    options.Height = height;
    return options;
}

}  // namespace

TEST(Host, ClearsAFrameToThePanelColourAndReadsItBack) {
    engine::Host host(Offscreen());
    EXPECT_EQ(host.Width(), 750);
    EXPECT_EQ(host.Height(), 1624);
    // Each channel is a byte divided by 255, so an 8-bit target gives back exactly that byte.
    glClearColor(0x1E / 255.0f, 0x24 / 255.0f, 0x38 / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    std::vector<uint8_t> pixels = host.ReadPixels();
    ASSERT_EQ(pixels.size(), 750u * 1624u * 4u);
    // Looks at the first, middle and last pixel. Dividing by 4 and multiplying again rounds the
    // middle offset down to the start of a pixel.
    for (size_t at : {size_t{0}, pixels.size() / 2 / 4 * 4, pixels.size() - 4}) {
        EXPECT_EQ(pixels[at + 0], 0x1E);
        EXPECT_EQ(pixels[at + 1], 0x24);
        EXPECT_EQ(pixels[at + 2], 0x38);
        EXPECT_EQ(pixels[at + 3], 0xFF);
    }
}

TEST(Host, ReadsRowsFromTheTop) {
    engine::Host host(Offscreen(8, 8));
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    // The scissor box has not been set yet and still covers the whole 8 x 8 surface, so this
    // clears all of it.
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(0, 0, 8, 1);  // GL's bottom row
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    std::vector<uint8_t> pixels = host.ReadPixels();
    EXPECT_EQ(pixels[0], 0);            // top left is black
    // Row 7 x 8 pixels x 4 bytes = offset 224, the first pixel of the last row.
    EXPECT_EQ(pixels[7 * 8 * 4], 255);  // bottom left is red
}

TEST(Host, SimulatedFramesAdvanceOnePeriodAndQuitCallsBackOnce) {
    engine::Host host(Offscreen(16, 16));
    int quits = 0;
    std::vector<bool> pauses;
    host.SetQuitCallback([&] { ++quits; });
    host.SetPauseCallback([&](bool paused) { pauses.push_back(paused); });
    int frames = 0;
    // Run returns only after a quit is asked for, so the request at frame 30 is what ends this
    // loop.
    host.Run([&](double dt) {
        EXPECT_DOUBLE_EQ(dt, engine::Host::FramePeriod);
        if (++frames == 3) {
            host.SetPaused(true);
            host.SetPaused(true);  // already paused: no second call
            host.SetPaused(false);
        }
        if (frames == 30) {
            // Asked for twice in one frame, yet the callback runs once and no further frame
            // follows.
            host.RequestQuit();
            host.RequestQuit();
        }
    });
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_NEAR(host.Now(), 30 * engine::Host::FramePeriod, 1e-9);
}

TEST(Host, InjectedTouchesComeBackInOrder) {
    engine::Host host(Offscreen(16, 16));
    host.InjectPointer({engine::PointerPhase::Down, engine::PointerButton::Primary, 3, 4});
    host.InjectPointer({engine::PointerPhase::Up, engine::PointerButton::Primary, 5, 6});
    // Injected events are polled like real ones before they can be taken.
    host.PollEvents();
    auto events = host.TakePointerEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Phase, engine::PointerPhase::Down);
    EXPECT_EQ(events[1].X, 5);
    // Taking the events empties the queue, so none is handled twice.
    EXPECT_TRUE(host.TakePointerEvents().empty());
}
