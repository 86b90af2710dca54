/*
 * Plays a list of timed items by working out, for any moment, the value of each target's property
 * and applying it. Start sets the direction, rounds and delay; Advance then moves the clock,
 * applies the values and fires the hooks passed, in that order. The items must stay sorted by
 * time, because ApplyAt lets later ones override earlier ones.
 */
#include "engine/ui/Transition.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Widget.h"

namespace engine {

void Transition::AddItem(Item item) {
    // A duration counts only when tweened: an item at 1 with duration 2 ends at 3 tweened, at 1
    // otherwise.
    _total = std::max(_total, item.Time + (item.Tweened ? item.Duration : 0.0f));
    _items.push_back(std::move(item));
    // Stable, so of two items at the same time the one added last wins in ApplyAt.
    std::stable_sort(_items.begin(), _items.end(),
                     [](const Item& a, const Item& b) { return a.Time < b.Time; });
}

void Transition::Play(int times, float delay, std::function<void()> complete) {
    Start(false, times, delay, std::move(complete));
}

void Transition::PlayReverse(int times, float delay, std::function<void()> complete) {
    Start(true, times, delay, std::move(complete));
}

void Transition::Start(bool reversed, int times, float delay, std::function<void()> complete) {
    _reversed = reversed;
    // Zero plays once. A negative count is never decremented, so it repeats until stopped.
    _timesLeft = times == 0 ? 1 : times;
    _delay = delay;
    _complete = std::move(complete);
    _playing = true;
    _paused = false;
    _time = reversed ? _total : 0;
    if (delay <= 0) {
        // The first frame shows at once, so a window never flashes its final look before it animates.
        ApplyAt(_time);
        // Starts outside the timeline, because FireHooks leaves out its starting point and would
        // miss a hook right at the first moment.
        FireHooks(reversed ? _total + 1 : -1, _time);
        // With no length there is nothing to wait for, so the round ends at once.
        if (_total <= 0) Advance(0);
    }
}

// Hooks not yet reached do not fire. The completion is dropped unless `processCallback` is set.
void Transition::Stop(bool setToComplete, bool processCallback) {
    if (!_playing) return;
    _playing = false;
    if (setToComplete) ApplyAt(_reversed ? 0 : _total);
    auto complete = std::move(_complete);
    _complete = nullptr;
    if (processCallback && complete) complete();
}

void Transition::SetHook(const std::string& label, std::function<void()> callback) {
    _hooks[label] = std::move(callback);
}

Widget* Transition::TargetOf(const Item& item) const {
    if (_owner == nullptr) return nullptr;
    if (item.Target.empty()) return _owner;
    return _owner->GetChild(item.Target);
}

void Transition::ApplyAt(float time) {
    // For each target and property the last item that has begun decides the value.
    std::map<std::pair<std::string, Item::Kind>, const Item*> decided;
    for (const Item& item : _items) {
        if (item.What == Item::Kind::Hook || item.Time > time + 1e-6f) continue;
        decided[{item.Target, item.What}] = &item;
    }
    for (const auto& [key, item] : decided) {
        Widget* target = TargetOf(*item);
        if (target == nullptr) continue;
        Vec4 v = item->To;
        // A tween without duration takes `To` directly, which avoids dividing by zero. Otherwise a
        // curve value of 0.5 between 10 and 30 gives 20.
        if (item->Tweened && item->Duration > 0) {
            const float t = Evaluate(item->Curve, (time - item->Time) / item->Duration);
            v = item->From + (item->To - item->From) * t;
        }
        switch (item->What) {
            case Item::Kind::XY:
                target->SetPosition(v.x, v.y);
                break;
            case Item::Kind::Size:
                target->SetSize(v.x, v.y);
                break;
            case Item::Kind::Scale:
                target->SetScale(v.x, v.y);
                break;
            case Item::Kind::Pivot:
                target->SetPivot(v.x, v.y, target->PivotAsAnchor());
                break;
            case Item::Kind::Alpha:
                target->SetAlpha(v.x);
                break;
            case Item::Kind::Rotation:
                target->SetRotation(v.x);
                break;
            case Item::Kind::Color:
                target->SetTint({v.x, v.y, v.z, v.w});
                break;
            case Item::Kind::Visible:
                target->SetVisible(v.x != 0);
                break;
            case Item::Kind::Hook:
                break;
        }
    }
}

// The start is excluded and the end included, in both directions, so a hook on a frame boundary
// fires once: at 0.5 it fires in the step 0 to 0.5, not in 0.5 to 1.
void Transition::FireHooks(float from, float to) {
    const float lo = std::min(from, to), hi = std::max(from, to);
    for (const Item& item : _items) {
        if (item.What != Item::Kind::Hook || item.Label.empty()) continue;
        const bool crossed =
            from < to ? (item.Time > lo && item.Time <= hi) : (item.Time >= lo && item.Time < hi);
        if (!crossed) continue;
        auto hook = _hooks.find(item.Label);
        if (hook != _hooks.end() && hook->second) hook->second();
    }
}

void Transition::Advance(float unscaledSeconds) {
    if (!_playing || _paused) return;
    float dt = IgnoreTimeScale ? unscaledSeconds : unscaledSeconds * Time::TimeScale();
    if (_delay > 0) {
        _delay -= dt;
        if (_delay > 0) return;
        // Time left over from the delay goes into playback: a delay of 0.1 and a step of 0.25 play
        // 0.15.
        dt = -_delay;
        _delay = 0;
    }
    const float before = _time;
    _time = _reversed ? std::max(0.0f, _time - dt) : std::min(_total, _time + dt);
    ApplyAt(_time);
    FireHooks(before, _time);
    const bool atEnd = _reversed ? _time <= 0 : _time >= _total;
    if (!atEnd) return;
    if (_timesLeft > 0) --_timesLeft;
    if (_timesLeft != 0) {
        // The next round starts from its beginning; time past the end is not carried over.
        _time = _reversed ? _total : 0;
        return;
    }
    _playing = false;
    // Moved out, with `_playing` already false, so the callback may start this transition again
    // without its new completion being cleared.
    auto complete = std::move(_complete);
    _complete = nullptr;
    if (complete) complete();
}

}  // namespace engine
