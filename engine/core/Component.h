#pragma once

#include <coroutine>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class FieldVisitor;
class GameObject;
class Transform;

/// Behaviour attached to a game object; the object owns it.
///
/// The callbacks come in the frame order of the runtime: Awake once when the object is first active, then
/// OnEnable; Start once before the first update; FixedUpdate on every fixed step; Update, LateUpdate each
/// frame; OnDisable and OnDestroy on the way out. Exceptions that leave a callback are logged and the frame
/// goes on. A component also hosts routines: they end when it is destroyed and wait while it is disabled.
class Component : public Object {
public:
    ~Component() override;

    GameObject& Owner() const { return *_owner; }
    Transform& GetTransform() const;
    /// The class name it was registered under, or "" for an unregistered class.
    const std::string& ClassName() const { return _className; }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    /// Lists the fields content may set; see FieldVisitor.
    virtual void Fields(FieldVisitor&) {}

    /// Starts a routine owned by this component; its first step runs before this call returns.
    void StartRoutine(Routine routine);
    /// Ends every routine this component hosts.
    void StopAllRoutines();
    size_t RoutineCount() const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// The app was sent to the background (true) or came back (false).
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Runtime;
    friend class Scene;
    friend class ClassRegistry;

    GameObject* _owner = nullptr;  // the owner outlives its components
    std::string _className;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;
    bool _hosted = false;  // listed among the runtime's routine hosts
    std::vector<std::unique_ptr<Routine>> _routines;
};

}  // namespace engine
