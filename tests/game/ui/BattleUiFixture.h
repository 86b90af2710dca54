#pragma once

#include <cstdlib>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Root.h"
#include "engine/ui/Widgets.h"
#include "game/ui/UIServices.h"
#include "tests/game/start/StartFixture.h"
#include "tests/game/ui/TouchSupport.h"

namespace battleuitest {

/// The whole game started on the real content in English and run to the home screen, where the battle
/// overlays and windows are opened on the real "Battle" package, seen through the scene's own camera.
class BattleUi : public starttest::StartFixture {
protected:
    void SetUp() override {
        setenv("LC_ALL", "en_GB.UTF-8", 1);
        StartFixture::SetUp();
        Start();
        ASSERT_TRUE(RunUntil(Home)) << Problems;
        ASSERT_NE(engine::Camera::Main(), nullptr);
    }

    static game::UIServices& Ui() { return game::UIServices::Instance(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            App().Frame();
    }
    /// A point the camera sees, `distance` units along the ray through the screen pixel (x, y).
    static engine::Vec3 Seen(float x, float y, float distance = 20) {
        return engine::Camera::Main()->ScreenPointToRay({x, y}).At(distance);
    }
    /// Touches the middle of a widget as a finger would, and lets a frame run.
    void Tap(engine::Widget& widget) {
        uitest::TapCentre(widget);
        Frames(1);
    }
    static engine::Widget& Child(engine::Widget& parent, const char* name) {
        auto* com = parent.As<engine::Container>();
        engine::Widget* found = com != nullptr ? com->FindDeep(name) : nullptr;
        if (found == nullptr) throw std::runtime_error(std::string("no child ") + name);
        return *found;
    }
};

}  // namespace battleuitest
