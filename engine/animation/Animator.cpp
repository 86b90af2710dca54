/*
 * Plays an animator controller on an object: it advances each layer's state, takes transitions,
 * poses the bones and sends clip events. Enabled animators enter a shared list that StepAll walks
 * once per frame, calling Advance on each. Advance moves the layers, writes the blended pose and
 * fires the collected events, in that order. Parameters live in one list of floats shared by all
 * layers, which the setters write and the transitions read. Changing the controller or the
 * skeleton just marks things as stale; EnsureStarted binds the bones and enters the default states
 * when next needed.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationEventRelay.h"
#include "engine/animation/SkeletonRig.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

/// A clip of many loops in one long frame fires at most this many passes of events; more is a broken clip.
constexpr int MaxLoopsPerStep = 1000;
/// A state without a clip counts as a clip of this many seconds, so exit times still work on it.
constexpr float EmptyStateSeconds = 1;

// Holds handles and not pointers, so an animator destroyed while listed reads as null in StepAll
// and is dropped there.
std::vector<Handle<Animator>>& Live() {
    static std::vector<Handle<Animator>> live;
    return live;
}

Animator::ControllerSource& Source() {
    static Animator::ControllerSource source;
    return source;
}

// Registers the per-frame step once, when the first animator is enabled, however many follow.
void Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Runtime::Get().AddSystem(Phase::Animators, 0, [] { Animator::StepAll(Time::DeltaTime()); });
}

// The length in seconds before any speed is applied. It is used as a divisor, so a clip's Length
// must be above zero.
float ClipLength(const AnimatorState& state) {
    return state.Clip ? state.Clip->Length : EmptyStateSeconds;
}

/// Where in the clip a state's running time falls: wrapped when looping, held at the ends otherwise.
float ClipTime(const AnimatorState& state, float time) {
    const float length = ClipLength(state);
    if (!state.Looping) return std::clamp(time, 0.0f, length);
    // fmod keeps the sign of the running time, which is negative when a state plays backwards:
    // with length 1, -0.25 stays -0.25 and is lifted to 0.75.
    float t = std::fmod(time, length);
    return t < 0 ? t + length : t;
}

// Parameters of every type are stored as floats, flags as 0 or 1. Whole numbers are rounded first
// so that Equals and NotEqual compare exactly.
bool Holds(const TransitionCondition& condition, ParameterType type, float value) {
    using Mode = TransitionCondition::Mode;
    if (type == ParameterType::Int) value = std::round(value);
    switch (condition.Test) {
        case Mode::IsTrue:
            return value != 0;
        case Mode::IsFalse:
            return value == 0;
        case Mode::Greater:
            return value > condition.Threshold;
        case Mode::Less:
            return value < condition.Threshold;
        case Mode::Equals:
            return value == condition.Threshold;
        case Mode::NotEqual:
            return value != condition.Threshold;
    }
    return false;
}

}  // namespace

bool AnimatorStateInfo::IsTag(std::string_view tag) const {
    return std::find(Tags.begin(), Tags.end(), tag) != Tags.end();
}

void Animator::SetControllerSource(ControllerSource source) {
    Source() = std::move(source);
}

namespace {
Animator::SkeletonSource& RigSource() {
    static Animator::SkeletonSource source;
    return source;
}
}  // namespace

void Animator::SetSkeletonSource(SkeletonSource source) {
    RigSource() = std::move(source);
}

int Animator::StringToHash(std::string_view name) {
    uint32_t hash = 2166136261u;  // FNV-1a: cheap, stable across runs and builds
    for (char c : name) {
        // The cast makes bytes above 127 hash the same whether char is signed or unsigned on the
        // platform.
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

// Starts over with the given asset: values, layers and the record of warnings are dropped, and
// starting is left to EnsureStarted. _hashes and _values run parallel to the asset's Parameters,
// and _layers to its Layers; the rest of the class indexes them that way.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _hashes.clear();
    _values.clear();
    _layers.clear();
    _warned.clear();
    _started = false;
    _bound = false;
    if (!_controller) return;
    for (const AnimatorParameter& p : _controller->Parameters) {
        _hashes.push_back(StringToHash(p.Name));
        // A trigger begins unset whatever its default says, or it could set off a transition at
        // the start.
        _values.push_back(p.Type == ParameterType::Trigger ? 0 : p.Default);
    }
    _layers.resize(_controller->Layers.size());
    for (size_t i = 0; i < _layers.size(); ++i)
        _layers[i].Weight = _controller->Layers[i].Weight;
}

// The bones are bound again at the next start or step, so the skeleton can be changed while a
// state plays.
void Animator::SetSkeleton(std::shared_ptr<const engine::Skeleton> skeleton) {
    _skeleton = std::move(skeleton);
    _bound = false;
}

void Animator::SetSpeed(float speed) {
    // Negative speeds become 0, which pauses. Playing backwards is possible through a state's own
    // speed instead.
    _speed = std::max(0.0f, speed);
}

void Animator::Fields(FieldVisitor& visitor) {
    visitor.Visit("Controller", Controller);
    visitor.Refers("Controller", "animator");
    visitor.Visit("Skeleton", Skeleton);
    visitor.Refers("Skeleton", "skeleton");
    visitor.Visit("Speed", _speed);
}

void Animator::Awake() {
    // A skeleton or controller set from code before this point wins over the named asset. Build
    // comes before SetSkeleton gives the pointer away, and long before Rebind, which searches the
    // transforms below this one for the bones by name.
    if (!_skeleton && !Skeleton.empty() && RigSource()) {
        if (auto rig = RigSource()(Skeleton)) {
            rig->Build(GetTransform());
            SetSkeleton(std::move(rig));
        } else {
            Log::Warning("animator on {}: no skeleton {}", Owner().Name(), Skeleton);
        }
    }
    if (_controller || Controller.empty()) return;
    if (Source()) SetController(Source()(Controller));
    if (!_controller) Log::Warning("animator on {}: no animator asset {}", Owner().Name(), Controller);
}

void Animator::OnEnable() {
    Install();
    // An animator switched off and on again between two steps is still in the list; without the
    // flag it would be entered twice and play at double speed.
    if (_listed) return;
    _listed = true;
    Live().push_back(Handle<Animator>(this));
}

// Passes the asset it already has through SetController, which resets everything that belongs to
// it. The speed and the skeleton stay as they are.
void Animator::OnDisable() {
    // A pooled model comes back from its default states with the asset's parameters and weights.
    if (_controller) SetController(std::shared_ptr<const AnimatorController>(_controller));
}

void Animator::StepAll(float seconds) {
    auto& live = Live();
    // Walks by index and reads the size each time, because an event handler may enable another
    // animator and so grow the list, which can move its storage. An animator added that way is
    // stepped in the same pass.
    for (size_t i = 0; i < live.size();) {
        Animator* animator = live[i].Get();
        if (animator == nullptr || !animator->IsActiveAndEnabled()) {
            // Clearing the flag lets OnEnable list the animator again later.
            if (animator != nullptr) animator->_listed = false;
            // The last entry fills the gap, so `i` stays put: if A drops out of [A, B, C], C moves
            // to the front and is stepped next.
            live[i] = live.back();
            live.pop_back();
            continue;
        }
        animator->Advance(seconds);
        ++i;
    }
}

// Builds one list of bone names, the skeleton's first and then any others the clips move, each
// once. _bones, the poses and the clip bindings all index into that list, so they have to be
// rebuilt together.
void Animator::Rebind() {
    _bound = true;
    _bones.clear();
    _bindings.clear();
    if (!_controller) return;
    std::vector<std::string> names;
    auto add = [&names](const std::string& name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    };
    if (_skeleton) std::for_each(_skeleton->BoneNames.begin(), _skeleton->BoneNames.end(), add);
    for (const AnimatorLayer& layer : _controller->Layers) {
        for (const AnimatorState& state : layer.States) {
            if (!state.Clip) continue;
            for (const BoneTrack& track : state.Clip->Tracks)
                add(track.Bone);
        }
    }
    for (const std::string& name : names) {
        Bone bone;
        // A name without a transform still gets an entry, to keep the indices in line; ApplyPose
        // skips it when writing.
        Transform* target = GetTransform().FindDeep(name);
        bone.Target = Handle<Transform>(target);
        const int rest = _skeleton ? _skeleton->BoneIndex(name) : -1;
        // The skeleton's rest pose is preferred. Without one, the transform's local pose at this
        // moment serves as rest, so binding in the middle of an animation would take that pose as
        // the base.
        if (rest >= 0 && rest < static_cast<int>(_skeleton->RestPoses.size())) {
            bone.Rest = _skeleton->RestPoses[rest];
        } else if (target != nullptr) {
            bone.Rest = {target->LocalPosition(), target->LocalRotation(), target->LocalScale()};
        }
        _bones.push_back(bone);
    }
    // Gives _bindings[layer][state] the same shape as the asset; a state without a clip gets an
    // empty binding to keep the places aligned.
    for (const AnimatorLayer& layer : _controller->Layers) {
        auto& states = _bindings.emplace_back();
        for (const AnimatorState& state : layer.States)
            states.push_back(state.Clip ? state.Clip->Bind(names) : std::vector<int>{});
    }
}

// Called by Advance, Play and CrossFade. Play needs it first: otherwise the next Advance would
// enter the default states and replace what was asked for.
void Animator::EnsureStarted() {
    if (!_controller) return;
    if (!_bound) Rebind();
    if (_started) return;
    _started = true;
    for (size_t l = 0; l < _layers.size(); ++l) {
        _layers[l].Previous = {};
        if (!_controller->Layers[l].States.empty())
            Enter(static_cast<int>(l), _controller->Layers[l].DefaultState, 0, 0);
    }
}

void Animator::Enter(int layer, int state, float normalizedTime, float fadeSeconds) {
    LayerState& l = _layers[layer];
    // A fade needs a state to fade from. If a fade is already running, its older state is dropped
    // and the new fade starts from the current one.
    if (fadeSeconds > 0 && l.Current.State >= 0) {
        l.Previous = l.Current;
        l.FadeElapsed = 0;
        l.FadeSeconds = fadeSeconds;
    } else {
        l.Previous = {};
        l.FadeSeconds = 0;
    }
    // Comes last, because the old Current has to be copied to Previous first. The start is given
    // as a share of the clip: 0.25 of a 2 second clip starts at 0.5 seconds.
    l.Current = {state, normalizedTime * ClipLength(_controller->Layers[layer].States[state])};
}

// The state's own speed times a parameter, when it names a valid one; otherwise times 1. The
// result may be negative, and then the state runs backwards.
float Animator::StateSpeed(const AnimatorState& state) const {
    const int p = state.SpeedParameter;
    return state.Speed * (p >= 0 && p < static_cast<int>(_values.size()) ? _values[p] : 1.0f);
}

void Animator::Advance(float seconds) {
    if (!_controller) return;
    EnsureStarted();
    const float dt = seconds * _speed;
    // When paused, the layers stand still and no transitions are tried, but the pose is still
    // written and events still waiting are sent.
    if (dt > 0) {
        for (size_t l = 0; l < _layers.size(); ++l)
            AdvanceLayer(static_cast<int>(l), dt);
    }
    ApplyPose();
    // Events go last, so handlers see the bones of this frame and may change the animator without
    // disturbing the step.
    FireEvents();
}

void Animator::AdvanceLayer(int layer, float dt) {
    LayerState& l = _layers[layer];
    const AnimatorLayer& asset = _controller->Layers[layer];
    if (l.Current.State < 0) return;
    const float before = l.Current.Time;
    // The running time is not wrapped at the end of a loop: 5 seconds in a 2 second clip is 2.5
    // loops. Exit times and event crossings are worked out from that total.
    l.Current.Time += dt * StateSpeed(asset.States[l.Current.State]);
    const float after = l.Current.Time;
    // A layer nobody sees sends no events; the base layer always counts.
    const bool heard = layer == 0 || l.Weight > 0;
    // Must run before TryTransitions, which may replace Current and lose the span just played.
    if (heard) CollectEvents(layer, l.Current, before, after);
    if (l.Previous.State >= 0) {
        const float from = l.Previous.Time;
        l.Previous.Time += dt * StateSpeed(asset.States[l.Previous.State]);
        if (heard) CollectEvents(layer, l.Previous, from, l.Previous.Time);
        l.FadeElapsed += dt;
        // Clearing Previous ends the fade; its State falling below zero is what IsInTransition
        // reads.
        if (l.FadeElapsed >= l.FadeSeconds) l.Previous = {};
    }
    // Tried once per layer and step, so a state entered here starts moving in the next step.
    TryTransitions(layer, before, after);
}

bool Animator::Passes(const StateTransition& transition, const AnimatorState& state, float before,
                      float after) const {
    // Every condition has to hold. A transition without conditions depends on its exit time alone,
    // or passes at once if it has none.
    for (const TransitionCondition& c : transition.Conditions) {
        const ParameterType type = _controller->Parameters[c.Parameter].Type;
        if (!Holds(c, type, _values[c.Parameter])) return false;
    }
    if (!transition.HasExitTime) return true;
    const float length = ClipLength(state);
    const float from = before / length;
    const float to = after / length;
    const float exit = transition.ExitTime;
    // These are measured on the total time and stay true once reached, so conditions may be met
    // later. An exit time of 1.5 on a looping state means after one and a half loops.
    if (!state.Looping || exit >= 1) return to >= exit;
    // Below 1 on a looping state: taken in the frame that reaches that point of any loop.
    const float reached = std::floor(to - exit) + exit;
    // With exit 0.75 and a step from 1.6 to 1.8 loops, reached is floor(1.05) + 0.75 = 1.75,
    // inside the step, so it passes. From 1.8 to 1.9 it is still 1.75, now behind the step, and
    // fails. Counting the start but not the end keeps two neighbouring steps from both matching.
    return reached >= 0 && reached >= from && reached < to;
}

bool Animator::TryTransitions(int layer, float before, float after) {
    LayerState& l = _layers[layer];
    const AnimatorLayer& asset = _controller->Layers[layer];
    const AnimatorState& current = asset.States[l.Current.State];
    const StateTransition* taken = nullptr;
    // Transitions from any state are tried before the current state's own, and the first that
    // passes in asset order wins, so reordering the asset changes behaviour.
    for (const StateTransition& t : asset.AnyState) {
        // Without this, a condition that stays true would enter the same state again on each step
        // and hold it at its start.
        if (t.Destination == l.Current.State && !t.CanTransitionToSelf) continue;
        if (Passes(t, current, before, after)) {
            taken = &t;
            break;
        }
    }
    for (size_t i = 0; taken == nullptr && i < current.Transitions.size(); ++i) {
        if (Passes(current.Transitions[i], current, before, after)) taken = &current.Transitions[i];
    }
    if (taken == nullptr) return false;
    // Just the triggers of the transition taken are used up; others stay set. Layers run in order
    // and share the values, so a trigger consumed by a lower layer is gone for those above it in
    // the same step.
    for (const TransitionCondition& c : taken->Conditions) {
        if (_controller->Parameters[c.Parameter].Type == ParameterType::Trigger) _values[c.Parameter] = 0;
    }
    Enter(layer, taken->Destination, taken->Offset, taken->FadeSeconds);
    return true;
}

void Animator::CollectEvents(int layer, const Playing& playing, float before, float after) {
    const AnimatorState& state = _controller->Layers[layer].States[playing.State];
    // A state that stands still or runs backwards sends no events.
    if (!state.Clip || state.Clip->Events.empty() || !(after > before)) return;
    const AnimationClip& clip = *state.Clip;
    // An event at clip time t fires when play moves over loop * Length + t, counting the start of the step
    // but not its end, so that each crossing is counted once however the frames fall.
    int first = 0;
    int last = 0;
    if (state.Looping) {
        // With Length 2 and a step from 3.5 to 4.5, loops 1 and 2 are searched. An event at 0.2
        // lies at 2.2 and 4.2; the second is inside the step and fires.
        first = static_cast<int>(std::floor(before / clip.Length));
        last = std::min(static_cast<int>(std::floor(after / clip.Length)), first + MaxLoopsPerStep);
    }
    for (int loop = first; loop <= last; ++loop) {
        for (const AnimationEvent& event : clip.Events) {
            const float at = static_cast<float>(loop) * clip.Length + event.Time;
            if (at < before || at >= after) continue;
            AnimationEvent& fired = _pending.emplace_back(event);
            fired.Clip = clip.Name;
        }
    }
}

void Animator::FireEvents() {
    if (_pending.empty()) return;
    std::vector<AnimationEvent> events;
    // The events are moved to a local list, so a handler cannot change the list being walked, and
    // it outlives the animator if a handler destroys it.
    events.swap(_pending);
    // Turns false once this animator is destroyed; it is tested before each further use of
    // Owner().
    const Handle<Animator> self(this);
    for (const AnimationEvent& event : events) {
        // Handlers may disable or destroy things; components added meanwhile are at the end of the list.
        for (size_t i = 0; self && i < Owner().ComponentCount(); ++i) {
            Component& component = Owner().ComponentAt(i);
            auto* receiver = dynamic_cast<AnimationEventReceiver*>(&component);
            if (receiver == nullptr || !component.IsActiveAndEnabled()) continue;
            // A handler that throws is logged, and the remaining receivers and events still get
            // their turn.
            try {
                receiver->OnAnimationEvent(event);
            } catch (const std::exception& e) {
                Log::Error("animation event {} on {}: {}", event.Name, Owner().Name(), e.what());
            }
        }
        if (!self) return;
    }
}

void Animator::ApplyPose() {
    if (_bones.empty()) return;
    _pose.resize(_bones.size());
    // Begins from the rest pose on every call, so a bone the new clip does not move returns to
    // rest and does not keep the last clip's pose.
    for (size_t i = 0; i < _bones.size(); ++i)
        _pose[i] = _bones[i].Rest;
    for (size_t l = 0; l < _layers.size(); ++l) {
        const LayerState& layer = _layers[l];
        if (layer.Weight <= 0 || layer.Current.State < 0) continue;
        const auto& states = _controller->Layers[l].States;
        const auto& bindings = _bindings[l];
        // Bones the layer's clips do not move keep the pose of the layers below.
        _layerPose = _pose;
        const AnimatorState& current = states[layer.Current.State];
        if (current.Clip)
            current.Clip->Sample(ClipTime(current, layer.Current.Time), bindings[layer.Current.State],
                                 _layerPose);
        if (layer.Previous.State >= 0) {
            // The state being left is sampled over the same lower pose as the current one, so a
            // bone moved by just one of the two fades to or from the layers below.
            _sourcePose = _pose;
            const AnimatorState& source = states[layer.Previous.State];
            if (source.Clip)
                source.Clip->Sample(ClipTime(source, layer.Previous.Time), bindings[layer.Previous.State],
                                    _sourcePose);
            // The share of the new state: 0.05 seconds into a 0.2 second fade gives 0.25. In the
            // frame that takes a transition it is 0, so the old state still shows in full.
            const float t = layer.FadeSeconds > 0 ? layer.FadeElapsed / layer.FadeSeconds : 1;
            for (size_t i = 0; i < _layerPose.size(); ++i)
                _layerPose[i] = BonePose::Blend(_sourcePose[i], _layerPose[i], t);
        }
        // The weight sets how far the layer covers those below it: 1 replaces them, 0.5 goes half
        // way.
        for (size_t i = 0; i < _pose.size(); ++i)
            _pose[i] = BonePose::Blend(_pose[i], _layerPose[i], layer.Weight);
    }
    for (size_t i = 0; i < _bones.size(); ++i) {
        Transform* bone = _bones[i].Target.Get();
        if (bone == nullptr) continue;
        const BonePose& pose = _pose[i];
        // Parts that already have the right value are not written again, which spares the
        // transform a needless change.
        if (bone->LocalPosition() != pose.Position) bone->SetLocalPosition(pose.Position);
        if (bone->LocalRotation() != pose.Rotation) bone->SetLocalRotation(pose.Rotation);
        if (bone->LocalScale() != pose.Scale) bone->SetLocalScale(pose.Scale);
    }
}

// Finds the parameter's index from its name hash, or gives -1, which the setters ignore and the
// getters turn into false or 0. Reading treats Bool and Trigger as alike; writing needs the exact
// type, so SetBool leaves a trigger untouched.
int Animator::Parameter(int id, ParameterType type, bool forWriting) const {
    for (size_t i = 0; i < _hashes.size(); ++i) {
        if (_hashes[i] != id) continue;
        const ParameterType has = _controller->Parameters[i].Type;
        const bool flags = (has == ParameterType::Bool || has == ParameterType::Trigger) &&
                           (type == ParameterType::Bool || type == ParameterType::Trigger);
        if (has == type || (!forWriting && flags)) return static_cast<int>(i);
        // The first entry with this id decides; if its type does not fit, the search ends and the
        // warning below follows.
        break;
    }
    // Like monsters share wrappers but not every asset has every parameter: say so once, then stay quiet.
    if (std::find(_warned.begin(), _warned.end(), id) == _warned.end()) {
        _warned.push_back(id);
        Log::Warning("animator on {}: no parameter of that type (id {}) in {}", Owner().Name(), id,
                     _controller ? _controller->Name : std::string("no asset"));
    }
    return -1;
}

void Animator::SetBool(int id, bool value) {
    if (const int i = Parameter(id, ParameterType::Bool, true); i >= 0) _values[i] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(int id) const {
    const int i = Parameter(id, ParameterType::Bool, false);
    return i >= 0 && _values[i] != 0;
}
void Animator::SetInteger(int id, int value) {
    // Stored as a float, which is exact for whole numbers up to 16,777,216.
    if (const int i = Parameter(id, ParameterType::Int, true); i >= 0) _values[i] = static_cast<float>(value);
}
int Animator::GetInteger(int id) const {
    const int i = Parameter(id, ParameterType::Int, false);
    return i >= 0 ? static_cast<int>(std::lround(_values[i])) : 0;
}
void Animator::SetFloat(int id, float value) {
    if (const int i = Parameter(id, ParameterType::Float, true); i >= 0) _values[i] = value;
}
float Animator::GetFloat(int id) const {
    const int i = Parameter(id, ParameterType::Float, false);
    return i >= 0 ? _values[i] : 0.0f;
}
// Stays set until a transition that tests it is taken, ResetTrigger clears it, or the controller
// is set again, so it may act many frames later.
void Animator::SetTrigger(int id) {
    if (const int i = Parameter(id, ParameterType::Trigger, true); i >= 0) _values[i] = 1;
}
void Animator::ResetTrigger(int id) {
    if (const int i = Parameter(id, ParameterType::Trigger, true); i >= 0) _values[i] = 0;
}
bool Animator::HasParameter(std::string_view name) const {
    return _controller && _controller->ParameterIndex(name) >= 0;
}

// The first layer holding the name wins, so a state name used on two layers needs an explicit
// layer to reach the second.
int Animator::FindLayerOf(std::string_view state) const {
    for (size_t l = 0; _controller && l < _controller->Layers.size(); ++l) {
        if (_controller->StateIndex(static_cast<int>(l), state) >= 0) return static_cast<int>(l);
    }
    return -1;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    EnsureStarted();
    const int l = layer < 0 ? FindLayerOf(state) : layer;
    const int s = _controller ? _controller->StateIndex(l, state) : -1;
    if (s < 0) {
        Log::Warning("animator on {}: no state {} to play", Owner().Name(), state);
        return;
    }
    LayerState& at = _layers[l];
    // Negative infinity means "do not restart": if the state is already current, its time is kept
    // and just a running fade is cut off. Any other state starts from 0.
    if (std::isinf(normalizedTime) && normalizedTime < 0) {
        if (at.Current.State == s) {
            at.Previous = {};
            return;
        }
        normalizedTime = 0;
    }
    Enter(l, s, normalizedTime, 0);
}

void Animator::CrossFade(std::string_view state, float seconds, int layer, float normalizedTime) {
    EnsureStarted();
    const int l = layer < 0 ? FindLayerOf(state) : layer;
    const int s = _controller ? _controller->StateIndex(l, state) : -1;
    if (s < 0) {
        Log::Warning("animator on {}: no state {} to fade to", Owner().Name(), state);
        return;
    }
    // A fade of zero or less becomes an immediate switch in Enter. Fading to the current state
    // restarts it, with its old run as the source.
    Enter(l, s, normalizedTime, std::max(0.0f, seconds));
}

int Animator::LayerCount() const {
    return static_cast<int>(_layers.size());
}

std::string Animator::LayerName(int layer) const {
    // Without a controller there are no layers, so the range test also keeps the null controller
    // from being read.
    return layer >= 0 && layer < LayerCount() ? _controller->Layers[layer].Name : std::string();
}

int Animator::LayerIndex(std::string_view name) const {
    for (int l = 0; l < LayerCount(); ++l) {
        if (_controller->Layers[l].Name == name) return l;
    }
    return -1;
}

float Animator::LayerWeight(int layer) const {
    return layer >= 0 && layer < LayerCount() ? _layers[layer].Weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer >= 0 && layer < LayerCount()) _layers[layer].Weight = Clamp01(weight);
}

AnimatorStateInfo Animator::Info(int layer, const Playing& playing) const {
    AnimatorStateInfo info;
    const AnimatorState& state = _controller->Layers[layer].States[playing.State];
    info.Name = state.Name;
    info.NameHash = StringToHash(state.Name);
    info.Tags = state.Tags;
    info.Tag = state.Tags.empty() ? std::string() : state.Tags.front();
    const float length = ClipLength(state);
    // Counts whole loops as well: 2.5 means half way through the third.
    info.NormalizedTime = playing.Time / length;
    const float speed = std::abs(StateSpeed(state));
    // The time one pass takes at the state's speed: a 2 second clip at speed 0.5 reports 4. A
    // standing state reports the clip's own length, which avoids dividing by zero. The animator's
    // overall speed is not included.
    info.Length = speed > 0 ? length / speed : length;
    info.Looping = state.Looping;
    return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount() || _controller->Layers[layer].States.empty()) return {};
    // Before the first frame the layer is about to start its default state.
    const Playing playing = _layers[layer].Current.State >= 0
                                ? _layers[layer].Current
                                : Playing{_controller->Layers[layer].DefaultState, 0};
    return Info(layer, playing);
}

// Answers the same question as GetCurrentStateInfo followed by IsTag, including the default state
// before the start, but without copying names and tags.
bool Animator::CurrentStateHasTag(int layer, std::string_view tag) const {
    if (layer < 0 || layer >= LayerCount() || _controller->Layers[layer].States.empty()) return false;
    const int current = _layers[layer].Current.State;
    const AnimatorState& state =
        _controller->Layers[layer].States[current >= 0 ? current : _controller->Layers[layer].DefaultState];
    return std::find(state.Tags.begin(), state.Tags.end(), tag) != state.Tags.end();
}

AnimatorStateInfo Animator::GetPreviousStateInfo(int layer) const {
    // A previous state exists just while a fade runs; at other times the result is an empty info.
    if (!IsInTransition(layer)) return {};
    return Info(layer, _layers[layer].Previous);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && _layers[layer].Previous.State >= 0;
}

bool Animator::HasState(int layer, std::string_view name) const {
    return _controller && _controller->StateIndex(layer, name) >= 0;
}

void RegisterAnimationComponents() {
    // The string is the name under which the registry files the component, so renaming it affects
    // content that refers to it.
    ClassRegistry::AddComponent<Animator>("Animator");
    ClassRegistry::AddComponent<SkeletonRig>("SkeletonRig");
}

}  // namespace engine
