/*
 * Fills icon and quality-frame loaders for equipment and goods, and runs fixed tween recipes on
 * widgets. The picture setters look up a table row, build a URL in package Public and leave the
 * loader as it was when there is no row or frame. A recipe runs its start action at once, before
 * its first tween is made, and starts each later stage from the OnComplete of the stage before,
 * passing the widget handle and the complete action along by value. The only state shared between
 * calls is ItemConfig, which SetItemIcon writes.
 */
#include "game/ui/MorvHelper.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/ui/Root.h"
#include "engine/ui/Widgets.h"
#include "game/battle/Equip.h"
#include "game/battle/EquipServices.h"
#include "game/config/ConfigService.h"
#include "game/config/EquipTables.h"
#include "game/config/LanguageHelper.h"
#include "game/config/ProgressTables.h"
#include "game/frame/save/GameItem.h"

namespace game {
namespace {

using engine::Handle;
using engine::Tweens;
using engine::Widget;
using Action = MorvHelper::Action;

constexpr float OffScreen = 1.2f;  // screen widths a slide starts away from the centre

// Calling an empty std::function throws, so optional actions go through this check.
void Run(const Action& action) {
    if (action) action();
}

/// A linear tween tied to `widget`, writing through `set` while the widget lives.
std::shared_ptr<engine::Tween> Linear(const Handle<Widget>& widget, float from, float to, float seconds,
                                      std::function<void(Widget&, float)> set) {
    // The handle is resolved again at each step, so `set` is not called for a widget that has gone
    // since the tween began.
    auto tween = Tweens::To(from, to, seconds, [widget, set = std::move(set)](float value) {
        if (Widget* alive = widget.Get()) set(*alive, value);
    });
    tween->SetEase(engine::Ease::Linear).SetTarget(Handle<engine::Object>(widget.Get()));
    return tween;
}

void Uniform(Widget& widget, float scale) {
    widget.SetScale(scale, scale);
}

void SetUrl(engine::Loader& loader, const std::string& picture) {
    loader.SetUrl(MorvHelper::Public + picture);
}

// A widget that is neither a label nor a button keeps its text unchanged.
void SetShownText(Widget& widget, const std::string& text) {
    if (auto* label = widget.As<engine::Label>())
        label->SetText(text);
    else if (auto* button = widget.As<engine::Button>())
        button->SetTitle(text);
}

// Reads only the leading digits: "12/30" gives 12, while "x5", an empty text or a number too large
// for int leaves 0.
int ShownNumber(const Widget& widget) {
    const std::string text = const_cast<Widget&>(widget).PlainText();
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);  // anything else counts from 0
    return value;
}

}  // namespace

const game::ItemConfig* MorvHelper::ItemConfig = nullptr;

float MorvHelper::ScreenWidth() {
    return engine::UiRoot::Instance().ContentScale() * engine::UiRoot::DesignWidth;
}

// Grades 0 to 4 and 9 have a frame. Both background setters take "" to mean that the loader keeps
// what it shows, so a new grade needs a case here before it appears.
std::string MorvHelper::QualityFrameUrl(int quality) {
    const char* frame = nullptr;
    switch (quality) {
        case 0:
            frame = "pzbai";
            break;
        case 1:
            frame = "pzlan";
            break;
        case 2:
            frame = "pzzi";
            break;
        case 3:
            frame = "pzcheng";
            break;
        case 4:
            frame = "pzhong";
            break;
        case 9:
            frame = "pzlv";
            break;
        default:
            return "";
    }
    return std::string(Public) + frame;
}

void MorvHelper::SetEquipIcon(engine::Loader& loader, const Equip& equip) {
    if (const game::EquipConfig* row = equip.EquipConfig())
        SetUrl(loader, row->Icon);
    else
        engine::Log::Warning("SetEquipIcon: item {} has no equipment row", equip.Identify());
}

// Takes the grade from the equipment row. Unlike SetEquipIcon, it logs nothing when the row or the
// frame is missing.
void MorvHelper::SetEquipBg(engine::Loader& loader, const Equip& equip) {
    const game::EquipConfig* row = equip.EquipConfig();
    const std::string url = row != nullptr ? QualityFrameUrl(row->Quality) : "";
    if (!url.empty()) loader.SetUrl(url);
}

// The row holds a text id, not the name itself, so the label gets the text of the current language
// table. Without a row the label keeps its old text.
void MorvHelper::SetEquipNameText(engine::Label& text, const Equip& equip) {
    if (const game::EquipConfig* row = equip.EquipConfig())
        text.SetText(LanguageHelper::GetLanguage(row->Name));
}

// Picks one of two tables by the item's type. Equipment is looked up by row id; other goods are
// looked up by the type number itself, and their Id is not used.
void MorvHelper::SetItemIcon(engine::Loader& loader, const GameItem& item, bool identify) {
    const int type = static_cast<int>(item.Type);
    // This relies on the equipment kinds of GoodsId lying together from Equip to Shoes, both ends
    // included. A kind numbered outside that range would be looked up as goods.
    const bool equipment =
        type >= static_cast<int>(GoodsId::Equip) && type <= static_cast<int>(GoodsId::Shoes);
    const ConfigService& config = ConfigService::sharedInstance();
    if (equipment) {
        int rowId = item.Id;
        // Goes from the owned item's identity to its row id. If the item isn't owned or has no
        // row, the id falls to 0 and the lookup below decides.
        if (identify) {
            auto owned = EquipServices::Instance().GetEquip(item.Id);
            const game::EquipConfig* ownedRow = owned ? owned->EquipConfig() : nullptr;
            rowId = ownedRow != nullptr ? ownedRow->Id : 0;
        }
        if (const auto* row = config.TryGet<game::EquipConfig>(rowId))
            SetUrl(loader, row->Icon);
        else
            engine::Log::Warning("SetItemIcon: no equipment row for reward {}", item.Id);
        // Equipment leaves here, so ItemConfig still holds the result of the last goods lookup.
        return;
    }
    ItemConfig = config.TryGet<game::ItemConfig>(type);
    if (ItemConfig != nullptr)
        SetUrl(loader, ItemConfig->Icon);
    else
        engine::Log::Warning("SetItemIcon: no goods row {}", type);
}

// The grade comes from the item itself, not from a table row as in SetEquipBg.
void MorvHelper::SetItemBg(engine::Loader& loader, const GameItem& item) {
    const std::string url = QualityFrameUrl(item.Quality);
    if (!url.empty()) loader.SetUrl(url);
}

// Two stages of 0.5 s: the widget slides in from the left with its height scaled to 0, then
// unfolds to full height at the centre. `complete` runs after about 1 s.
void MorvHelper::DoShowTipAnim(Widget& component, Action complete) {
    Handle<Widget> widget(&component);
    component.SetX(-OffScreen * ScreenWidth());
    component.SetPivot(0.5f, 0.5f, true);
    component.SetScale(component.Scale().x, 0);
    Linear(widget, component.X(), LayoutCentreX, 0.5f, [](Widget& w, float x) {
        w.SetX(x);
    })->OnComplete([widget, complete] {
        Linear(widget, 0, 1, 0.5f, [](Widget& w, float y) {
            w.SetScale(w.Scale().x, y);
        })->OnComplete([complete] { Run(complete); });
    });
}

void MorvHelper::TextChange(Widget& object, float duration, int endValue, Action start, Action complete) {
    Handle<Widget> widget(&object);
    // The starting number is read before the start action runs, so a text set by that action
    // doesn't change where the count begins.
    const float from = static_cast<float>(ShownNumber(object));
    Run(start);
    // Each step shows the nearest whole number. Counting from 10 to 20 over 2 s, the value after
    // 0.5 s is 12.5, shown as 13.
    Linear(widget, from, static_cast<float>(endValue), duration <= 0 ? 1.0f : duration,
           [](Widget& w, float value) { SetShownText(w, std::to_string(std::lround(value))); })
        ->OnComplete([complete] { Run(complete); });
}

// Unfolds the widget for 1 s, fades it out for 0.5 s, then puts it back where it stood. Only the
// position is restored: alpha stays at 0, so a caller that shows the widget again must set it.
void MorvHelper::DoScaleTipAnim(Widget& component, Action complete) {
    Handle<Widget> widget(&component);
    const engine::Vec2 kept = component.Position();
    component.SetScale(component.Scale().x, 0);
    component.SetX(0.5f * ScreenWidth());
    Linear(widget, 0, 1, 1, [](Widget& w, float y) {
        w.SetScale(w.Scale().x, y);
    })->OnComplete([widget, kept, complete] {
        // The fade starts from the current alpha, so a widget that is already half transparent
        // doesn't flash to full first.
        Linear(widget, widget ? widget->Alpha() : 1, 0, 0.5f, [](Widget& w, float a) {
            w.SetAlpha(a);
        })->OnComplete([widget, kept, complete] {
            // The position goes back only after the fade, when the jump can't be seen.
            if (widget) widget->SetPosition(kept.x, kept.y);
            Run(complete);
        });
    });
}

// Slides in from the right (`dir` true) or the left, then jumps a little past the centre and
// settles back. With a ScreenWidth of 750 and `dir` true, x runs from 900 to 375, jumps to 315 and
// returns to 375. Both legs take `seconds`, so the default of 0.2 makes 0.4 s in all.
void MorvHelper::HorizontalMove(Widget& object, Action start, Action complete, bool dir, float duration) {
    Handle<Widget> widget(&object);
    const float seconds = duration == 0 ? 0.2f : duration;
    const float from = (dir ? OffScreen : -OffScreen) * ScreenWidth();
    const float overshoot = 0.5f * ScreenWidth() + (dir ? -60.0f : 60.0f);
    object.SetPivot(0.5f, 0.5f, true);
    Run(start);
    Linear(widget, from, LayoutCentreX, seconds, [](Widget& w, float x) {
        w.SetX(x);
    })->OnComplete([widget, overshoot, seconds, complete] {
        // If the widget has gone by now, the move ends here and `complete` isn't run.
        if (!widget) return;
        widget->SetX(overshoot);
        // The settle back to the centre ends the move; its action runs once, at that end.
        Linear(widget, overshoot, LayoutCentreX, seconds, [](Widget& w, float x) {
            w.SetX(x);
        })->OnComplete([complete] { Run(complete); });
    });
}

// With `revise` the widget pops in, scaling 0 to 1.4 to 1; without it, it pops out, 1 to 1.4 to 0.
// The legs take 0.3 s and 0.1 s.
void MorvHelper::DoScale(Widget& object, Action start, Action complete, bool revise) {
    Handle<Widget> widget(&object);
    const float from = revise ? 0.0f : 1.0f;
    object.SetPivot(0.5f, 0.5f, true);
    Uniform(object, from);
    Run(start);
    Linear(widget, from, 1.4f, 0.3f, Uniform)->OnComplete([widget, revise, complete] {
        const float now = widget ? widget->Scale().x : 1.4f;
        Linear(widget, now, revise ? 1.0f : 0.0f, 0.1f, Uniform)->OnComplete([complete] { Run(complete); });
    });
}

// Stamps the widget down: scale 6 to 1 in 0.2 s, then a small bounce to 1.05 and back, 0.1 s each
// way.
void MorvHelper::DoScaleSeal(Widget& object, Action start, Action complete) {
    Handle<Widget> widget(&object);
    object.SetPivot(0.5f, 0.5f, true);
    // The widget is hidden while the start action runs, and is shown afterwards whatever that
    // action did to its visibility.
    object.SetVisible(false);
    Run(start);
    object.SetVisible(true);
    Linear(widget, 6, 1, 0.2f, Uniform)->OnComplete([widget, complete] {
        Linear(widget, 1, 1.05f, 0.1f, Uniform)->OnComplete([widget, complete] {
            Linear(widget, 1.05f, 1, 0.1f, Uniform)->OnComplete([complete] { Run(complete); });
        });
    });
}

void MorvHelper::DoAlpha(Widget& object, Action start, Action complete, bool toView) {
    Handle<Widget> widget(&object);
    const float from = toView ? 0.0f : 1.0f;
    object.SetAlpha(from);
    Run(start);
    // `1 - from` is the opposite end: 0 to 1 when `toView` is set, otherwise 1 to 0. Only alpha
    // changes, so a faded-out widget still counts as visible.
    Linear(widget, from, 1 - from, 0.5f, [](Widget& w, float a) { w.SetAlpha(a); })->OnComplete([complete] {
        Run(complete);
    });
}

// Flies the widget from `startPos` to `endPos` in 0.5 s, pulses it to 1.2 and back in 0.2 s, then
// hides it.
void MorvHelper::DoMove(Widget& object, engine::Vec2 startPos, engine::Vec2 endPos, Action start,
                        Action complete) {
    Handle<Widget> widget(&object);
    object.SetVisible(true);
    Run(start);
    // Placed after the start action, so a position set by that action is overwritten.
    object.SetPosition(startPos.x, startPos.y);
    // Linear drives a single float, so the position gets its own tween, with the same ease and
    // target.
    auto move = Tweens::To(startPos, endPos, 0.5f, [widget](engine::Vec2 p) {
        if (widget) widget->SetPosition(p.x, p.y);
    });
    move->SetEase(engine::Ease::Linear).SetTarget(Handle<engine::Object>(&object));
    move->OnComplete([widget, complete] {
        if (widget) widget->SetPivot(0.5f, 0.5f, true);
        Linear(widget, 1, 1.2f, 0.1f, Uniform)->OnComplete([widget, complete] {
            const float now = widget ? widget->Scale().x : 1.2f;
            Linear(widget, now, 1, 0.1f, Uniform)->OnComplete([widget, complete] {
                // Hidden before `complete` runs, so that action may show the widget again.
                if (widget) widget->SetVisible(false);
                Run(complete);
            });
        });
    });
}

}  // namespace game
