// build/playtest: the whole game on an off-screen host, driven by one command a line on standard input and
// answering each with one line, "ok ..." or "fail <reason>". Test equipment: play-throughs are scripts of
// these commands.

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/app/App.h"
#include "engine/assets/AssetService.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/net/FakeHttpTransport.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Package.h"
#include "engine/ui/Root.h"
#include "engine/ui/Widgets.h"
#include "game/actors/ControlState.h"
#include "game/actors/RoleAiAnimatorBase.h"
#include "game/actors/hero/HeroAi.h"
#include "game/actors/hero/HeroEquipController.h"
#include "game/actors/hero/HeroServices.h"
#include "game/actors/monster/MonsterAi.h"
#include "game/actors/monster/MonsterServices.h"
#include "game/battle/BattleMapServices.h"
#include "game/battle/BattleServices.h"
#include "game/battle/ChapterServices.h"
#include "game/battle/EquipServices.h"
#include "game/battle/HeroSkillServices.h"
#include "game/config/EquipTables.h"
#include "game/battle/LevelServices.h"
#include "game/battle/MapAI.h"
#include "game/combat/HeroSkill.h"
#include "game/combat/buffs/BuffBase.h"
#include "game/combat/buffs/BuffFactory.h"
#include "game/combat/skills/SkillAiBase.h"
#include "game/combat/skills/SkillEffectSwitch.h"
#include "game/config/ProgressTables.h"
#include "game/config/RoleTables.h"
#include "game/effects/SE_Bloom.h"
#include "game/frame/save/HeroSkillSaveData.h"
#include "game/start/GameController.h"
#include "game/start/GameStart.h"

namespace {

using engine::Widget;
using Json = nlohmann::ordered_json;

// Frames() turns the seconds of a command into a number of frames with this rate, so 2 s is 60
// frames.
constexpr double FramesPerSecond = 30;
constexpr double TapPatience = 15;   // seconds a tap waits for its target to be reachable
constexpr double UntilDefault = 60;  // seconds until and gone wait by default

// main() fills one of these from the command line before the Driver exists. The Driver keeps its
// own copy, as OpenWindow() and Shot() still read it later.
struct Options {
    engine::AppOptions App;
    bool Draw = false;
    // Kept in command-line order. A non-empty list also keeps the Driver from starting the game.
    std::vector<std::pair<std::string, bool>>
        Windows;        // package items opened as windows at start, modal or not
    std::string Texts;  // a column of the language table that fills the windows' text ids, or none
};

/// Fills every text field under `widget` whose custom data is a text id with that text in one column of
/// the cooked language table, as the game's windows do when they open. Only for windows the driver opens.
void FillTexts(Widget& widget, const Json& table, const std::string& column) {
    // The label holds its id as text, so the row's number is turned into text to compare: row Id
    // 12 matches the data "12". The search goes on after a match, so with two rows of one id the
    // later one wins. A row without the column gives an empty text.
    if (auto* label = widget.As<engine::Label>(); label != nullptr && !label->Data().empty()) {
        for (const Json& row : table) {
            if (std::to_string(row.value("Id", 0)) == label->Data()) label->SetText(row.value(column, ""));
        }
    }
    // The recursion covers the whole subtree, hidden children included, so parts that are shown
    // later have their texts already.
    if (auto* container = widget.As<engine::Container>()) {
        for (size_t i = 0; i < container->ChildCount(); ++i)
            FillTexts(container->ChildAt(i), table, column);
    }
}

/// A window the driver opens from a package item by itself (for fixture scripts): any "Btn_Close" in it
/// closes it.
class DriverWindow final : public engine::Window {
protected:
    void OnInit() override {
        // A pane that is missing or is not a container has no button to look for, and the window
        // simply stays without one.
        auto* pane = ContentPane() != nullptr ? ContentPane()->As<engine::Container>() : nullptr;
        if (pane == nullptr) return;
        if (Widget* close = pane->FindDeep("Btn_Close")) {
            // The click callback holds a handle and tests it on every call, so a click after the
            // handle has gone empty does nothing.
            engine::Handle<Widget> self(this);
            close->OnClick.Add([self](engine::UiEvent&) {
                if (auto* window = self.Get() ? self->As<engine::Window>() : nullptr) window->Hide();
            });
        }
    }
};

// Runs the game and any fixture windows on an engine app and works them through text commands.
// Run() passes a line to Dispatch(), which finds widgets by path, injects touches or asks the
// game's services, and fills in one answer. App time moves on through Step(), so nothing happens
// in the game between two commands. Injected input takes effect in the frames that are stepped
// after it, and widget pointers are looked up anew for each command because those frames may
// change the tree.
class Driver {
public:
    // The monkey's random numbers start from the same seed as the host, so one --seed value fixes
    // both.
    explicit Driver(const Options& options)
        : _options(options), _app(options.App), _random(options.App.Host.Seed) {
        // Drawing is set before a window opens or the game starts, so it already holds for their
        // first frame.
        _app.SetDrawing(options.Draw);
        for (const auto& [url, modal] : options.Windows)
            OpenWindow(url, modal);
        // The real game, started as the game's own entry point starts it; fixture windows replace it.
        if (options.Windows.empty()) game::StartGame(_app);
    }

    /// True once the game's start-up could not go on: the driver stops, as the game would.
    static bool GameFailed() { return game::GameExitCode() != 0; }

    /// Runs one command line and answers it. False when the command failed.
    bool Run(const std::string& line) {
        // The stream is handed on just behind the command word, and each command reads its own
        // arguments from there. An exception from a command becomes a "fail error: ..." answer
        // instead of ending the process, so the script goes on with its next line.
        std::istringstream words(line);
        std::string command;
        words >> command;
        std::string answer;
        bool ok = false;
        try {
            ok = Dispatch(command, words, line, answer);
        } catch (const std::exception& error) {
            answer = std::string("error: ") + error.what();
        }
        // The space is left out when there is no answer, giving a bare "ok". The flush matters
        // when output goes to a pipe: a script that waits for this answer before sending its next
        // command would otherwise wait forever.
        std::printf("%s%s%s\n", ok ? "ok" : "fail", answer.empty() ? "" : " ", answer.c_str());
        std::fflush(stdout);
        return ok;
    }

    // One more frame runs after the request so that the app can act on it. It calls the app
    // directly and not through Step(), which would throw here if the game's start-up had failed.
    void Quit() {
        _app.GetHost().RequestQuit();
        _app.Frame();
    }

private:
    void OpenWindow(const std::string& url, bool modal) {
        // An item that cannot be created costs a warning and leaves the other windows to open. The
        // commands that name it then fail because no such window is showing.
        auto pane = engine::UiPackage::CreateFromUrl(url);
        if (!pane) {
            engine::Log::Warning("playtest: no item {} to open", url);
            return;
        }
        auto window = std::make_unique<DriverWindow>();
        // The window takes the pane's name because Find() compares the first step of a path with
        // window names.
        window->SetName(pane->Name());
        // The texts go in while the pane is still held here; the move into the window below leaves
        // this pointer empty. Without a column name, or without the table, the labels keep what
        // the package gave them.
        if (!_options.Texts.empty()) {
            if (auto table = engine::AssetService::GetTable("config", "LanguageConfig"))
                FillTexts(*pane, *table, _options.Texts);
        }
        window->SetContentPane(std::move(pane));
        window->SetModal(modal);
        // A modal window gets the higher order, so it sorts above the plain ones whichever was
        // opened first.
        window->SetSortingOrder(modal ? 40 : 20);
        // The root takes ownership of the window and hands back a reference, on which Show() is
        // called.
        engine::UiRoot::Instance().AddWindow(std::move(window)).Show();
    }

    // Runs whole frames one after another; zero frames do nothing. The waiting and touching
    // commands all pass through here.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // Tested before each frame, so a start-up failure in one frame stops the loop ahead of
            // the next. Run() turns the exception into the answer, and main() then leaves its
            // loop.
            if (GameFailed())
                throw std::runtime_error("start-up cannot go on: " + game::GameController::StartupError());
            _app.Frame();
            // The loopback device has just mixed this frame's sound: keep its loudest sample.
            if (engine::AudioDevice::IsOpen()) {
                // Samples swing both ways around zero, so the absolute value counts: -0.8 is
                // louder than 0.5. The maximum builds up over frames until "stats" reads and
                // clears it.
                for (float sample : engine::AudioDevice::Get().LastRendered())
                    _loudest = std::max(_loudest, std::abs(sample));
            }
        }
    }
    // Rounds to the nearest frame: 0.04 s is 1.2 frames and gives 1, while 0.01 s is 0.3 and gives
    // 0. Negative times give 0.
    static int Frames(double seconds) {
        return std::max(0, static_cast<int>(std::lround(seconds * FramesPerSecond)));
    }

    /// A widget by path: a window's name, then child names (at any depth below the step before) or list
    /// positions.
    Widget* Find(const std::string& path, std::string* reason = nullptr) {
        // Empty steps are dropped, so "Main//Btn/" means the same as "Main/Btn".
        std::vector<std::string> steps;
        std::stringstream parts(path);
        for (std::string step; std::getline(parts, step, '/');) {
            if (!step.empty()) steps.push_back(step);
        }
        // `reason` is written on failure alone and may be null for callers such as Visible() that
        // just need a yes or no.
        auto fail = [&](const std::string& why) -> Widget* {
            if (reason != nullptr) *reason = why;
            return nullptr;
        };
        if (steps.empty()) return fail("an empty path");
        Widget* at = nullptr;
        // The loop does not stop at the first match, so among showing windows of one name the last
        // in the list is taken.
        for (engine::Window* window : engine::UiRoot::Instance().ShowingWindows()) {
            if (window->Name() == steps[0]) at = window;
        }
        if (at == nullptr) return fail("no window " + steps[0] + " is showing");
        for (size_t i = 1; i < steps.size(); ++i) {
            // Each further step needs a container to search in. "Main/Title/Icon" fails at "Icon"
            // when Title is a plain label.
            auto* container = at->As<engine::Container>();
            if (container == nullptr) return fail(steps[i - 1] + " holds nothing");
            const std::string& step = steps[i];
            // A step made of digits alone is read as a position, so a child whose name is just a
            // number cannot be found by that name. A number too large for an int makes stoi throw,
            // which Run() answers as an error.
            const bool number = step.find_first_not_of("0123456789") == std::string::npos;
            Widget* next = nullptr;
            if (number) {
                const int index = std::stoi(step);
                // In a list the number is an item index, the same numbering that WalkTree() prints
                // through IndexOf(). In other containers it is the child index, checked against
                // the child count.
                if (auto* list = at->As<engine::ListView>()) {
                    next = list->ItemAt(index);
                } else if (index < static_cast<int>(container->ChildCount())) {
                    next = &container->ChildAt(static_cast<size_t>(index));
                }
            } else {
                next = container->FindDeep(step);
            }
            if (next == nullptr) return fail("no " + step + " in " + steps[i - 1]);
            at = next;
        }
        return at;
    }

    // Looks at the widget's own alpha and at its being on stage, not at what covers it; whether a
    // touch gets through is settled by TouchPoint(). A path that leads nowhere counts as not
    // visible, which is what "gone" relies on.
    bool Visible(const std::string& path) {
        Widget* widget = Find(path);
        return widget != nullptr && widget->OnStage() && widget->Alpha() > 0;
    }

    // In the root's units, the same that "drag" takes for its distances, so numbers from "tree"
    // can be used there directly.
    Json Rect(const Widget& widget) {
        const engine::UiRect r = widget.RootRect();
        return Json::array({r.X, r.Y, r.Width, r.Height});
    }

    // Takes UI units and gives the host pixels: with a content scale of 2, (100, 50) is injected
    // at (200, 100). It just queues the event, so callers follow it with Step() to have a frame
    // handle it.
    void Touch(const engine::Vec2& units, engine::PointerPhase phase, engine::PointerButton button) {
        const float scale = engine::UiRoot::Instance().ContentScale();
        _app.GetHost().InjectPointer({phase, button, units.x * scale, units.y * scale});
    }

    static engine::Vec2 Centre(const Widget& widget) {
        const engine::UiRect r = widget.RootRect();
        return {r.X + r.Width / 2, r.Y + r.Height / 2};
    }

    /// Where a touch lands on the widget: its centre when nothing covers that, else the first point of a
    /// grid over it that a touch reaches (the backdrop around a dialog is touched beside the dialog).
    static std::optional<engine::Vec2> TouchPoint(Widget& widget) {
        engine::UiRoot& root = engine::UiRoot::Instance();
        if (!widget.VisibleInTree()) return std::nullopt;
        // The centre is the cheap case and also gives steady taps; the grid below is searched when
        // something covers it.
        if (root.Reaches(widget)) return Centre(widget);
        const engine::UiRect r = widget.RootRect();
        constexpr int Steps = 16;
        for (int row = 0; row < Steps; ++row) {
            for (int column = 0; column < Steps; ++column) {
                // The added half puts each point in the middle of its cell, away from the widget's
                // edges. On a width of 160 the columns lie at 5, 15 and so on up to 155.
                const engine::Vec2 at{r.X + r.Width * (column + 0.5f) / Steps,
                                      r.Y + r.Height * (row + 0.5f) / Steps};
                // The hit test may return a child of the widget, so the parents are climbed:
                // touching the label on a button counts as reaching the button.
                for (Widget* hit = root.HitTestRoot(at); hit != nullptr; hit = hit->Parent()) {
                    if (hit == &widget) return at;
                }
            }
        }
        return std::nullopt;
    }

    bool Tap(const std::string& path, engine::PointerButton button, std::string& answer) {
        std::string reason;
        // Tries on every frame until the patience runs out, so scripts need no "until" before a
        // tap on something that is still opening. With 15 s this is 451 tries, the first of them
        // before a frame has passed.
        for (int frame = 0; frame <= Frames(TapPatience); ++frame) {
            // Searched again on each try because a frame may have created, replaced or removed the
            // widget since the last one.
            Widget* widget = Find(path, &reason);
            const std::optional<engine::Vec2> point =
                widget != nullptr && widget->OnStage() ? TouchPoint(*widget) : std::nullopt;
            if (point) {
                const engine::Vec2 at = *point;
                // Press and release get a frame each, so the UI sees them as separate events. Both
                // use the copied point: the press may move or destroy the widget, which is not
                // touched again.
                Touch(at, engine::PointerPhase::Down, button);
                Step();
                Touch(at, engine::PointerPhase::Up, button);
                Step();
                return true;
            }
            // Find() has filled in the reason if there was no widget; this covers one that exists
            // but is hidden or covered. The last try's reason becomes the answer.
            if (widget != nullptr) reason = path + " cannot be reached by a touch";
            Step();
        }
        answer = reason;
        return false;
    }

    void WalkTree(Widget& widget, const std::string& path, Json& out) {
        // A hidden widget drops out with everything below it.
        if (!widget.Visible()) return;
        // The ordered JSON type keeps the keys as inserted: path, rect, then text if there is any.
        // Entries go into one flat array, parents ahead of their children.
        Json entry{{"path", path}, {"rect", Rect(widget)}};
        const std::string text = widget.PlainText();
        if (!text.empty()) entry["text"] = text;
        out.push_back(entry);
        auto* container = widget.As<engine::Container>();
        if (container == nullptr) return;
        auto* list = widget.As<engine::ListView>();
        for (size_t i = 0; i < container->ChildCount(); ++i) {
            Widget& child = container->ChildAt(i);
            std::string name = child.Name();
            // Items of a list are named by their item index and nameless children by their child
            // index, matching the way Find() reads a numeric step.
            if (list != nullptr && list->IndexOf(child) >= 0) name = std::to_string(list->IndexOf(child));
            if (name.empty()) name = std::to_string(i);
            WalkTree(child, path + "/" + name, out);
        }
    }

    // Counts the widget itself and its visible descendants. A hidden one gives 0 for its whole
    // subtree, the same rule as in WalkTree().
    size_t CountWidgets(Widget& widget) {
        if (!widget.Visible()) return 0;
        size_t count = 1;
        if (auto* container = widget.As<engine::Container>()) {
            for (size_t i = 0; i < container->ChildCount(); ++i)
                count += CountWidgets(container->ChildAt(i));
        }
        return count;
    }

    bool Shot(const std::string& file, std::string& answer) {
        // The picture needs a drawn frame even when the run goes without drawing, so drawing is
        // switched on for this one frame.
        engine::SceneRenderer::Get().SetDrawing(true);
        _app.Frame(false);
        // The pixels are read between the frame and Present(), which is called by hand here for
        // that reason.
        const std::vector<uint8_t> pixels = _app.GetHost().ReadPixels();
        _app.GetHost().Present();
        // Goes back to the --draw setting before the file is written, so a failed write cannot
        // leave drawing switched on.
        engine::SceneRenderer::Get().SetDrawing(_options.Draw);
        const int w = _app.GetHost().Width(), h = _app.GetHost().Height();
        // Four bytes a pixel with no padding between rows: a 100 pixel wide picture has rows of
        // 400 bytes. The writer returns 0 on failure.
        if (stbi_write_png(file.c_str(), w, h, 4, pixels.data(), w * 4) == 0) {
            answer = "cannot write " + file;
            return false;
        }
        answer = file;
        return true;
    }

    // Tries the command names in turn. In `return answer = "...", false` the comma operator sets
    // the answer first and then returns false, so a failure with its reason fits on one line.
    bool Dispatch(const std::string& command, std::istringstream& words, const std::string& line,
                  std::string& answer) {
        // Takes the rest of the line as one argument, without its leading spaces but with inner
        // and trailing ones. It uses up the stream, so a command calls it once and after its other
        // arguments.
        auto rest = [&] {
            std::string text;
            std::getline(words, text);
            const size_t start = text.find_first_not_of(' ');
            return start == std::string::npos ? std::string() : text.substr(start);
        };
        if (command == "wait") {
            double seconds = -1;
            // "wait 0" is valid and runs no frame; a missing, malformed or negative number gives
            // the usage line.
            if (!(words >> seconds) || seconds < 0) return answer = "usage: wait S", false;
            Step(Frames(seconds));
            return true;
        }
        if (command == "until" || command == "gone") {
            std::string paths;
            double seconds = UntilDefault;
            if (!(words >> paths)) return answer = "usage: " + command + " PATH [S]", false;
            // The time is optional: with nothing left on the line the read stops before it touches
            // `seconds`, and the default stays.
            words >> seconds;
            std::vector<std::string> choices;
            std::stringstream split(paths);
            // "until A|B" waits for whichever comes first, so a script can branch on the answer,
            // which is the path that matched.
            for (std::string p; std::getline(split, p, '|');)
                choices.push_back(p);
            // There is one check more than there are frames: 1 s means 31 checks around 30 frames,
            // and 0 s is a single check without running a frame.
            for (int frame = 0; frame <= Frames(seconds); ++frame) {
                for (const std::string& path : choices) {
                    // One comparison serves both commands: "until" wants a visible path, "gone"
                    // one that is not. With several paths, "gone" is content as soon as one of
                    // them is not visible.
                    if ((command == "until") == Visible(path)) {
                        answer = path;
                        return true;
                    }
                }
                if (frame < Frames(seconds)) Step();
            }
            answer = paths + (command == "until" ? " did not show" : " did not go") + " within " +
                     std::to_string(seconds) + " s";
            return false;
        }
        if (command == "tap" || command == "rtap") {
            std::string path;
            if (!(words >> path)) return answer = "usage: " + command + " PATH", false;
            return Tap(path,
                       command == "tap" ? engine::PointerButton::Primary : engine::PointerButton::Secondary,
                       answer);
        }
        if (command == "drag") {
            std::string path;
            double dx = 0, dy = 0, seconds = 0;
            if (!(words >> path >> dx >> dy >> seconds) || seconds < 0)
                return answer = "usage: drag PATH DX DY S", false;
            std::string reason;
            Widget* widget = Find(path, &reason);
            if (widget == nullptr) return answer = reason, false;
            // Unlike "tap", a drag neither waits nor looks for another point, because the press
            // goes to the centre and that has to be reachable right now.
            if (!engine::UiRoot::Instance().Reaches(*widget))
                return answer = path + " cannot be reached by a touch", false;
            const engine::Vec2 from = Centre(*widget);
            // At least one move is sent, so a drag of 0 s still travels to its end before the
            // release.
            const int frames = std::max(1, Frames(seconds));
            Touch(from, engine::PointerPhase::Down, engine::PointerButton::Primary);
            Step();
            for (int i = 1; i <= frames; ++i) {
                // For 0.1 s there are 3 moves, at 1/3, 2/3 and the full distance. With a frame
                // each for press and release, the drag takes 5 frames.
                const float t = static_cast<float>(i) / frames;
                Touch(from + engine::Vec2(dx, dy) * t, engine::PointerPhase::Move,
                      engine::PointerButton::Primary);
                Step();
            }
            // Released exactly where the last move ended, so the release adds no further motion.
            Touch(from + engine::Vec2(dx, dy), engine::PointerPhase::Up, engine::PointerButton::Primary);
            Step();
            return true;
        }
        if (command == "text" || command == "expect") {
            std::string path;
            if (!(words >> path))
                return answer = "usage: " + command + " PATH" + (command == "expect" ? " TEXT" : ""), false;
            std::string reason;
            Widget* widget = Find(path, &reason);
            if (widget == nullptr) return answer = reason, false;
            const std::string text = widget->PlainText();
            if (command == "text") return answer = text, true;
            // The wanted text may contain spaces, and the comparison is exact. With nothing after
            // the path, "expect" checks that the widget shows no text.
            const std::string wanted = rest();
            if (text == wanted) return true;
            answer = path + " shows \"" + text + "\", not \"" + wanted + "\"";
            return false;
        }
        if (command == "tree") {
            Json out = Json::array();
            for (engine::Window* window : engine::UiRoot::Instance().ShowingWindows()) {
                // A window and its content pane are one step of a path.
                Widget* pane = window->ContentPane();
                WalkTree(pane != nullptr ? *pane : *window, window->Name(), out);
            }
            // Dumped without indentation, which keeps the answer on a single line as the protocol
            // asks.
            answer = out.dump();
            return true;
        }
        if (command == "shot") {
            std::string file;
            if (!(words >> file)) return answer = "usage: shot FILE", false;
            return Shot(file, answer);
        }
        if (command == "stats") {
            engine::Runtime& runtime = engine::Runtime::Get();
            size_t widgets = 0;
            // Starts at the window itself, so the count includes windows and their content panes,
            // whereas "tree" lists the pane in place of the window.
            for (engine::Window* window : engine::UiRoot::Instance().ShowingWindows())
                widgets += CountWidgets(*window);
            const auto& stats = engine::SceneRenderer::Get().Stats();
            Json out{
                {"objects", runtime.ActiveScene().ObjectCount() + runtime.PersistentScene().ObjectCount()},
                {"widgets", widgets},
                {"actors", game::HeroServices::Instance().Heroes().size()},
                {"draws", stats.Draws},
                {"triangles", stats.Triangles},
                {"glow", game::ScreenEffects && game::ScreenEffects->IsActity()},
                {"sound", std::round(static_cast<double>(_loudest) * 1000) / 1000}};
            _loudest = 0;  // the next answer tells what played after this one
            answer = out.dump();
            return true;
        }
        if (command == "monkey") {
            int count = -1;
            if (!(words >> count) || count < 0) return answer = "usage: monkey N", false;
            Monkey(count);
            return true;
        }
        if (command == "background") {
            // background [S]: the app sleeps S seconds of device time (none by default), then comes back.
            double away = 0;
            const std::string seconds = rest();
            if (!seconds.empty()) {
                // Parsed from the remaining text so that "background" alone means 0 s while
                // "background soon" is refused. Infinite values are refused too, since the clock
                // is moved by this amount.
                std::istringstream in(seconds);
                if (!(in >> away) || away < 0 || !std::isfinite(away))
                    return answer = "usage: background [SECONDS]", false;
            }
            // The order matters: one frame runs with the pause set so that the app notices it, the
            // time passes while it is paused, and a last frame lets it see the return.
            _app.GetHost().SetPaused(true);
            Step();
            _app.GetHost().PassSimulatedTime(away);
            _app.GetHost().SetPaused(false);
            Step();
            return true;
        }
        if (command == "offline") {
            const std::string mode = rest();
            if (mode != "on" && mode != "off") return answer = "usage: offline on|off", false;
            // There is no transport to switch when the app was built without the simulated
            // network.
            if (_app.FakeNetwork() == nullptr) return answer = "the network is not simulated", false;
            _app.FakeNetwork()->SetOffline(mode == "on");
            return true;
        }
        if (command == "spawn") return Spawn(rest(), answer);
        if (command == "hp") return HeroHealth(rest(), answer);
        if (command == "actors") {
            // Either heroes or monsters are enough for an answer; skill objects by themselves do
            // not count as a battle.
            if (game::HeroServices::Instance().Heroes().empty() &&
                game::MonsterServices::Instance().Monsters().empty())
                return answer = "no battle is running", false;
            answer = Actors().dump();
            return true;
        }
        if (command == "level") {
            // Where the battle stands: its chapter, level and the tile it is fought on.
            const game::ChapterConfig* chapter = game::ChapterServices::Instance().CurChapterConfig();
            const game::LevelConfig* level = game::LevelServices::Instance().CurLevelConfig;
            const auto& map = game::BattleMapServices::Instance().CurMap;
            // All three must exist, because the answer reads an id from each of them.
            if (chapter == nullptr || level == nullptr || !map) return answer = "no level is running", false;
            answer = Json{{"chapter", chapter->Id}, {"level", level->Id}, {"map", map->MapConfigId}}.dump();
            return true;
        }
        if (command == "kill") {
            // The process ends at once, as when the phone's system kills it: no quit callback, no save.
            std::printf("ok\n");
            // Run() prints its answer once Dispatch() returns, which does not happen here, so "ok"
            // is printed and flushed by hand first.
            std::fflush(stdout);
            std::raise(SIGKILL);
        }
        if (command == "give") {
            // give ID: a new owned equipment item of that row, as a reward grants it.
            int id = 0;
            if (!(words >> id)) return answer = "usage: give ID", false;
            auto equip = game::EquipServices::Instance().AddEquip(id);
            // An item without a configuration row is reported like no item at all. On success the
            // answer is the item's own number, not the row id that was asked for.
            if (!equip || equip->EquipConfig() == nullptr) return answer = "no equipment " + std::to_string(id), false;
            answer = std::to_string(equip->Identify());
            return true;
        }
        if (command == "element") {
            int id = 0;
            if (!(words >> id)) return answer = "usage: element ID", false;
            std::shared_ptr<game::HeroAi> hero = game::HeroServices::Instance().GetMyHero();
            // The element goes to the player's hero, so there must be one and it must be active.
            if (!hero || !hero->IsActive()) return answer = "no battle is running", false;
            hero->AddElement(static_cast<game::ElementType>(id), 1);
            // A pick between levels has its skill's bundle loaded by the next level's start; this one is
            // cast in the running level, so the bundle loads now.
            game::BattleServices::Instance().StartLoadSkill(false);
            return true;
        }
        answer = "unknown command: " + line;
        return false;
    }

    /// hp N: the player's hero's health becomes N (0 fells it at its tree's next tick). Answers the waves of
    /// the level: how many have finished spawning and whether one is spawning now.
    static bool HeroHealth(const std::string& args, std::string& answer) {
        std::istringstream in(args);
        float hp = 0;
        if (!(in >> hp) || hp < 0) return answer = "usage: hp N", false;
        std::shared_ptr<game::HeroAi> hero = game::HeroServices::Instance().GetMyHero();
        if (!hero || !hero->IsActive()) return answer = "no hero standing", false;
        // Capped at the maximum: "hp 500" on a hero with a maximum of 300 sets 300. The answer
        // still says ok, so a script that cares reads the value back through "actors".
        hero->HP.CurrentVal = std::min(hp, hero->HP.MaxVal);
        const auto& monsters = game::MonsterServices::Instance();
        answer = Json{{"waves", monsters.CurWaves()}, {"spawning", !monsters.IsCreateMonsterCom()}}.dump();
        return true;
    }

    /// spawn ID LEVEL: a monster at a born point of the current tile, the points taken in turn.
    bool Spawn(const std::string& args, std::string& answer) {
        std::istringstream in(args);
        int id = 0;
        int level = 0;
        if (!(in >> id >> level) || level < 1) return answer = "usage: spawn ID LEVEL", false;
        const auto& map = game::BattleMapServices::Instance().CurMap;
        // Without a map there are no points either, and both cases give the same answer as a tile
        // with no born points.
        engine::Transform* points = map ? map->MonsterPoint() : nullptr;
        if (points == nullptr || points->ChildCount() == 0) return answer = "no battle is running", false;
        // Takes the points in rotation: with 3 of them, successive spawns use 0, 1, 2, 0. The
        // counter also moves on when the monster then cannot be created.
        const engine::Vec3 at = points->Child(_spawns++ % points->ChildCount()).Position();
        auto monster = game::MonsterServices::Instance().CreateMonster(id, level, at);
        if (!monster) return answer = "no monster " + std::to_string(id), false;
        // The same number appears as "identify" in the "actors" answer, so a script can follow
        // this one monster.
        answer = std::to_string(monster->Identify);
        return true;
    }

    /// What every role shows: kind, row, where it stands, health, mana, control states and buffs.
    static Json RoleEntry(const game::RoleAiBase& role, const char* kind, int configId) {
        // Two decimals keep the answer short and free of float noise: 1.2345 is shown as 1.23.
        // Widening to double first avoids digits that a rounded float would print.
        const auto round = [](float v) { return std::round(static_cast<double>(v) * 100) / 100; };
        // A role without a transform is reported at the origin, and a missing buff factory or
        // control state gives empty arrays, so the keys are the same for every role.
        const engine::Vec3 at = role.Transform ? role.Transform->Position() : engine::Vec3{0};
        Json buffs = Json::array();
        if (role.BuffFactory) {
            for (size_t i = 0; i < role.BuffFactory->Count(); ++i)
                buffs.push_back(role.BuffFactory->At(i)->BuffId);
        }
        Json states = Json::array();
        Json effects = Json::array();
        if (role.ControlState) {
            for (auto state : role.ControlState->States())
                states.push_back(static_cast<int>(state));
            for (auto effect : role.ControlState->DeStates())
                effects.push_back(static_cast<int>(effect));
        }
        return {{"kind", kind},
                {"id", configId},
                {"identify", role.Identify},
                {"position", {round(at.x), round(at.y), round(at.z)}},
                {"hp", round(role.HP.CurrentVal)},
                {"maxHp", round(role.HP.MaxVal)},
                {"mp", round(role.MP.CurrentVal)},
                {"states", states},
                {"effects", effects},
                {"buffs", buffs}};
    }

    /// Every actor of the running battle: kind, row, where it stands, health, mana, control, buffs, skills.
    static Json Actors() {
        // The list holds heroes first, then monsters, then skill objects, told apart by "kind".
        Json list = Json::array();
        for (const auto& hero : game::HeroServices::Instance().Heroes()) {
            const engine::Vec3 at = hero->Position();
            const engine::Vec3 facing = hero->Forward();
            Json buffs = Json::array();
            if (hero->BuffFactory) {
                for (size_t i = 0; i < hero->BuffFactory->Count(); ++i)
                    buffs.push_back(hero->BuffFactory->At(i)->BuffId);
            }
            Json skills = Json::array();
            for (const auto& skill : hero->EquipedSkills) {
                skills.push_back({{"id", skill->HeroSkillSaveData().Id},
                                  {"cooling", skill->IsCDing},
                                  {"left", skill->CurrentCDTime},
                                  {"level", skill->TempLevel}});
            }
            Json states = Json::array();
            Json effects = Json::array();
            if (hero->ControlState) {
                for (auto state : hero->ControlState->States())
                    states.push_back(static_cast<int>(state));
                for (auto effect : hero->ControlState->DeStates())
                    effects.push_back(static_cast<int>(effect));
            }
            std::string anim;
            // Layer 0 is asked for its state after making sure that a layer exists; otherwise the
            // name stays empty.
            if (hero->AiAnimator && hero->AiAnimator->Animator &&
                hero->AiAnimator->Animator->LayerCount() > 0)
                anim = hero->AiAnimator->Animator->GetCurrentStateInfo(0).Name;
            const auto round = [](float v) { return std::round(static_cast<double>(v) * 100) / 100; };
            // What the hero wears: the configuration ids its model was dressed in (parts, then the weapon).
            Json dressed = Json::array();
            if (const auto& model = hero->Model()) {
                for (int id : model->EquipIds())
                    dressed.push_back(id);
                dressed.push_back(model->WeaponId());
            }
            // Inactive heroes are listed with "active" false, unlike monsters. "control" reads
            // "Input" for any state other than Auto.
            list.push_back(
                {{"kind", "hero"},
                 {"id", game::HeroAi::HeroId},
                 {"identify", hero->Identify},
                 {"active", hero->IsActive()},
                 {"position", {round(at.x), round(at.y), round(at.z)}},
                 {"forward", {round(facing.x), round(facing.y), round(facing.z)}},
                 {"hp", round(hero->HP.CurrentVal)},
                 {"maxHp", round(hero->HP.MaxVal)},
                 {"mp", round(hero->MP.CurrentVal)},
                 {"control", hero->CurControlState == game::HeroControlState::Auto ? "Auto" : "Input"},
                 {"states", states},
                 {"effects", effects},
                 {"anim", anim},
                 {"model", dressed},
                 {"buffs", buffs},
                 {"skills", skills}});
        }
        for (const auto& monster : game::MonsterServices::Instance().Monsters()) {
            if (!monster->IsActive()) continue;
            // A monster without a configuration is shown with id 0.
            list.push_back(RoleEntry(*monster, "monster", monster->Config() ? monster->Config()->Id : 0));
        }
        for (const auto& skill : game::HeroSkillServices::Instance().SkillAiBases())
            list.push_back(SkillEntry(*skill));
        return list;
    }

    /// A skill object in flight: its skill, where it is, the look it shows, whether it has combined, and the
    /// damage it deals by element.
    static Json SkillEntry(game::SkillAiBase& skill) {
        const auto round = [](float v) { return std::round(static_cast<double>(v) * 100) / 100; };
        const engine::Vec3 at = skill.Position();
        // Stays 0 when the skill has no object or its object has no effect switch, so 0 does not
        // prove that a look was chosen.
        int look = 0;
        if (skill.GO) {
            if (auto* looks = skill.GO->GetComponent<game::SkillEffectSwitch>())
                look = static_cast<int>(looks->CurElementType);
        }
        Json hurts = Json::array();
        // The two lists are read in parallel as [type, damage] pairs, up to the end of the shorter
        // one: 2 types with 1 damage value give one pair.
        for (size_t i = 0; i < skill.HurtTypes.size() && i < skill.Hurts.size(); ++i)
            hurts.push_back({skill.HurtTypes[i], round(skill.Hurts[i])});
        return {{"kind", "skill"},
                {"id", skill.SkillId},
                {"identify", skill.Identify},
                {"active", skill.IsActive()},
                {"position", {round(at.x), round(at.y), round(at.z)}},
                {"look", look},
                {"combined", skill.IsCombineOther},
                {"endHurts", skill.EndHurtIds},
                {"hurts", hurts}};
    }

    /// Random taps, drags and short waits, mostly on widgets a touch would reach.
    void Monkey(int count) {
        for (int i = 0; i < count; ++i) {
            // Collected anew for each action, because the frames of the previous one may have
            // destroyed widgets. The pointers are used only before the next Step().
            std::vector<Widget*> targets;
            // A std::function, because the lambda has to call itself by name. Hidden widgets are
            // skipped with their subtrees, while an untouchable container is still searched for
            // touchable children.
            std::function<void(Widget&)> gather = [&](Widget& w) {
                if (!w.Visible()) return;
                if (w.Touchable() && w.Width() > 0 && w.Height() > 0) targets.push_back(&w);
                if (auto* c = w.As<engine::Container>()) {
                    for (size_t k = 0; k < c->ChildCount(); ++k)
                        gather(c->ChildAt(k));
                }
            };
            for (engine::Window* window : engine::UiRoot::Instance().ShowingWindows())
                gather(*window);
            // Rolls 0 to 5 tap and 6 to 7 drag, while 8 and 9 wait. Rolls below 7 aim at a widget,
            // so a drag on 7 starts at the random point, as does everything when there are no
            // targets.
            const int roll = _random.Range(0, 10);
            engine::Vec2 at{_random.Range(0.0f, engine::UiRoot::DesignWidth),
                            _random.Range(0.0f, engine::UiRoot::Instance().Height())};
            if (!targets.empty() && roll < 7)
                at =
                    Centre(*targets[static_cast<size_t>(_random.Range(0, static_cast<int>(targets.size())))]);
            if (roll < 6) {
                Touch(at, engine::PointerPhase::Down, engine::PointerButton::Primary);
                Step();
                Touch(at, engine::PointerPhase::Up, engine::PointerButton::Primary);
                Step();
            } else if (roll < 8) {
                const engine::Vec2 to =
                    at + engine::Vec2(_random.Range(-200.0f, 200.0f), _random.Range(-200.0f, 200.0f));
                Touch(at, engine::PointerPhase::Down, engine::PointerButton::Primary);
                // Six moves in equal parts, the third being half way. A frame runs before each
                // move, so the press is handled before the pointer travels.
                for (int f = 1; f <= 6; ++f) {
                    Step();
                    Touch(at + (to - at) * (f / 6.0f), engine::PointerPhase::Move,
                          engine::PointerButton::Primary);
                }
                Step();
                Touch(to, engine::PointerPhase::Up, engine::PointerButton::Primary);
                Step();
            } else {
                Step(_random.Range(3, 15));
            }
        }
    }

    Options _options;
    engine::App _app;
    // Drawn from by Monkey() alone, so the same seed and the same commands give the same rolls as
    // long as the same widgets are showing.
    engine::Random _random;
    size_t _spawns = 0;  ///< monsters spawned, to spread them over the born points
    float _loudest = 0;  ///< the loudest sample mixed since the last `stats`, 0..1
};

// "1280x720" gives 1280 and 720. "1280" has no x and fails; "x720" fails because atoi makes 0 of
// the empty part. The outputs may have been written even when the result is false.
bool ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    width = std::atoi(text.substr(0, x).c_str());
    height = std::atoi(text.substr(x + 1).c_str());
    return width > 0 && height > 0;
}

}  // namespace

// Exit codes: 0 when everything went well, 1 when a command or the game failed, 2 for a bad
// command line.
int main(int argc, char** argv) {
    Options options;
    // These hold for every run: off-screen, simulated time, loopback sound and a simulated
    // network. The seed and the size can be changed by the arguments below.
    options.App.Host.Offscreen = true;
    options.App.Host.SimulatedTime = true;
    options.App.Host.Seed = 1;
    options.App.LoopbackAudio = true;
    options.App.FakeNetwork = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but comes last fails this test, drops through to the final
        // branch and is reported as unknown.
        const bool hasValue = i + 1 < argc;
        if (arg == "--seed" && hasValue) {
            options.App.Host.Seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--draw") {
            options.Draw = true;
        } else if (arg == "--size" && hasValue) {
            if (!ParseSize(argv[++i], options.App.Host.Width, options.App.Host.Height)) {
                std::fprintf(stderr, "playtest: --size wants WIDTHxHEIGHT\n");
                return 2;
            }
        } else if (arg == "--data" && hasValue) {
            options.App.DataFolder = argv[++i];
        } else if (arg == "--texts" && hasValue) {
            options.Texts = argv[++i];
        } else if ((arg == "--window" || arg == "--modal") && hasValue) {
            // Both options may be repeated; each use adds one window, opened in the order given.
            options.Windows.emplace_back(argv[++i], arg == "--modal");
        } else {
            std::fprintf(stderr,
                         "playtest: unknown argument %s (known: --seed N, --draw, --size WxH, --data DIR, "
                         "--window URL, "
                         "--modal URL, --texts COLUMN)\n",
                         arg.c_str());
            return 2;
        }
    }
    // Once set it stays set: a failed command does not stop the script, but it does decide the
    // exit code.
    bool failed = false;
    try {
        // Built inside the try block so that an exception while starting the app or the game ends
        // in exit code 1 with a message. Exceptions from commands are caught in Run() already.
        Driver driver(options);
        for (std::string line; std::getline(std::cin, line);) {
            const size_t start = line.find_first_not_of(" \t");
            // Blank lines and comments get no answer, so whoever pairs commands with answers must
            // not count them.
            if (start == std::string::npos || line[start] == '#') continue;
            if (!driver.Run(line.substr(start))) failed = true;
            // Checked after the answer has been printed, so the script still learns which command
            // met the failure; the lines after it are not read.
            if (Driver::GameFailed()) break;
        }
        // Reached at the end of the input as well as after the break, so both ways of stopping go
        // through a requested quit.
        driver.Quit();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "[error] playtest: %s\n", error.what());
        return 1;
    }
    // The game's own state is asked as well, so a failed start-up gives 1 even when no command had
    // failed.
    return failed || Driver::GameFailed() ? 1 : 0;
}
