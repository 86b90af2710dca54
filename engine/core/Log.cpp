/*
 * Turns each message into a single line, writes it to standard error when echo is on, and then
 * passes it to the listener if one is set. Echo and listener are independent, so quietening one
 * leaves the other working.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

std::function<void(LogLevel, std::string_view)>& Listener() {
    static std::function<void(LogLevel, std::string_view)> listener;
    return listener;
}
bool g_echo = true;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "[error] ";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    // One line each: a message with line breaks is folded so that a reader can grep by line.
    std::string line(message);
    for (char& c : line) {
        // Each break becomes one space, so "a\r\nb" is logged with two spaces between the letters.
        if (c == '\n' || c == '\r') c = ' ';
    }
    if (g_echo) {
        std::fputs(Prefix(level), stderr);
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    // The listener gets the folded text without the prefix, since the level is passed separately.
    if (Listener()) Listener()(level, line);
}

void Log::SetListener(std::function<void(LogLevel, std::string_view)> listener) {
    Listener() = std::move(listener);
}

void Log::SetEcho(bool echo) {
    g_echo = echo;
}

}  // namespace engine
