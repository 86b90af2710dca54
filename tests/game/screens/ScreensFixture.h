/*
 * Gives the screen tests a small game to run in: two cut-down UI packages, a table of recognisable
 * texts, a clock the test controls and a UI root ticked by the runtime. SetUp builds these on top
 * of the save fixture, and TearDown takes them apart again. Seconds ties time together, since
 * Frame advances it and then runs the runtime, while the device clock reads it on each call. Tests
 * change the player data through Store, open windows through Ui, act with Tap and look at the
 * result with Child and TextOf.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Tween.h"
#include "engine/host/Device.h"
#include "engine/ui/Package.h"
#include "engine/ui/Root.h"
#include "engine/ui/Widgets.h"
#include "game/battle/EnergyCountServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/config/ConfigService.h"
#include "game/config/LanguageConfig.h"
#include "game/config/RoleTables.h"
#include "game/platform/TimeHelper.h"
#include "game/screens/InfoBarWindows.h"
#include "game/ui/UIServices.h"
#include "tests/game/save/SaveTestSupport.h"

namespace screenstest {

/// Small "Main" and "Public" packages with the children the bar and the settings window bind, laid out
/// as the real ones are (the currency buttons along the top, the tab row along the bottom).
inline const char* MainPackage = R"({
  "name": "Main", "id": "mn000001",
  "components": {
    "Btn": {"id": "b1", "extension": "button", "width": 140, "height": 88,
            "children": [{"type": "graph", "name": "face", "width": 140, "height": 88, "fill": "#1E2438"},
                         {"type": "text", "name": "title", "width": 140, "height": 88}]},
    "BtnEnergy": {"id": "b2", "extension": "button", "width": 180, "height": 88,
                  "children": [{"type": "text", "name": "title", "width": 180, "height": 50},
                               {"type": "text", "name": "Text_RecoverTime", "y": 50, "width": 180, "height": 38}]},
    "BtnSwitch": {"id": "b3", "extension": "button", "width": 300, "height": 88,
                  "children": [{"type": "text", "name": "title", "width": 200, "height": 88},
                               {"type": "text", "name": "state", "x": 200, "width": 100, "height": 88}]},
    "Bottom": {"id": "c1", "width": 750, "height": 120,
               "controllers": [{"name": "c1", "pages": ["0", "1", "2", "3", "4"]}],
               "children": [{"type": "component", "name": "Btn_0", "src": "Btn", "x": 5, "y": 16},
                            {"type": "component", "name": "Btn_1", "src": "Btn", "x": 155, "y": 16},
                            {"type": "component", "name": "Btn_2", "src": "Btn", "x": 305, "y": 16},
                            {"type": "component", "name": "Btn_3", "src": "Btn", "x": 455, "y": 16},
                            {"type": "component", "name": "Btn_4", "src": "Btn", "x": 605, "y": 16}]},
    "Panel_InfoMain": {"id": "p1", "width": 750, "height": 1624,
      "children": [
        {"type": "text", "name": "Text_PalyerLevel", "x": 24, "y": 24, "width": 60, "height": 40},
        {"type": "text", "name": "Text_PlayerName", "x": 90, "y": 24, "width": 200, "height": 40},
        {"type": "graph", "name": "PowerIcon", "x": 24, "y": 140, "width": 40, "height": 40},
        {"type": "text", "name": "Text_Fight", "x": 70, "y": 140, "width": 160, "height": 40},
        {"type": "graph", "name": "n53", "x": 24, "y": 184, "width": 200, "height": 4},
        {"type": "component", "name": "Btn_NameVIP", "src": "Btn", "x": 24, "y": 70},
        {"type": "component", "name": "Btn_Energy", "src": "BtnEnergy", "x": 300, "y": 24},
        {"type": "component", "name": "Btn_Coin", "src": "Btn", "x": 440, "y": 24},
        {"type": "component", "name": "Btn_Diamond", "src": "Btn", "x": 590, "y": 24},
        {"type": "graph", "name": "Graph_ScreenEffectBase", "x": 100, "y": 400, "width": 550, "height": 300},
        {"type": "component", "name": "Com_Bottom", "src": "Bottom", "x": 0, "y": 1504}]},
    "Panel_Setting": {"id": "p2", "width": 750, "height": 1624,
      "controllers": [{"name": "skillPos", "pages": ["down", "left", "right"]}],
      "children": [
        {"type": "graph", "name": "shadow", "width": 750, "height": 300, "fill": "#00000000"},
        {"type": "text", "name": "Text_Version", "x": 24, "y": 1500, "width": 700, "height": 40},
        {"type": "component", "name": "Btn_Music", "src": "BtnSwitch", "x": 100, "y": 400},
        {"type": "component", "name": "Btn_Audio", "src": "BtnSwitch", "x": 100, "y": 500},
        {"type": "component", "name": "Btn_Left", "src": "Btn", "x": 100, "y": 700},
        {"type": "component", "name": "Btn_Down", "src": "Btn", "x": 300, "y": 700},
        {"type": "component", "name": "Btn_Right", "src": "Btn", "x": 500, "y": 700},
        {"type": "component", "name": "Btn_Language", "src": "Btn", "x": 100, "y": 900},
        {"type": "component", "name": "Btn_Evaluate", "src": "Btn", "x": 300, "y": 900}]},
    "Panel_Main": {"id": "p3", "width": 750, "height": 1624, "children": []},
    "Panel_Hero": {"id": "p4", "width": 750, "height": 1624, "children": []}
  }
})";

// The transition t0 takes Com_TextTip from alpha 1 to 0 in one second, starting at time 0.
inline const char* PublicPackage = R"({
  "name": "Public", "id": "pb000001",
  "components": {
    "Com_TextTip": {"id": "t1", "width": 600, "height": 80,
                    "transitions": [{"name": "t0", "items": [{"time": 0, "type": "alpha", "tween": true,
                                      "duration": 1, "from": [1], "to": [0]}]}],
                    "children": [{"type": "text", "name": "Text_Toast", "width": 600, "height": 80}]},
    "Panel_HideMask": {"id": "p1", "width": 750, "height": 1624, "children": []}
  }
})";

/// Ids of the texts the windows show, each with a text per script, so a language change shows.
inline const std::vector<int> TextIds{1000001, 1000002, 1000003, 1000004, 1000005, 1002009, 1000103, 1000104,
                                      1000105, 1000106, 1000108, 1000117, 4000205, 4000206, 4000207};

/// A stand-in for a home window that later work builds: an empty screen of the Main package.
class StandInWindow final : public game::BaseUi {};

/// The information bar and the settings window on the real window manager and UI root, with the player
/// data store on a save of its own, web time from a device clock the test moves, and the UI ticked and
/// tweened by each frame of 1/30 s.
class ScreensTest : public savetest::SaveTest {
protected:
    static constexpr int64_t Start = 1700000000;  // Unix seconds at the start of each test

    void SetUp() override {
        SaveTest::SetUp();
        // Takes a copy of all the device facts, changes one and sets the whole back, so the others
        // stay as they were.
        engine::DeviceFacts facts = engine::Device::Facts();
        facts.SystemLanguage = engine::Language::English;  // the texts start in English whatever the machine
        engine::Device::SetFacts(facts);
        game::TimeHelper::SetEndpoints("", "");
        // The clock gives microseconds and reads Seconds anew at each call: with Seconds at 0.5 it
        // returns 1700000000500000. The lambda holds this fixture's pointer, so it may only be
        // called while the fixture lives.
        game::TimeHelper::SetDeviceClock([this] { return static_cast<int64_t>((Start + Seconds) * 1e6); });
        // The result is dropped: the call is made so that the service is reached before a test
        // changes any energy.
        game::EnergyCountServices::Instance();
        RegisterTexts();
        engine::UiPackage::AddFromJson(nlohmann::ordered_json::parse(MainPackage));
        engine::UiPackage::AddFromJson(nlohmann::ordered_json::parse(PublicPackage));
        // The same size as the panels in MainPackage, so their coordinates describe the whole
        // screen.
        engine::UiRoot::Instance().SetScreenSize(750, 1624);
        // Lets each runtime frame tick the UI root too. The unscaled delta keeps the UI at full
        // speed if the game's time scale changes.
        engine::Runtime::Get().AddSystem(engine::Phase::UI, 0, [] {
            engine::UiRoot::Instance().TickAll(engine::Time::UnscaledDeltaTime());
        });
        game::RegisterInfoBarWindows();
        Store().PlayerLevel.SetValue(1);
    }
    // Undoes SetUp from the top down. The root is reset before the packages go, because its
    // windows were built from them, and the save fixture that everything stands on is torn down
    // last.
    void TearDown() override {
        engine::UiRoot::Instance().Reset();
        engine::UiPackage::RemoveAll();
        engine::Runtime::Get().Shutdown();
        SaveTest::TearDown();
    }

    // Each text is a script prefix followed by its id, so 1000001 reads en1000001 in English and
    // 简1000001 in simplified Chinese. A test can thus tell from a label both which id it uses and
    // which language it is in. An id missing from TextIds has no row here.
    static void RegisterTexts() {
        std::vector<game::LanguageConfig> rows;
        for (int id : TextIds) {
            game::LanguageConfig row;
            row.Id = id;
            row.English = "en" + std::to_string(id);
            row.ChineseSimplified = "简" + std::to_string(id);
            row.ChineseTraditional = "繁" + std::to_string(id);
            rows.push_back(row);
        }
        auto table = std::make_unique<game::LanguageConfigCategory>();
        table->Data = rows;
        // Register takes ownership, so table is null after this line.
        game::ConfigService::sharedInstance().Register(std::move(table));
        // The power display reads the hero's level rows.
        auto levels = std::make_unique<game::HeroLevelDataCategory>();
        // Both values grow in step with the level: level 3 has Atk 30 and Hp 300.
        for (int level = 1; level <= 10; ++level) {
            game::HeroLevelData row;
            row.Id = level;
            row.Atk = 10.0f * level;
            row.Hp = 100.0f * level;
            row.NeedExp = 100;
            levels->Data.push_back(row);
        }
        game::ConfigService::sharedInstance().Register(std::move(levels));
    }

    game::PlayerDataServices& Store() { return game::PlayerDataServices::Instance(); }
    game::UIServices& Ui() { return game::UIServices::Instance(); }

    // Web time must be there as soon as GetWebTime returns, as no frame is run to wait for it.
    // Tests of energy recovery call this before anything else, and SetUp leaves it out so that the
    // state before web time can be tested too. A failed ASSERT leaves only this helper: the
    // calling test is marked as failed but goes on.
    void ArriveWebTime() {
        game::TimeHelper::GetWebTime();
        ASSERT_TRUE(game::TimeHelper::IsGetWebTime());
    }
    /// One frame of 1/30 s; the device clock moves with it.
    void Frame() {
        // The clock moves before the frame runs, so code inside the frame already sees the time at
        // its end.
        Seconds += 1.0 / 30.0;
        engine::Runtime::Get().Frame(1.0 / 30.0);
    }
    void Run(double seconds) {
        // Rounds to the nearest whole frame: 0.3 s is 9 frames and 300 s is 9000. Without the 0.5,
        // a product that lands just under a whole number would lose a frame. Spans shorter than
        // 1/60 s run none.
        for (int i = 0, n = static_cast<int>(seconds * 30 + 0.5); i < n; ++i)
            Frame();
    }

    /// A touch down and up at the centre of the widget, through the root as the host delivers it.
    static void Tap(engine::Widget& widget) {
        // RootRect is in root units and HandlePointer takes screen pixels, hence the content
        // scale. For Btn_1 in the small package, with the bar at the origin, the centre is x = 155
        // + 70 = 225 and y = 1504 + 16 + 44 = 1564 before scaling. Because the touch goes through
        // the root, a widget that is hidden or covered does not get it. No frame passes between
        // down and up.
        const engine::UiRect r = widget.RootRect();
        const float s = engine::UiRoot::Instance().ContentScale();
        const float x = (r.X + r.Width / 2) * s, y = (r.Y + r.Height / 2) * s;
        auto& root = engine::UiRoot::Instance();
        root.HandlePointer({engine::PointerPhase::Down, engine::PointerButton::Primary, x, y});
        root.HandlePointer({engine::PointerPhase::Up, engine::PointerButton::Primary, x, y});
    }
    // Searches below the top level as well, so Btn_1 inside Com_Bottom or Text_RecoverTime inside
    // Btn_Energy is found by its bare name. The name is added to the failure message.
    static engine::Widget& Child(game::BaseUi& window, const std::string& name) {
        engine::Widget* found = window.Pane()->FindDeep(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // For a button this gives its title, which is how tests read Btn_Coin or Btn_Energy.
    static std::string TextOf(game::BaseUi& window, const std::string& name) {
        return Child(window, name).PlainText();
    }

    // Time passed since Start. A test may add to it directly to let time pass without running
    // frames.
    double Seconds = 0;
};

}  // namespace screenstest
