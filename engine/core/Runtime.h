#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Scene;
class Routine;
class Transform;

/// The stages of one frame, in the order they run.
enum class Phase {
    Loads,       ///< finished bundle loads, scene loads and web requests complete
    Starts,      ///< components added since the last frame get Start
    FixedStep,   ///< once per 0.02 s of scaled time: FixedUpdate, then physics, then trigger events
    Input,       ///< touches from the host
    Update,      ///< Update on every component, then behaviour trees and tweens
    Routines,    ///< routines whose wait is over resume
    Animators,   ///< animators advance and fire their clip events
    Particles,   ///< particle systems advance
    LateUpdate,  ///< LateUpdate on every component (cameras follow here)
    UI,          ///< the UI toolkit lays out and updates
    Draw,        ///< cameras draw
    EndOfFrame,  ///< routines waiting for the end of the frame resume
    Destroy,     ///< objects and components marked for destruction go
};

/// A scene load in progress: done once the new scene is in and its loaded action has run.
struct SceneLoad {
    std::string Name;
    bool Done = false;
};

/// Frame timing. Scaled values follow the time scale; unscaled ones do not.
class Time {
public:
    static constexpr float FixedDeltaTime = 0.02f;
    static constexpr double MaxFrame = 1.0 / 3.0;

    /// Scaled seconds of the current frame (or FixedDeltaTime during a fixed step).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    /// Scaled seconds since the runtime started.
    static double Now();
    /// Unscaled seconds since the runtime started.
    static double RealNow();
    static float TimeScale();
    /// Negative values count as 0. At 0 no fixed step runs and scaled waits stand still.
    static void SetTimeScale(float scale);
    static uint64_t FrameCount();
    static bool InFixedStep();
    /// The device's clock in microseconds since 1970, as the host reports it (simulated in the playtest);
    /// 0 until a host has set its clock.
    static int64_t DeviceMicros();
    static void SetDeviceClock(std::function<int64_t()> clock);
};

/// Runs frames: calls components and the engine's systems in the order of Phase, keeps the scenes, and
/// loads scenes. One per process, made on first use; the host drives it by calling Frame().
class Runtime {
public:
    using System = std::function<void()>;
    /// Builds a scene's objects by name; false when there is no such scene. Set by the asset layer.
    using SceneSource = std::function<bool(const std::string& name, Scene& into)>;

    static Runtime& Get();
    ~Runtime();

    /// Runs one frame of `realSeconds` (clamped to Time::MaxFrame).
    void Frame(double realSeconds);

    /// Adds work to a phase; systems of a phase run in `order`, lower first, after the components'
    /// callbacks of that phase. Returns an id for RemoveSystem.
    int AddSystem(Phase phase, int order, System system);
    void RemoveSystem(int id);

    Scene& ActiveScene();
    /// The scene of objects that survive every load.
    Scene& PersistentScene();
    /// Makes an object in the active scene.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// Moves a root object (and what is below it) into the persistent scene.
    void DontDestroyOnLoad(GameObject& object);
    /// A root object by name or path, in the active scene first, then the persistent one.
    GameObject* Find(const std::string& path);

    void SetSceneSource(SceneSource source);
    /// Replaces the active scene with `name` on a later frame. `loaded` runs as soon as the new scene's
    /// objects exist, before any of their Start calls. A load asked for while another runs is refused.
    std::shared_ptr<const SceneLoad> LoadSceneAsync(const std::string& name,
                                                    std::function<void()> loaded = {});
    bool SceneLoading() const;

    /// The host's app life-cycle callbacks, passed to every live component.
    void ApplicationPause(bool paused);
    void ApplicationQuit();

    /// Tears down every scene (tests and the end of the program).
    void Shutdown();

    /// While held (calls nest), new components wait for Awake and OnEnable until the last release, so that a
    /// prefab's components wake only once the whole prefab exists.
    void HoldAwake();
    void ReleaseAwake();

    /// The seed the host gave; the engine's random source starts from it.
    uint64_t Seed() const { return _seed; }
    void SetSeed(uint64_t seed);

private:
    Runtime();
    void CallEnable(Component& component, bool enabled);
    void HostRoutines(Component& host);
    void BeginRoutine(Component& host, Routine& routine);
    void Attached(Component& component);
    /// The last calls of a component about to be destroyed: OnDisable, OnDestroy, its routines cancelled.
    void Retire(Component& component);
    void RetireObject(GameObject& object);
    friend class Scene;
    friend class Component;
    friend class GameObject;
    struct State;
    std::unique_ptr<State> _state;
    uint64_t _seed = 0;
};

}  // namespace engine
