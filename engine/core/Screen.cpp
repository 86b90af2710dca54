/*
 * Keeps the screen size and display settings in one record shared by the whole process, which the
 * static methods read and write.
 */
#include "engine/core/Screen.h"

#include <algorithm>

namespace engine {
namespace {

struct ScreenState {
    int Width = 750;
    int Height = 1624;
    float RenderScale = 1;
    bool SleepAllowed = true;
    bool MultiTouch = true;
};

ScreenState g_screen;

}  // namespace

int Screen::Width() {
    return g_screen.Width;
}
int Screen::Height() {
    return g_screen.Height;
}

void Screen::SetSize(int width, int height) {
    // A reported size of 0 is stored as 1, so dividing by width or height is never a division by
    // zero.
    g_screen.Width = std::max(1, width);
    g_screen.Height = std::max(1, height);
}

float Screen::RenderScale() {
    return g_screen.RenderScale;
}
void Screen::SetRenderScale(float scale) {
    // For example, 0 is stored as 0.1 and 1.5 as 1.
    g_screen.RenderScale = std::clamp(scale, 0.1f, 1.0f);
}
bool Screen::SleepAllowed() {
    return g_screen.SleepAllowed;
}
void Screen::SetSleepAllowed(bool allowed) {
    g_screen.SleepAllowed = allowed;
}
bool Screen::MultiTouch() {
    return g_screen.MultiTouch;
}
void Screen::SetMultiTouch(bool enabled) {
    g_screen.MultiTouch = enabled;
}

}  // namespace engine
