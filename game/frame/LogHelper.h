#pragma once

#include <exception>
#include <string_view>

namespace game {

/// The game's way into the engine log: information, warnings and errors, one line each.
/// Editor traces (LogEditor) are dropped in this build.
class LogHelper {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogError(const std::exception& error);
    static void LogEditor(std::string_view) {}
};

}  // namespace game
