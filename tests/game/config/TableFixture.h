#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/config/ConfigService.h"

namespace configtest {

/// Starts each test from an empty registry and records the error lines logged.
class TableTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::ConfigService::sharedInstance().Clear();
        engine::Log::SetListener([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) Errors.emplace_back(line);
        });
    }
    void TearDown() override {
        engine::Log::SetListener({});
        game::ConfigService::sharedInstance().Clear();
    }

    /// Registers a table of these rows, in this order.
    template <typename TCategory, typename TRow>
    static void Register(std::vector<TRow> rows) {
        auto table = std::make_unique<TCategory>();
        table->Data = std::move(rows);
        game::ConfigService::sharedInstance().Register(std::move(table));
    }

    bool Logged(std::string_view text) const {
        for (const auto& line : Errors)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> Errors;
};

}  // namespace configtest
