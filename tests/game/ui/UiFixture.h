/*
 * Builds the stage on which the UI tests run: three small packages written as JSON, two tones as
 * sounds, a language table and a window class that records its lifecycle. UiFixture loads these on
 * top of the media fixture, registers RecordingWindow under three window names, and hooks the UI
 * tick and the audio update into the frame loop. Tests then open windows with Open, let time pass
 * with Seconds, press widgets with Tap, and read back the recorded calls, the clicks and the
 * playing sounds. The stage, packages and widget pool are shared by the process, so TearDown
 * empties them before the base fixture goes.
 */
#pragma once

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Pcm.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Package.h"
#include "engine/ui/Root.h"
#include "engine/ui/Widgets.h"
#include "game/config/ConfigService.h"
#include "game/config/LanguageConfig.h"
#include "game/config/ProgressTables.h"
#include "game/frame/media/AudioServices.h"
#include "game/frame/media/AudioSourceBase.h"
#include "game/frame/media/SoundData.h"
#include "game/frame/save/DataSaveHelper.h"
#include "game/ui/BaseUi.h"
#include "game/ui/UIServices.h"
#include "tests/game/media/MediaFixture.h"
#include "tests/game/ui/TouchSupport.h"

namespace uitest {

// The packages repeat both ids as quoted "data" values, so a changed id has to be changed there as
// well.
constexpr int HelloText = 1000001;   // "Hello" / "你好" / "你好呀"
constexpr int NestedText = 1000002;  // "Deep" / "深"

/// The packages the frame opens, in small: Public (mask, toast), Battle (dialog, cover) and Main (test
/// windows, one with its own "UiInTrans").
inline const char* Packages[] = {
    R"({"name": "Public", "id": "pub00001", "components": {
      "Panel_HideMask": {"id": "m1", "width": 750, "height": 1624, "children": []},
      "Panel_Resurgence": {"id": "r1", "width": 750, "height": 1624, "children": []},
      "Com_TextTip": {"id": "t1", "width": 500, "height": 100,
        "transitions": [{"name": "play", "items": [
          {"time": 0, "type": "alpha", "tween": true, "duration": 1.0, "ease": "linear", "from": [1], "to": [0]}]}],
        "children": [{"type": "text", "name": "Text_Toast", "width": 500, "height": 100}]}}})",
    R"({"name": "Battle", "id": "bat00001", "components": {
      "Btn_Ok": {"id": "b1", "extension": "button", "width": 200, "height": 88,
                 "children": [{"type": "text", "name": "title", "width": 200, "height": 88}]},
      "Panel_ConfirmBack": {"id": "c1", "width": 750, "height": 1624, "children": [
        {"type": "text", "name": "Text_body", "x": 100, "y": 600, "width": 550, "height": 100},
        {"type": "component", "name": "Btn_Close", "src": "Btn_Ok", "x": 100, "y": 800},
        {"type": "component", "name": "Btn_Confirm", "src": "Btn_Ok", "x": 450, "y": 800}]},
      "Panel_ChangeLevelMask": {"id": "l1", "width": 750, "height": 1624,
        "transitions": [{"name": "LoadTrans", "items": [
          {"time": 0, "target": "Graph_Cover", "type": "alpha", "tween": true, "duration": 0.4, "ease": "linear",
           "from": [0], "to": [1]}]}],
        "children": [{"type": "graph", "name": "Graph_Cover", "width": 750, "height": 1624, "fill": "#1E2438"}]},
      "Panel_UpGrade": {"id": "u1", "width": 750, "height": 1624, "children": []}}})",
    R"({"name": "Main", "id": "man00001", "components": {
      "Btn_Tab": {"id": "b2", "extension": "button", "width": 200, "height": 88,
                  "children": [{"type": "text", "name": "title", "width": 200, "height": 88}]},
      "Com_Box": {"id": "x1", "width": 300, "height": 200,
                  "children": [{"type": "text", "name": "Text_Deep", "width": 300, "height": 60, "data": "1000002"}]},
      "Panel_Main": {"id": "p1", "width": 750, "height": 1624, "children": [
        {"type": "graph", "name": "AdaptivePanel", "x": 0, "y": 100, "width": 750, "height": 1000, "fill": "#1E2438"},
        {"type": "text", "name": "Text_Hello", "x": 24, "y": 24, "width": 700, "height": 60, "data": "1000001"},
        {"type": "text", "name": "Text_Fixed", "x": 24, "y": 90, "width": 700, "height": 60, "text": "Fixed"},
        {"type": "component", "name": "Com_Inner", "src": "Com_Box", "x": 24, "y": 200},
        {"type": "component", "name": "Btn_Go", "src": "Btn_Tab", "x": 275, "y": 1400, "title": "Go",
         "overrides": {"title": {"data": "1000001"}}}]},
      "Panel_Hero": {"id": "p2", "width": 750, "height": 1624, "children": [
        {"type": "component", "name": "Btn_Go", "src": "Btn_Tab", "x": 275, "y": 1400}]},
      "Panel_Setting": {"id": "p3", "width": 750, "height": 1624,
        "transitions": [{"name": "UiInTrans", "items": [
          {"time": 0, "type": "alpha", "tween": true, "duration": 0.3, "ease": "linear", "from": [0], "to": [1]}]}],
        "children": [{"type": "text", "name": "Text_Hello", "width": 700, "height": 60, "data": "1000001"}]}}})",
};

/// A test window that records its lifecycle, in order.
class RecordingWindow : public game::BaseUi {
public:
    // The overrides append their own name, so comparing the whole list checks order and count at
    // once. Tests clear it before the step they want to look at.
    std::vector<std::string> Calls;
    // A copy of what the latest SetValues brought; an opening that is refused because the window
    // already shows leaves it as it was.
    game::UiValues Values;
    // Not reset when the window closes, so it counts taps over all its openings.
    int Clicks = 0;

    void SetValues(const game::UiValues& values) override {
        BaseUi::SetValues(values);
        Values = values;
        Calls.push_back("SetValues");
    }
    void GetAllComponent() override {
        BaseUi::GetAllComponent();
        // Of the panels tests open with this class, Panel_Main and Panel_Hero have a Btn_Go;
        // Panel_Setting, Panel_Resurgence and Panel_UpGrade have none. Go() may be dereferenced
        // for the first two.
        _go = Bind<engine::Widget>("Btn_Go");
        Calls.push_back("GetAllComponent");
    }
    void AddEvent() override {
        BaseUi::AddEvent();
        ListenClick(_go, [this] { ++Clicks; });
        Calls.push_back("AddEvent");
    }
    void DelEvent() override {
        BaseUi::DelEvent();
        Calls.push_back("DelEvent");
    }
    void SetText() override {
        BaseUi::SetText();
        Calls.push_back("SetText");
    }
    engine::Widget* Go() const { return _go.Get(); }

protected:
    void OnInit() override {
        // Recorded before the base call, unlike in the other overrides, so that steps the base
        // runs from inside OnInit are listed after it.
        Calls.push_back("OnInit");
        BaseUi::OnInit();
    }
    void OnShown() override {
        BaseUi::OnShown();
        Calls.push_back("OnShown");
    }
    void OnHide() override {
        BaseUi::OnHide();
        Calls.push_back("OnHide");
    }

private:
    engine::Handle<engine::Widget> _go;
};

/// Real engine UI on the test's own stage, audio on the loopback device with the click and window
/// sounds, the language table, the save in a fresh folder and the clocks stepped by the frame.
class UiFixture : public mediatest::MediaFixture {
protected:
    void SetUp() override {
        // Has to come first: the save folder, Write and Resources used below belong to the base
        // fixture.
        MediaFixture::SetUp();
        engine::AudioDevice::Open({.Loopback = true});
        game::DataSaveHelper::SetSavePath(_folder);
        engine::BundleWriter sounds;
        // The entry names must match the ClipName of the sound rows in RegisterTables, and the
        // bundle must be written before it is loaded.
        sounds.Add("Click", engine::EntryType::Raw, Tone(0.2));
        sounds.Add("Window", engine::EntryType::Raw, Tone(0.3));
        Write("sounds", sounds);
        Resources->LoadBundle("Sounds");
        RegisterTables();
        for (const char* package : Packages)
            engine::UiPackage::AddFromJson(nlohmann::ordered_json::parse(package));
        // The same size as the full-screen panels in the packages, so layouts start out unscaled
        // and 375 is the horizontal centre.
        engine::UiRoot::Instance().SetScreenSize(750, 1624);
        // The UI gets unscaled time, so window animations go on while a test holds the time scale
        // at 0.
        engine::Runtime::Get().AddSystem(engine::Phase::UI, 0, [] {
            engine::UiRoot::Instance().TickAll(engine::Time::UnscaledDeltaTime());
        });
        engine::Runtime::Get().CreateObject("AudioDriver").AddComponent<AudioDriver>();
        // OpenWindow finds the class by a name made from the panel's: Panel_Main becomes
        // UIMainController. A test that opens another panel registers its name first, or gets
        // null.
        game::UIServices::RegisterWindow<RecordingWindow>("UIMainController");
        game::UIServices::RegisterWindow<RecordingWindow>("UIHeroController");
        game::UIServices::RegisterWindow<RecordingWindow>("UISettingController");
        // Measured after the size is set; a test that changes the size has to measure again.
        Ui().MeasureScreen();
        // The time scale is global and some tests set it to 0; left there, a delay in game time
        // would never end in a later test.
        engine::Time::SetTimeScale(1);
    }
    void TearDown() override {
        // The stage lets go of its windows before the packages they were built from are removed,
        // and the pool is emptied so that parked widgets do not count in the next test.
        engine::UiRoot::Instance().Reset();
        engine::UiPackage::RemoveAll();
        engine::UiPool::Clear();
        MediaFixture::TearDown();
    }

    static game::UIServices& Ui() { return game::UIServices::Instance(); }
    static RecordingWindow* Open(game::UiEnum which, game::WindowAnimationType animation, bool modal = false,
                                 game::UiLayer layer = game::UiLayer::Low, game::UiValues values = {}) {
        // Null when the window could not be made or is of another class. The package is fixed to
        // Main; tests that need another one call OpenWindow themselves.
        return dynamic_cast<RecordingWindow*>(
            Ui().OpenWindow(which, layer, game::UiPackageEnum::Main, modal, animation, std::move(values)));
    }
    // Counts 30 frames to a second and rounds halves up: 0.1 gives 3 frames, and 0.25 gives 7.5
    // and so 8. Keep checks a frame or more away from the moment something ends.
    static void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 30))); }
    /// Presses and releases the primary button on the widget's centre, through the root's input.
    static void Tap(engine::Widget& widget) { TapCentre(widget); }
    /// How many sources are playing the sound of that id now.
    static int Playing(int id) {
        int count = 0;
        for (const auto& source : game::AudioServices::Instance().PlayingAudio()) {
            const auto& data = source->SoundData();
            // Sources without data or without a table row are passed over, not followed.
            if (data && data->Config != nullptr && data->Config->Id == id) ++count;
        }
        return count;
    }

private:
    // A component gets one Update per frame, which is how the audio services move on while Seconds
    // steps.
    class AudioDriver final : public engine::Component {
    protected:
        void Update() override { game::AudioServices::Instance().Update(); }
    };

    static std::vector<uint8_t> Tone(double seconds) {
        engine::Pcm pcm;
        pcm.SampleRate = 22050;
        // A tone of 0.2 seconds has 0.2 * 22050 = 4410 samples.
        pcm.Samples.resize(static_cast<size_t>(seconds * pcm.SampleRate));
        // The peak of 6000 fits a 16-bit sample. The product is already a double when it is
        // divided, so the phase is not cut to whole numbers.
        for (size_t i = 0; i < pcm.Samples.size(); ++i)
            pcm.Samples[i] =
                static_cast<int16_t>(6000 * std::sin(2 * std::numbers::pi * 660 * i / pcm.SampleRate));
        return engine::EncodeWav(pcm);
    }
    static game::SoundConfig Sound(int id, std::string clip) {
        game::SoundConfig row;
        row.Id = id;
        row.ABName = "Sounds";
        row.ClipName = std::move(clip);
        row.Duration = 1;
        return row;
    }
    static game::LanguageConfig Text(int id, std::string english, std::string simplified,
                                     std::string traditional) {
        game::LanguageConfig row;
        row.Id = id;
        row.English = std::move(english);
        row.ChineseSimplified = std::move(simplified);
        row.ChineseTraditional = std::move(traditional);
        return row;
    }
    static void RegisterTables() {
        auto& config = game::ConfigService::sharedInstance();
        auto sounds = std::make_unique<game::SoundConfigCategory>();
        // These ids have to equal UiSound::Click and UiSound::Window, which the tests hand to
        // Playing.
        sounds->Data = {Sound(20001, "Click"), Sound(20002, "Window")};
        config.Register(std::move(sounds));
        auto texts = std::make_unique<game::LanguageConfigCategory>();
        // The three texts of an id all differ, so a test can tell from the text which language was
        // used.
        texts->Data = {Text(HelloText, "Hello", "你好", "你好呀"), Text(NestedText, "Deep", "深", "深呀")};
        config.Register(std::move(texts));
    }
};

}  // namespace uitest
