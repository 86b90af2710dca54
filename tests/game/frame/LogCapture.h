/*
 * Hooks into the engine log for the length of a scope and keeps the error lines in order for tests
 * to compare.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace gametest {

/// Collects the error lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        // The listener holds this object's address, which is why copying is ruled out.
        engine::Log::SetListener([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) Errors.emplace_back(line);
        });
    }
    // Without this, the log would keep calling into a destroyed object.
    ~LogCapture() { engine::Log::SetListener({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Errors;
};

}  // namespace gametest
