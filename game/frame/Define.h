#pragma once

#include <string_view>

namespace engine {
class GameObject;
struct DeviceFacts;
}  // namespace engine

namespace game {

/// Build constants, the device's performance tier and the persistent root objects under which pooled
/// things are parked.
///
/// The roots are engine objects that survive scene loads; each is made on first use and made again if it
/// was destroyed (for instance by a runtime shutdown), so callers ask for it each time rather than keep it.
class Define {
public:
    static constexpr bool IsEditorMode = false;
    static constexpr bool IsAndroid = true;  ///< this build behaves as the phone build does
    static constexpr bool IsIOS = false;
    static constexpr bool IsDevelopmentBuild = false;
    static constexpr int Frame = 30;       ///< target frames a second
    static constexpr float BaseScale = 1;  ///< multiplies the battle speed of every battle object
    /// 0: after a won level and the element choice, the next level starts behind the level-switch cover;
    /// 1: the hero walks on through the opened doors of the map tile.
    static constexpr int SwitchLevelType = 0;
    static constexpr float CameraSize = 18.5f;
    static constexpr std::string_view AndroidNativeAudioPath = "Android Native Audio/";
    static constexpr float DesignWidth = 750;    ///< UI units across the screen
    static constexpr float DesignHeight = 1624;  ///< the UI content scaler's design height

    /// The device performance tier, 1 (low) to 3 (high), from the host's device facts.
    static int performance();
    /// The tier for given facts (`android` picks the phone rules).
    static int PerformanceFor(const engine::DeviceFacts& facts, bool android);

    /// The quality level 1 to 3 that rendering and effects read. The engine has no project-wide quality
    /// settings, so the level is kept here for the systems that scale their detail by it.
    static void SetQualityLevel(int level);
    static int QualityLevel();

    static engine::GameObject& Root();
    static engine::GameObject& Sound();
    static engine::GameObject& Effect();
    static engine::GameObject& Indicator();
    static engine::GameObject& DorpItem();
    static engine::GameObject& UIRecycle();
};

}  // namespace game
