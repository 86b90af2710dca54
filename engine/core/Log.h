#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// The log of the game and engine: one line each to standard error, starting "[info]", "[warning]" or
/// "[error]". Lines never carry save contents or secrets; callers are responsible for what they pass.
class Log {
public:
    static void Write(LogLevel level, std::string_view message);

    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    /// Also hands every line to `listener` (tests read what was logged); an empty function removes it.
    static void SetListener(std::function<void(LogLevel, std::string_view)> listener);
    /// Whether lines still go to standard error (tests of noisy failures may quieten them).
    static void SetEcho(bool echo);
};

}  // namespace engine
