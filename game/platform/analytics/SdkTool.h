#pragma once

#include <string>

namespace game {

/// Helpers that ask the phone's system for things the game cannot do itself: open the game's store page
/// and the app's notification settings, read the device's country, restart the application.
///
/// Class-level, no state. Each helper reports a failure of the system in the log and gives a safe answer,
/// so a caller never has to guard it. Main thread only.
class SdkTool {
public:
    /// The prefix of a store link; the application's package identifier follows it.
    static constexpr const char* StoreLinkPrefix = "market://details?id=";

    /// Shows the game's page in the store app of the build settings.
    static void OpenRate();
    /// Whether the app may show notifications; true when the system cannot tell.
    static bool IsOpenNotifySetting();
    /// Opens the system's notification settings of this app.
    static void OpenNotify();
    /// The country code of the device's default locale, or "" when the system gives none.
    static std::string GetCountry();
    /// Asks the application to restart.
    static void Restart();
    /// The other phone system keeps data for the app in its own store; this one has none, so these do
    /// nothing and give nothing.
    static void SetSystemLocalData(const std::string& data, const std::string& version);
    static std::string GetSystemLocalData() { return {}; }

    /// The application's package identifier (a build setting).
    static std::string PackageId();
    /// The package of the store app that opens the page (a build setting; empty: any app that views links).
    static std::string StoreAppPackage();
};

}  // namespace game
