/*
 * Runs the game's frame: it advances the clock, swaps in requested scenes, and calls component
 * callbacks, systems and routines in a fixed order. Components enter through Attached, which wakes
 * and enables them, get Start in a later pass of Frame, and leave through Retire, which undoes
 * those steps. The clock is shared by the Time functions and Frame, while scenes, systems and
 * routine hosts live in State. Exceptions from callbacks and routines are logged, so the rest of
 * the frame goes on.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

struct Clock {
    float Delta = 0;
    float UnscaledDelta = 0;
    float Scale = 1;
    double Now = 0;
    double RealNow = 0;
    // Scaled time not yet used up by fixed steps; the remainder carries over to the next frame.
    double Accumulator = 0;
    uint64_t Frame = 0;
    bool InFixed = false;
};

Clock g_clock;

template <typename Call>
void Guarded(Component& component, const char* callback, Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error("{} on {}: {}: {}", component.ClassName().empty() ? "component" : component.ClassName(),
                   component.Owner().Name(), callback, error.what());
    } catch (...) {
        Log::Error("{} on {}: {}: unknown exception", component.ClassName(), component.Owner().Name(),
                   callback);
    }
}

}  // namespace

float Time::DeltaTime() {
    return g_clock.Delta;
}
float Time::UnscaledDeltaTime() {
    return g_clock.UnscaledDelta;
}
double Time::Now() {
    return g_clock.Now;
}
double Time::RealNow() {
    return g_clock.RealNow;
}
float Time::TimeScale() {
    return g_clock.Scale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales become 0, so scaled time can stop but not run backwards.
    g_clock.Scale = std::max(0.0f, scale);
}
uint64_t Time::FrameCount() {
    return g_clock.Frame;
}
bool Time::InFixedStep() {
    return g_clock.InFixed;
}

namespace {
std::function<int64_t()>& DeviceClock() {
    static std::function<int64_t()> clock;
    return clock;
}
}  // namespace

int64_t Time::DeviceMicros() {
    // Gives 0 until a device clock has been set.
    return DeviceClock() ? DeviceClock()() : 0;
}
void Time::SetDeviceClock(std::function<int64_t()> clock) {
    DeviceClock() = std::move(clock);
}

struct Runtime::State {
    struct Entry {
        int Id;
        Phase At;
        int Order;
        System Run;
    };

    std::unique_ptr<Scene> Active = std::make_unique<Scene>("Untitled");
    std::unique_ptr<Scene> Persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    std::vector<Entry> Systems;
    int NextSystem = 1;

    SceneSource Source;
    std::shared_ptr<SceneLoad> Load;
    std::function<void()> Loaded;
    uint64_t LoadAskedFrame = 0;

    std::vector<Handle<Component>> Hosts;
    // Above 0 while a routine is being resumed; ended routines are erased only when it is back at
    // 0, since a running coroutine's frame must not be freed.
    int Stepping = 0;

    // Counts nested HoldAwake calls; while above 0, attached components queue in Held instead of
    // waking.
    int Hold = 0;
    std::vector<Handle<Component>> Held;

    /// Calls `call` on every component of both scenes, by index, since callbacks may add objects.
    template <typename Call>
    void EachComponent(Call&& call) {
        for (Scene* scene : {Persistent.get(), Active.get()}) {
            for (size_t i = 0; i < scene->ObjectCount(); ++i) {
                GameObject& object = scene->ObjectAt(i);
                // Most objects are bare bones of a rig, with nothing but their transform (which has no
                // callbacks): skip them before walking up their parents.
                if (object.ComponentCount() <= 1 || object.Destroying() || !object.ActiveInHierarchy())
                    continue;
                for (size_t c = 0; c < object.ComponentCount(); ++c)
                    call(object.ComponentAt(c));
            }
        }
    }
};

Runtime& Runtime::Get() {
    static Runtime runtime;
    return runtime;
}

Runtime::Runtime() : _state(std::make_unique<State>()) {}

// Components still alive at exit get their last calls while the runtime is whole.
Runtime::~Runtime() {
    Shutdown();
}

int Runtime::AddSystem(Phase phase, int order, System system) {
    const int id = _state->NextSystem++;
    auto& systems = _state->Systems;
    systems.push_back({id, phase, order, std::move(system)});
    // The stable sort keeps systems of equal phase and order in the sequence they were added:
    // orders 0, 0, -5 run as third, first, second.
    std::stable_sort(systems.begin(), systems.end(), [](const State::Entry& a, const State::Entry& b) {
        return a.At != b.At ? a.At < b.At : a.Order < b.Order;
    });
    return id;
}

void Runtime::RemoveSystem(int id) {
    auto& systems = _state->Systems;
    systems.erase(
        std::remove_if(systems.begin(), systems.end(), [&](const State::Entry& e) { return e.Id == id; }),
        systems.end());
}

Scene& Runtime::ActiveScene() {
    return *_state->Active;
}
Scene& Runtime::PersistentScene() {
    return *_state->Persistent;
}

GameObject& Runtime::CreateObject(std::string name, Transform* parent) {
    Scene& scene = parent != nullptr ? parent->Owner().GetScene() : *_state->Active;
    return scene.CreateObject(std::move(name), parent);
}

void Runtime::DontDestroyOnLoad(GameObject& object) {
    if (object.GetTransform().Parent() != nullptr) {
        Log::Warning("only a root object can survive scene loads, not {}", object.Name());
        return;
    }
    if (&object.GetScene() == _state->Persistent.get()) return;
    object.GetScene().MoveTree(object, *_state->Persistent);
}

GameObject* Runtime::Find(const std::string& path) {
    if (GameObject* found = _state->Active->Find(path)) return found;
    return _state->Persistent->Find(path);
}

void Runtime::SetSceneSource(SceneSource source) {
    _state->Source = std::move(source);
}

std::shared_ptr<const SceneLoad> Runtime::LoadSceneAsync(const std::string& name,
                                                         std::function<void()> loaded) {
    if (_state->Load && !_state->Load->Done) {
        Log::Warning("scene {} asked for while {} is loading; ignored", name, _state->Load->Name);
        // The caller gets the load already under way, and its own loaded action is dropped.
        return _state->Load;
    }
    _state->Load = std::make_shared<SceneLoad>();
    _state->Load->Name = name;
    _state->Loaded = std::move(loaded);
    _state->LoadAskedFrame = g_clock.Frame;
    return _state->Load;
}

bool Runtime::SceneLoading() const {
    return _state->Load && !_state->Load->Done;
}

void Runtime::HoldAwake() {
    ++_state->Hold;
}

void Runtime::ReleaseAwake() {
    // Only the outermost release goes on: with two holds, the first call lowers the count to 1 and
    // returns. A release without a hold does nothing.
    if (_state->Hold == 0 || --_state->Hold > 0) return;
    std::vector<Handle<Component>> held;
    // Swapped into a local list because Awake may attach components under a new hold, which would
    // grow Held during the loop.
    held.swap(_state->Held);
    for (const Handle<Component>& handle : held) {
        // A held component may have been destroyed since it was queued, so its handle is checked
        // first.
        if (Component* component = handle.Get();
            component != nullptr && component->Owner().ActiveInHierarchy()) {
            Attached(*component);
        }
    }
}

void Runtime::Attached(Component& component) {
    if (_state->Hold > 0) {
        _state->Held.emplace_back(component);
        return;
    }
    if (!component._awoken) {
        component._awoken = true;
        Guarded(component, "Awake", [&] { component.Awake(); });
    }
    // Checked after Awake, which may itself have disabled the component or deactivated its object.
    if (component._enabled && component.Owner().ActiveInHierarchy()) CallEnable(component, true);
}

void Runtime::CallEnable(Component& component, bool enabled) {
    // OnEnable and OnDisable strictly alternate: a repeated request is ignored. The flag changes
    // before the callback, so a nested call with the same value does nothing.
    if (enabled == component._enabledCalled) return;
    component._enabledCalled = enabled;
    if (enabled) {
        Guarded(component, "OnEnable", [&] { component.OnEnable(); });
    } else {
        Guarded(component, "OnDisable", [&] { component.OnDisable(); });
    }
}

// Gives OnDisable, then OnDestroy, then stops the routines. Clearing the awoken flag keeps a
// second call from repeating OnDestroy, and a component that never woke gets no OnDestroy at all.
void Runtime::Retire(Component& component) {
    CallEnable(component, false);
    if (component._awoken) {
        component._awoken = false;
        Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
    }
    component.StopAllRoutines();
}

void Runtime::RetireObject(GameObject& object) {
    // Goes backwards, so components retire in the reverse of their order on the object.
    for (size_t i = object.ComponentCount(); i-- > 0;)
        Retire(object.ComponentAt(i));
}

void Runtime::HostRoutines(Component& host) {
    // The flag keeps a host from being listed twice, which would step its routines twice in one
    // phase.
    if (host._hosted) return;
    host._hosted = true;
    _state->Hosts.emplace_back(host);
}

namespace {

void ReportRoutineError(Component& host, Routine& routine) {
    if (std::exception_ptr error = routine.TakeError()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Error("routine on {}: {}", host.Owner().Name(), e.what());
        } catch (...) {
            Log::Error("routine on {}: unknown exception", host.Owner().Name());
        }
    }
}

}  // namespace

void Runtime::BeginRoutine(Component& host, Routine& routine) {
    // Raised around the first step so that the cleanup in Frame leaves routines alone while this
    // one runs. Exceptions from the coroutine body are stored in its promise, so the count is
    // lowered again even when the step fails.
    ++_state->Stepping;
    routine.Begin();
    --_state->Stepping;
    ReportRoutineError(host, routine);
}

void Runtime::Frame(double realSeconds) {
    State& s = *_state;
    // A long stall advances the game by at most MaxFrame, and a negative time counts as 0.
    const double dt = std::clamp(realSeconds, 0.0, Time::MaxFrame);
    ++g_clock.Frame;
    g_clock.UnscaledDelta = static_cast<float>(dt);
    // With dt 0.016 and a scale of 0.5, Delta is 0.008 and Now gains 0.008, while RealNow gains
    // the full 0.016.
    g_clock.Delta = static_cast<float>(dt * g_clock.Scale);
    g_clock.RealNow += dt;
    g_clock.Now += dt * g_clock.Scale;

    auto runSystems = [&](Phase phase) {
        // By index: a system may add or remove others.
        for (size_t i = 0; i < s.Systems.size(); ++i) {
            if (s.Systems[i].At != phase) continue;
            // Copied because the system may add or remove entries while it runs, which would move
            // or destroy the stored function.
            System run = s.Systems[i].Run;
            try {
                run();
            } catch (const std::exception& error) {
                Log::Error("system of phase {}: {}", static_cast<int>(phase), error.what());
            }
        }
    };
    auto stepRoutines = [&](Routine::Wait kind) {
        ++s.Stepping;
        for (size_t i = 0; i < s.Hosts.size(); ++i) {
            Component* host = s.Hosts[i].Get();
            // Routines of an inactive host are not stepped.
            if (host == nullptr || !host->Owner().ActiveInHierarchy() || host->Owner().Destroying()) continue;
            for (size_t r = 0; r < host->_routines.size(); ++r) {
                Routine& routine = *host->_routines[r];
                if (routine.Done()) continue;
                routine.Step(kind);
                ReportRoutineError(*host, routine);
            }
        }
        --s.Stepping;
        if (s.Stepping > 0) return;
        // Now that no step runs, the frames of ended routines can go.
        for (size_t i = 0; i < s.Hosts.size();) {
            Component* host = s.Hosts[i].Get();
            if (host != nullptr) {
                auto& list = host->_routines;
                list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return r->Done(); }),
                           list.end());
                if (!list.empty()) {
                    ++i;
                    continue;
                }
                // Lets HostRoutines list the component again when it starts another routine.
                host->_hosted = false;
            }
            s.Hosts.erase(s.Hosts.begin() + static_cast<std::ptrdiff_t>(i));
        }
    };

    // Finished loads: a scene asked for in an earlier frame replaces the active one.
    if (s.Load && !s.Load->Done && g_clock.Frame > s.LoadAskedFrame) {
        s.Active->Clear();
        s.Active = std::make_unique<Scene>(s.Load->Name);
        // Held so that no Awake runs until the source has filled the scene; components then wake
        // with all their neighbours in place.
        HoldAwake();
        const bool found = s.Source && s.Source(s.Load->Name, *s.Active);
        ReleaseAwake();
        if (!found) Log::Warning("no scene named {}; it is left empty", s.Load->Name);
        // Set before the loaded action runs, so that action can ask for another scene at once.
        s.Load->Done = true;
        if (auto loaded = std::move(s.Loaded)) {
            // Emptied before the call, since a moved-from function has no defined content and
            // clearing it later would wipe an action set by a new request.
            s.Loaded = nullptr;
            try {
                loaded();
            } catch (const std::exception& error) {
                Log::Error("scene {} loaded action: {}", s.Load->Name, error.what());
            }
        }
    }
    runSystems(Phase::Loads);

    s.EachComponent([&](Component& c) {
        // Start waits for the first frame in which the component is enabled. The flag is set
        // first, so a Start that throws is not tried again.
        if (c._awoken && c._enabled && !c._started) {
            c._started = true;
            Guarded(c, "Start", [&] { c.Start(); });
        }
    });
    runSystems(Phase::Starts);

    g_clock.Accumulator += dt * g_clock.Scale;
    // A tiny tolerance so that 0.02 s of time counted in floats still makes its step.
    while (g_clock.Scale > 0 && g_clock.Accumulator + 1e-9 >= Time::FixedDeltaTime) {
        g_clock.Accumulator -= Time::FixedDeltaTime;
        g_clock.InFixed = true;
        const float frameDelta = g_clock.Delta;
        // Code in a fixed step reads the step's length from DeltaTime; the frame's own value is
        // put back afterwards.
        g_clock.Delta = Time::FixedDeltaTime;
        s.EachComponent([&](Component& c) {
            if (c._started && c._enabled) Guarded(c, "FixedUpdate", [&] { c.FixedUpdate(); });
        });
        runSystems(Phase::FixedStep);
        stepRoutines(Routine::Wait::FixedStep);
        g_clock.Delta = frameDelta;
        g_clock.InFixed = false;
    }

    runSystems(Phase::Input);
    s.EachComponent([&](Component& c) {
        // Requires Start to have run, so a component attached after this frame's Start pass gets
        // its first Update next frame.
        if (c._started && c._enabled) Guarded(c, "Update", [&] { c.Update(); });
    });
    runSystems(Phase::Update);
    // Serves the timed, next-frame and condition waits, after every Update and before any
    // LateUpdate.
    stepRoutines(Routine::Wait::None);
    runSystems(Phase::Routines);
    runSystems(Phase::Animators);
    runSystems(Phase::Particles);
    s.EachComponent([&](Component& c) {
        if (c._started && c._enabled) Guarded(c, "LateUpdate", [&] { c.LateUpdate(); });
    });
    runSystems(Phase::LateUpdate);
    runSystems(Phase::UI);
    runSystems(Phase::Draw);
    // Comes after the Draw systems, so routines waiting for the end of the frame resume once those
    // have run.
    stepRoutines(Routine::Wait::EndOfFrame);
    runSystems(Phase::EndOfFrame);
    s.Persistent->Sweep();
    s.Active->Sweep();
    runSystems(Phase::Destroy);
}

void Runtime::ApplicationPause(bool paused) {
    _state->EachComponent([&](Component& c) {
        // Components still held or otherwise not awake are left out.
        if (c._awoken) Guarded(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
    });
}

void Runtime::ApplicationQuit() {
    _state->EachComponent([&](Component& c) {
        if (c._awoken) Guarded(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); });
    });
}

// The scenes are cleared but kept, so the destructor can run this again after an explicit call.
// Clearing comes first, while the hosts and the rest of the state still exist. Registered systems
// stay.
void Runtime::Shutdown() {
    _state->Active->Clear();
    _state->Persistent->Clear();
    _state->Hosts.clear();
    _state->Held.clear();
    _state->Load.reset();
    _state->Loaded = nullptr;
}

void Runtime::SetSeed(uint64_t seed) {
    _seed = seed;
    // Restarts the shared generator, so its later draws depend on this seed and not on what was
    // drawn before.
    Random::Engine().Seed(seed);
}

}  // namespace engine
