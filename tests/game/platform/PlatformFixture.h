#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/net/FakeHttpTransport.h"
#include "engine/net/HttpClient.h"
#include "game/frame/TimerService.h"
#include "tests/engine/net/TestHttpsServer.h"

namespace gametest {

constexpr double Frame = 1.0 / 30.0;

/// Steps the game's clocks on every fixed step, as the game controller does.
class ClockDriver final : public engine::Component {
protected:
    void FixedUpdate() override { game::TimerService::Instance().Update(); }
};

/// The real HTTP client against a loopback HTTPS server whose CA is made for the test, plus a fake
/// network that a test may install instead.
class Platform : public ::testing::Test {
protected:
    void SetUp() override {
        engine::HttpClient::Instance().SetTransport(nullptr);
        engine::HttpClient::Instance().SetCaFile(Authority.CaFile().string());
        engine::Runtime::Get().CreateObject("Driver").AddComponent<ClockDriver>();
    }
    void TearDown() override {
        engine::HttpClient::Instance().SetTransport(nullptr);
        engine::Runtime::Get().Shutdown();
    }
    void UseFake() {
        engine::HttpClient::Instance().SetTransport(Fake);
        _fake = true;
    }
    void UseLoopback() {
        engine::HttpClient::Instance().SetTransport(nullptr);
        _fake = false;
    }
    /// Runs frames until `done` holds, for at most `seconds` of game time; false if it never did. On the
    /// real network a little real time passes between frames, so that the loopback server can answer.
    bool RunUntil(const std::function<bool()>& done, double seconds = 60) {
        for (double t = 0; t < seconds; t += Frame) {
            if (done()) return true;
            engine::Runtime::Get().Frame(Frame);
            if (!_fake) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    void RunFor(double seconds) {
        RunUntil([] { return false; }, seconds);
    }

    engine::test::TestAuthority Authority;
    engine::test::TestHttpsServer Server{Authority.ServerContext("localhost")};
    std::shared_ptr<engine::FakeHttpTransport> Fake = std::make_shared<engine::FakeHttpTransport>();

private:
    bool _fake = false;
};

}  // namespace gametest
