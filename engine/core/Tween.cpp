/*
 * Moves values over time and calls back when they arrive. Tweens::To wraps a setter in a closure
 * over eased progress, puts the tween in one process-wide list and returns the same shared
 * pointer. A system installed with the first tween runs Tweens::Step, which hands scaled or real
 * seconds to Advance; that uses up the delay, crosses loop ends and lets ApplyAt ease the position
 * and call the setter. Death is only a flag until the sweep at the end of Step, so callbacks may
 * start or kill tweens during the walk.
 */
#include "engine/core/Tween.h"

#include <tweeny/easing.h>
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

std::vector<std::shared_ptr<Tween>>& Live() {
    static std::vector<std::shared_ptr<Tween>> live;
    return live;
}

/// The update phase runs the service; installed with the first tween.
void Install() {
    // A second registration would advance the tweens twice a frame.
    static bool installed = false;
    if (installed) return;
    installed = true;
    Runtime::Get().AddSystem(Phase::Update, 100,
                             [] { Tweens::Step(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
}

template <typename Curve>
float Run(const Curve& curve, float t) {
    // Each tweeny curve is an object of its own type, hence the template. With the ends fixed at 0
    // and 1 the result is the eased progress itself.
    return curve.run(t, 0.0f, 1.0f);
}

}  // namespace

float Evaluate(Ease ease, float t) {
    using e = tweeny::easing;
    // Some curves only approach their ends; a tween must land exactly where it was sent.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return Run(e::quadraticIn, t);
        case Ease::OutQuad:
            return Run(e::quadraticOut, t);
        case Ease::InOutQuad:
            return Run(e::quadraticInOut, t);
        case Ease::InCubic:
            return Run(e::cubicIn, t);
        case Ease::OutCubic:
            return Run(e::cubicOut, t);
        case Ease::InOutCubic:
            return Run(e::cubicInOut, t);
        case Ease::InQuart:
            return Run(e::quarticIn, t);
        case Ease::OutQuart:
            return Run(e::quarticOut, t);
        case Ease::InOutQuart:
            return Run(e::quarticInOut, t);
        case Ease::InQuint:
            return Run(e::quinticIn, t);
        case Ease::OutQuint:
            return Run(e::quinticOut, t);
        case Ease::InOutQuint:
            return Run(e::quinticInOut, t);
        case Ease::InSine:
            return Run(e::sinusoidalIn, t);
        case Ease::OutSine:
            return Run(e::sinusoidalOut, t);
        case Ease::InOutSine:
            return Run(e::sinusoidalInOut, t);
        case Ease::InExpo:
            return Run(e::exponentialIn, t);
        case Ease::OutExpo:
            return Run(e::exponentialOut, t);
        case Ease::InOutExpo:
            return Run(e::exponentialInOut, t);
        case Ease::InCirc:
            return Run(e::circularIn, t);
        case Ease::OutCirc:
            return Run(e::circularOut, t);
        case Ease::InOutCirc:
            return Run(e::circularInOut, t);
        case Ease::InBounce:
            return Run(e::bounceIn, t);
        case Ease::OutBounce:
            return Run(e::bounceOut, t);
        case Ease::InOutBounce:
            return Run(e::bounceInOut, t);
        case Ease::InElastic:
            return Run(e::elasticIn, t);
        case Ease::OutElastic:
            return Run(e::elasticOut, t);
        case Ease::InOutElastic:
            return Run(e::elasticInOut, t);
        case Ease::InBack:
            return Run(e::backIn, t);
        case Ease::OutBack:
            return Run(e::backOut, t);
        case Ease::InOutBack:
            return Run(e::backInOut, t);
    }
    // Reached only by a value outside the enumerators, which then moves linearly.
    return t;
}

void Tween::ApplyAt(float loopTime) {
    if (!TargetAlive()) return;
    // A zero duration counts as the end of the loop, which also avoids dividing by zero.
    float t = _duration > 0 ? std::clamp(loopTime / _duration, 0.0f, 1.0f) : 1.0f;
    const bool mirrored = _yoyo && (_loopsDone % 2 == 1);
    // Unequal flags flip the direction, so a reversed tween runs forwards in a mirrored loop.
    // Flipping before easing retraces the same curve: a quarter into a mirrored loop, t is 0.75
    // and OutQuad gives 0.9375.
    if (mirrored != _backwards) t = 1 - t;
    if (_apply) _apply(Evaluate(_ease, t));
    if (_onUpdate) _onUpdate();
}

void Tween::Goto(float seconds) {
    // Delay and loop count stay as they are. Going to the full duration shows the end value, but
    // completion waits for a later Advance.
    _elapsed = std::clamp(seconds, 0.0f, _duration);
    ApplyAt(_elapsed);
}

void Tween::Finish() {
    // Marked dead before the callback, so a Kill from inside it returns at once and cannot
    // complete the tween twice.
    _dead = true;
    if (TargetAlive() && _onComplete) {
        // Moved to a local so the callable outlives its own run even if it sets a new _onComplete.
        auto complete = std::move(_onComplete);
        _onComplete = nullptr;
        complete();
    }
}

void Tween::Kill(bool complete) {
    if (_dead) return;
    if (!complete) {
        _dead = true;
        return;
    }
    // Jumps to the last loop so that a yoyo ends on the right side: with 2 loops the count becomes
    // 1, which is mirrored, and the value lands back at its start. An endless tween ends in its
    // current loop.
    _loopsDone = _loops > 0 ? _loops - 1 : _loopsDone;
    ApplyAt(_duration);
    Finish();
}

void Tween::Advance(float seconds) {
    if (_dead || _paused) return;
    if (!TargetAlive()) {
        _dead = true;
        return;
    }
    if (_delay > 0) {
        _delay -= seconds;
        if (_delay > 0) return;
        // Time beyond the delay goes into the motion: a delay of 0.1 and a step of 0.25 leave 0.15
        // seconds.
        seconds = -_delay;
        _delay = 0;
    }
    _elapsed += seconds;
    // A long frame may cross several short loops.
    while (_elapsed >= _duration) {
        // Applied before the count goes up, because ApplyAt takes the direction from _loopsDone.
        // An endless 0.2 second loop at 0.5 elapsed passes here twice and goes on at 0.1.
        ApplyAt(_duration);
        ++_loopsDone;
        if (_loops >= 0 && _loopsDone >= _loops) {
            Finish();
            return;
        }
        _elapsed -= _duration;
        // An endless tween of no length would never leave the loop; this holds it to one play per
        // step.
        if (_duration <= 0) break;
    }
    ApplyAt(_elapsed);
}

std::shared_ptr<Tween> Tweens::To(float from, float to, float duration, std::function<void(float)> set) {
    Install();
    // The constructor is private, so make_shared cannot reach it. Back and elastic curves
    // overshoot, so `set` may get values beyond both ends.
    auto tween = std::shared_ptr<Tween>(new Tween(duration, [=](float t) { set(from + (to - from) * t); }));
    Live().push_back(tween);
    return tween;
}

std::shared_ptr<Tween> Tweens::To(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> set) {
    return To(0.0f, 1.0f, duration, [=](float t) { set(from + (to - from) * t); });
}

std::shared_ptr<Tween> Tweens::To(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> set) {
    return To(0.0f, 1.0f, duration, [=](float t) { set(from + (to - from) * t); });
}

std::shared_ptr<Tween> Tweens::To(Color from, Color to, float duration, std::function<void(Color)> set) {
    return To(0.0f, 1.0f, duration, [=](float t) {
        set({from.R + (to.R - from.R) * t, from.G + (to.G - from.G) * t, from.B + (to.B - from.B) * t,
             from.A + (to.A - from.A) * t});
    });
}

std::shared_ptr<Tween> Tweens::Delay(float seconds, std::function<void()> done) {
    auto tween = To(0.0f, 0.0f, seconds, [](float) {});
    // Even a delay of 0 waits for Step; `done` is not called from in here.
    tween->SetEase(Ease::Linear).OnComplete(std::move(done));
    return tween;
}

void Tweens::KillTarget(const Handle<Object>& target, bool complete) {
    // By index and on a copy: a completion may start or kill other tweens.
    auto live = Live();
    for (auto& tween : live) {
        // Tweens without a target are left alone, whatever handle is passed.
        if (tween->_hasTarget && tween->_target == target) tween->Kill(complete);
    }
}

bool Tweens::IsTweening(const Handle<Object>& target) {
    for (const auto& tween : Live()) {
        if (tween->Active() && tween->_hasTarget && tween->_target == target) return true;
    }
    return false;
}

void Tweens::Step(float scaledSeconds, float unscaledSeconds) {
    auto& live = Live();
    // The size is read again each round and access is by index, since a callback may add tweens
    // and move the vector's storage. Those additions are reached in this same Step.
    for (size_t i = 0; i < live.size(); ++i) {
        std::shared_ptr<Tween> tween = live[i];  // held: a callback may drop the last other owner
        try {
            tween->Advance(tween->Unscaled() ? unscaledSeconds : scaledSeconds);
        } catch (const std::exception& error) {
            Log::Error("tween callback: {}", error.what());
            tween->_dead = true;
        }
    }
    live.erase(std::remove_if(live.begin(), live.end(), [](const auto& t) { return !t->Active(); }),
               live.end());
}

size_t Tweens::Count() {
    // Includes tweens killed since the last sweep.
    return Live().size();
}

}  // namespace engine
