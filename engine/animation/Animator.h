#pragma once

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

/// What an animator reports about the state a layer is in.
struct AnimatorStateInfo {
    std::string Name;
    int NameHash = 0;
    /// The state's first tag, or "".
    std::string Tag;
    std::vector<std::string> Tags;
    /// Clip time over clip length; it keeps rising past 1 (1.5 is half way through the second loop, and a
    /// clip that does not loop holds its last pose while this goes on rising).
    float NormalizedTime = 0;
    /// Seconds one pass of the clip takes at the state's speed.
    float Length = 0;
    bool Looping = false;

    bool IsName(std::string_view name) const { return Name == name; }
    bool IsTag(std::string_view tag) const;
};

/// Plays an animator asset on the bones below its object.
///
/// Lives on a model's root. It owns the state of each layer (current state, clip time, any cross-fade) and
/// keeps the asset alive by shared_ptr; bones are found by name below its object once, when it first
/// plays or after Rebind(), and are held by handle, so a bone destroyed later is skipped. It advances in
/// the animators phase with the frame's scaled time times Speed, then writes the local poses of its
/// bones and fires the clip events that play crossed, each once, to the AnimationEventReceiver components
/// on its own object.
///
/// The one rule for the current state during a cross-fade: as soon as a fade starts, the state being faded
/// to is the current state. GetCurrentStateInfo, IsName and tag queries answer it; the state being faded
/// out shows only in GetPreviousStateInfo and in the blended pose. The fade's source keeps playing (and
/// firing its events) until the fade ends.
///
/// Speed 0 freezes everything: clip times, fades, transitions and events stand still; parameters set
/// meanwhile wait. Play and CrossFade still act at once.
///
/// Disabling resets it: once enabled again it starts each layer's default state, with the asset's
/// parameter values and layer weights (Speed stays), as a pooled model should.
class Animator final : public Component {
public:
    /// The asset's key, for content; resolved through the controller source when the animator wakes.
    std::string Controller;
    /// A cooked rig ("Bundle/Model.skeleton"), for content. When the animator wakes, the bones it lacks
    /// below its object are made in their rest pose, so a model prefab need not spell its bones out; skinned
    /// meshes on children wake after it and find them.
    std::string Skeleton;

    using ControllerSource = std::function<std::shared_ptr<const AnimatorController>(const std::string&)>;
    /// How keys in content become assets. Set by the asset layer.
    static void SetControllerSource(ControllerSource source);
    using SkeletonSource = std::function<std::shared_ptr<const engine::Skeleton>(const std::string&)>;
    /// How rig keys in content become skeletons. Set by the asset layer.
    static void SetSkeletonSource(SkeletonSource source);

    /// A stable number for a state or parameter name, so callers can look names up once.
    static int StringToHash(std::string_view name);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& GetController() const { return _controller; }
    /// Optional: bones named by the skeleton are driven even when no clip moves them (back to rest).
    void SetSkeleton(std::shared_ptr<const engine::Skeleton> skeleton);
    /// Finds the bones below the object again (after the model's parts were rebuilt).
    void Rebind();

    float Speed() const { return _speed; }
    /// Negative values count as 0.
    void SetSpeed(float speed);

    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    /// A trigger stays set until a transition that tests it is taken, or ResetTrigger.
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    bool IsTriggerSet(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool HasParameter(std::string_view name) const;

    /// Keeps playing a state that is already current when `normalizedTime` is left out; otherwise
    /// (re)starts it there. Cancels any fade on that layer. A layer of -1 means the first that has the state.
    static constexpr float KeepTime = -std::numeric_limits<float>::infinity();
    void Play(std::string_view state, int layer = -1, float normalizedTime = KeepTime);
    /// Fades from the layer's pose into `state` over `seconds`, starting it at `normalizedTime`.
    void CrossFade(std::string_view state, float seconds, int layer = -1, float normalizedTime = 0);

    int LayerCount() const;
    std::string LayerName(int layer) const;
    int LayerIndex(std::string_view name) const;
    float LayerWeight(int layer) const;
    /// Clamped to 0..1. A layer blends its pose over the layers below it by this weight, and only on the
    /// bones its clips move; the base layer blends over the rest pose. Layers above the base at weight 0 send
    /// no events.
    void SetLayerWeight(int layer, float weight);

    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    /// GetCurrentStateInfo(layer).IsTag(tag) without building the info: the tree conditions ask it many
    /// times a frame for every role.
    bool CurrentStateHasTag(int layer, std::string_view tag) const;
    /// The state being faded out, or an empty info outside a fade.
    AnimatorStateInfo GetPreviousStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, std::string_view name) const;

    /// Advances by `seconds` of scaled time (before Speed); the animators phase calls it every frame.
    void Advance(float seconds);
    /// Advances every live animator; installed in the animators phase.
    static void StepAll(float seconds);

    void Fields(FieldVisitor& visitor) override;

private:
    /// A state being played: its index in the layer and its clip time in seconds, which keeps rising
    /// across loops so that crossings can be counted.
    struct Playing {
        int State = -1;
        float Time = 0;
    };
    struct LayerState {
        Playing Current;
        Playing Previous;  // the fade's source; State -1 outside a fade
        float FadeElapsed = 0;
        float FadeSeconds = 0;
        float Weight = 1;
    };
    struct Bone {
        Handle<Transform> Target;
        BonePose Rest;
    };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void EnsureStarted();
    /// The parameter's index, or -1 (with one warning per name) when the asset lacks it or types differ.
    int Parameter(int id, ParameterType type, bool forWriting) const;
    int FindLayerOf(std::string_view state) const;
    void Enter(int layer, int state, float normalizedTime, float fadeSeconds);
    void AdvanceLayer(int layer, float seconds);
    bool TryTransitions(int layer, float before, float after);
    bool Passes(const StateTransition& transition, const AnimatorState& state, float before,
                float after) const;
    void CollectEvents(int layer, const Playing& playing, float before, float after);
    void ApplyPose();
    void FireEvents();
    AnimatorStateInfo Info(int layer, const Playing& playing) const;
    float StateSpeed(const AnimatorState& state) const;

    std::shared_ptr<const AnimatorController> _controller;
    std::shared_ptr<const engine::Skeleton> _skeleton;
    std::vector<int> _hashes;          // parameter name hashes, in the asset's order
    std::vector<float> _values;        // parameter values, in the asset's order
    mutable std::vector<int> _warned;  // parameter ids already warned about
    std::vector<LayerState> _layers;
    std::vector<Bone> _bones;
    std::vector<std::vector<std::vector<int>>> _bindings;  // [layer][state] track -> bone
    std::vector<AnimationEvent> _pending;
    std::vector<BonePose> _pose, _layerPose, _sourcePose;  // scratch, kept to spare allocations
    float _speed = 1;
    bool _started = false;
    bool _bound = false;
    bool _listed = false;
};

/// Registers the animation classes by name.
void RegisterAnimationComponents();

}  // namespace engine
