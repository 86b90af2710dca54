#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/frame/EventServices.h"
#include "game/frame/TimerService.h"

namespace combattest {

/// Steps the game's clocks on the fixed step, as the game controller does.
class Clocks final : public engine::Component {
protected:
    void FixedUpdate() override { game::TimerService::Instance().Update(); }
};

/// Writes down the input events the bus carries, in order, one short line each.
class InputEvents {
public:
    InputEvents() {
        using game::CustomEventType;
        using game::EventCallBack;
        using game::EventServices;
        using game::ListenerToken;
        auto note = [this](std::string line) { Lines.push_back(std::move(line)); };
        EventServices::AddListener(CustomEventType::InputTouchBegin,
                                   EventCallBack<>(ListenerToken::Make(), [note] { note("begin"); }));
        EventServices::AddListener(CustomEventType::InputTouchEnd,
                                   EventCallBack<>(ListenerToken::Make(), [note] { note("end"); }));
        EventServices::AddListener(CustomEventType::InputAttack,
                                   EventCallBack<>(ListenerToken::Make(), [note] { note("attack"); }));
        EventServices::AddListener(CustomEventType::InputRoll,
                                   EventCallBack<engine::Vec3>(ListenerToken::Make(), [note](engine::Vec3 d) {
                                       d += engine::Vec3(0.0f);  // no "-0.00"
                                       note(fmt::format("roll {:.2f} {:.2f} {:.2f}", d.x, d.y, d.z));
                                   }));
        EventServices::AddListener(CustomEventType::InputTouchSKillBegin,
                                   EventCallBack<int>(ListenerToken::Make(), [note](int slot) {
                                       note(fmt::format("skill {}", slot));
                                   }));
        EventServices::AddListener(CustomEventType::InputTouchSKillEnd,
                                   EventCallBack<bool>(ListenerToken::Make(), [note](bool cast) {
                                       note(cast ? "cast" : "cancel");
                                   }));
    }

    std::string Joined() const {
        std::string all;
        for (const std::string& line : Lines)
            all += (all.empty() ? "" : ", ") + line;
        return all;
    }

    std::vector<std::string> Lines;
};

/// Frames of 1/30 s on the real runtime, with the game's clocks on its fixed step.
class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Runtime::Get().CreateObject("Clocks").AddComponent<Clocks>(); }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        engine::Runtime::Get().Shutdown();
    }
    static void Frame() { engine::Runtime::Get().Frame(1.0 / 30.0); }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
};

}  // namespace combattest
