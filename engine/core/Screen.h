#pragma once

namespace engine {

/// The size of the device's screen in pixels, as the host reports it, and the settings a game may ask of
/// it. Pixels count from the bottom left corner.
class Screen {
public:
    static int Width();
    static int Height();
    /// Set by the host glue whenever the drawable size changes.
    static void SetSize(int width, int height);

    /// The 3D pass draws at this fraction of the screen (1 = full size); phones use 0.8.
    static float RenderScale();
    static void SetRenderScale(float scale);

    /// Whether the screen may dim and sleep while the game runs (a phone setting; recorded here).
    static bool SleepAllowed();
    static void SetSleepAllowed(bool allowed);
    /// How many fingers count at once; the game asks for one.
    static bool MultiTouch();
    static void SetMultiTouch(bool enabled);
};

}  // namespace engine
