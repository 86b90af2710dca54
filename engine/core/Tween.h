#pragma once

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {

/// Easing curves; the names follow the usual families (In, Out, InOut).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
};

/// The eased position of t (0..1, clamped).
float Evaluate(Ease ease, float t);

/// A value moving from one end to the other over a duration: floats, vectors, colours, or a plain timer.
///
/// Made by Tweens::To and kept by the tween service until it completes or is killed; callers may keep
/// the shared pointer to control it. A tween tied to a target (SetTarget) dies quietly with its target, so
/// it never writes into a destroyed widget or object. Steps run in the frame's update phase on scaled time,
/// or on real time when SetUnscaled(true).
class Tween {
public:
    Tween& SetEase(Ease ease) {
        _ease = ease;
        return *this;
    }
    Tween& SetDelay(float seconds) {
        _delay = seconds;
        return *this;
    }
    /// `count` plays in all (-1 for ever); a yoyo loop plays back the way it came.
    Tween& SetLoops(int count, bool yoyo = false) {
        _loops = count;
        _yoyo = yoyo;
        return *this;
    }
    Tween& SetUnscaled(bool unscaled) {
        _unscaled = unscaled;
        return *this;
    }
    Tween& SetTarget(Handle<Object> target) {
        _target = target;
        _hasTarget = true;
        return *this;
    }
    Tween& OnUpdate(std::function<void()> callback) {
        _onUpdate = std::move(callback);
        return *this;
    }
    Tween& OnComplete(std::function<void()> callback) {
        _onComplete = std::move(callback);
        return *this;
    }
    /// Plays backwards from the current position (a reversed transition).
    Tween& Reverse() {
        _backwards = !_backwards;
        return *this;
    }

    /// Stops it; with `complete`, first jumps to the end and runs the completion.
    void Kill(bool complete = false);
    void Pause() { _paused = true; }
    void Play() { _paused = false; }
    bool Paused() const { return _paused; }
    /// Neither completed nor killed.
    bool Active() const { return !_dead; }
    float Duration() const { return _duration; }
    /// Jumps to `seconds` into the current loop and applies the value there.
    void Goto(float seconds);
    bool TargetAlive() const { return !_hasTarget || static_cast<bool>(_target); }

    /// Advances by `seconds`; used by the tween service.
    void Advance(float seconds);
    bool Unscaled() const { return _unscaled; }

private:
    friend class Tweens;
    Tween(float duration, std::function<void(float)> apply) : _duration(duration), _apply(std::move(apply)) {}
    void ApplyAt(float loopTime);
    void Finish();

    float _duration;
    std::function<void(float)> _apply;  // takes the eased progress 0..1
    Ease _ease = Ease::OutQuad;
    float _delay = 0;
    int _loops = 1;
    bool _yoyo = false;
    bool _unscaled = false;
    bool _paused = false;
    bool _dead = false;
    bool _backwards = false;
    bool _hasTarget = false;
    Handle<Object> _target;
    float _elapsed = 0;
    int _loopsDone = 0;
    std::function<void()> _onUpdate;
    std::function<void()> _onComplete;
};

/// The tween service that game code and the UI share.
class Tweens {
public:
    static std::shared_ptr<Tween> To(float from, float to, float duration, std::function<void(float)> set);
    static std::shared_ptr<Tween> To(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> set);
    static std::shared_ptr<Tween> To(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> set);
    static std::shared_ptr<Tween> To(Color from, Color to, float duration, std::function<void(Color)> set);
    /// Calls `done` after `seconds`: a tween that moves nothing.
    static std::shared_ptr<Tween> Delay(float seconds, std::function<void()> done);
    /// Kills every tween tied to `target`.
    static void KillTarget(const Handle<Object>& target, bool complete = false);
    static bool IsTweening(const Handle<Object>& target);
    /// Advances every tween (the runtime calls this once a frame).
    static void Step(float scaledSeconds, float unscaledSeconds);
    static size_t Count();
};

}  // namespace engine
