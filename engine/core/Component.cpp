/*
 * Holds the parts of a component that need its owner or the runtime. Being active takes both the
 * component's own flag and the owner's whole parent chain. Routines are kept in a list here, while
 * the runtime is told of the host and runs the first step.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return _owner->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    // Before Awake, or under an inactive object, only the flag changes and no callback runs.
    if (!_owner->ActiveInHierarchy() || !_awoken) return;
    Runtime::Get().CallEnable(*this, enabled);
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _owner->ActiveInHierarchy();
}

void Component::StartRoutine(Routine routine) {
    if (!routine.Valid()) return;
    if (!_owner->ActiveInHierarchy() || _owner->Destroying()) {
        Log::Warning("a routine cannot start on {}, which is inactive or being destroyed", _owner->Name());
        return;
    }
    auto hosted = std::make_unique<Routine>(std::move(routine));
    // The reference stays good if the first step starts another routine and the list grows, since
    // each routine has its own heap allocation.
    Routine& started = *hosted;
    _routines.push_back(std::move(hosted));
    Runtime::Get().HostRoutines(*this);
    Runtime::Get().BeginRoutine(*this, started);
}

void Component::StopAllRoutines() {
    // A routine may stop its own host from inside a step; the frames die once no step is running.
    for (auto& routine : _routines)
        routine->Cancel();
}

size_t Component::RoutineCount() const {
    size_t live = 0;
    for (const auto& routine : _routines) {
        if (!routine->Done()) ++live;
    }
    return live;
}

}  // namespace engine
