#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "engine/math/Math.h"

namespace engine {

class Container;
class Widget;

/// A named, timed animation of a component's children: moves, sizes, scales, fades, turns, colours and
/// shows, each at a time, either set at once or tweened over a duration, plus labelled hooks.
///
/// Plays forward or reversed, a number of times (-1 for ever), optionally paused; when it ends it stays at
/// its end. Advanced with the UI each frame on scaled time, or on real time when IgnoreTimeScale. Owned by
/// its component.
class Transition : public Object {
public:
    struct Item {
        enum class Kind { XY, Size, Scale, Pivot, Alpha, Rotation, Color, Visible, Hook };
        float Time = 0;
        std::string Target;  ///< a child's name; "" is the component itself
        Kind What = Kind::XY;
        bool Tweened = false;
        float Duration = 0;
        Ease Curve = Ease::OutQuad;
        Vec4 From{0};
        Vec4 To{0};  ///< the value set at once when not tweened
        std::string Label;
    };

    explicit Transition(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    void AddItem(Item item);
    float TotalDuration() const { return _total; }
    bool IgnoreTimeScale = false;

    void Play(int times = 1, float delay = 0, std::function<void()> complete = {});
    void PlayReverse(int times = 1, float delay = 0, std::function<void()> complete = {});
    /// Stops; with `setToComplete` it first shows its end; `processCallback` runs the completion.
    void Stop(bool setToComplete = true, bool processCallback = false);
    void SetPaused(bool paused) { _paused = paused; }
    bool Paused() const { return _paused; }
    bool Playing() const { return _playing; }
    /// Runs `callback` whenever playback passes the item labelled `label`.
    void SetHook(const std::string& label, std::function<void()> callback);

    /// Advances playback; the owner calls it once a frame.
    void Advance(float unscaledSeconds);

private:
    friend class Container;
    void SetOwner(Container* owner) { _owner = owner; }
    void Start(bool reversed, int times, float delay, std::function<void()> complete);
    void ApplyAt(float time);
    void FireHooks(float from, float to);
    Widget* TargetOf(const Item& item) const;

    std::string _name;
    std::vector<Item> _items;
    float _total = 0;
    Container* _owner = nullptr;  // the component that owns this transition
    bool _playing = false;
    bool _paused = false;
    bool _reversed = false;
    int _timesLeft = 0;
    float _delay = 0;
    float _time = 0;
    std::function<void()> _complete;
    std::map<std::string, std::function<void()>> _hooks;
};

}  // namespace engine
