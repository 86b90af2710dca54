#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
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

/// Writes down the input events the bus carries, in order, one short line each, while it lives.
class InputEvents {
public:
    InputEvents() {
        using game::CustomEventType;
        auto note = [this](std::string line) { Lines.push_back(std::move(line)); };
        Add<>(CustomEventType::InputTouchBegin, [note] { note("begin"); });
        Add<>(CustomEventType::InputTouchEnd, [note] { note("end"); });
        Add<>(CustomEventType::InputAttack, [note] { note("attack"); });
        Add<engine::Vec3>(CustomEventType::InputRoll, [note](engine::Vec3 d) {
            d += engine::Vec3(0.0f);  // no "-0.00"
            note(fmt::format("roll {:.2f} {:.2f} {:.2f}", d.x, d.y, d.z));
        });
        Add<int>(CustomEventType::InputTouchSKillBegin,
                 [note](int slot) { note(fmt::format("skill {}", slot)); });
        Add<bool>(CustomEventType::InputTouchSKillEnd, [note](bool cast) { note(cast ? "cast" : "cancel"); });
    }
    ~InputEvents() {
        for (auto& remove : _removes)
            remove();
    }
    InputEvents(const InputEvents&) = delete;
    InputEvents& operator=(const InputEvents&) = delete;

    std::string Joined() const {
        std::string all;
        for (const std::string& line : Lines)
            all += (all.empty() ? "" : ", ") + line;
        return all;
    }

    std::vector<std::string> Lines;

private:
    template <typename... Args>
    void Add(game::CustomEventType type, std::type_identity_t<std::function<void(Args...)>> call) {
        game::EventServices::AddListener(type, game::EventCallBack<Args...>(_token, std::move(call)));
        // The bus outlives the recorder: its listeners go with it.
        _removes.push_back([type, token = _token] {
            game::EventServices::RemoveListener(type, game::EventCallBack<Args...>(token, {}));
        });
    }

    game::ListenerToken _token = game::ListenerToken::Make();
    std::vector<std::function<void()>> _removes;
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
