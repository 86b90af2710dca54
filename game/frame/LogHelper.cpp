/*
 * Passes the game's messages unchanged to the engine log at info, warning or error level; an
 * exception goes in as an error with its what() text.
 */
#include "game/frame/LogHelper.h"

#include "engine/core/Log.h"

namespace game {

void LogHelper::Log(std::string_view message) {
    engine::Log::Write(engine::LogLevel::Info, message);
}

void LogHelper::LogWarning(std::string_view message) {
    engine::Log::Write(engine::LogLevel::Warning, message);
}

void LogHelper::LogError(std::string_view message) {
    engine::Log::Write(engine::LogLevel::Error, message);
}

void LogHelper::LogError(const std::exception& error) {
    LogError(std::string_view(error.what()));
}

}  // namespace game
