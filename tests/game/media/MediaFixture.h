#pragma once

#include <string>

#include "engine/app/App.h"
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "game/frame/TimerService.h"
#include "game/frame/assets/ResourcesService.h"
#include "tests/game/assets/AssetFixture.h"

namespace mediatest {

/// Steps the game's clocks on every fixed step, as the game controller does, and counts the steps.
class ClockDriver final : public engine::Component {
public:
    int Steps = 0;

protected:
    void FixedUpdate() override {
        ++Steps;
        game::TimerService::Instance().Update();
    }
};

/// Bundles in a fresh data folder, the engine's component classes, a resource service and the clocks
/// stepped by the frame.
class MediaFixture : public AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        engine::RegisterEngineComponents();
        auto& runtime = engine::Runtime::Get();
        Driver = &runtime.CreateObject("Driver").AddComponent<ClockDriver>();
        Resources = &runtime.CreateObject("ResourcesService").AddComponent<game::ResourcesService>();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    ClockDriver* Driver = nullptr;
    game::ResourcesService* Resources = nullptr;
};

}  // namespace mediatest
