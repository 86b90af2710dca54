/*
 * Connects event names in animation clips to the actions a role has set. The constructor binds
 * each name to a method, and that method forwards the argument to its action, or does nothing
 * while the action is empty. AddEvents describes the same names and argument kinds for checking
 * clips, so both lists must change together.
 */
#include "game/actors/RoleAnimatorEvent.h"

#include "game/frame/LogHelper.h"
#include "game/frame/StringHelper.h"

namespace game {

RoleAnimatorEvent::RoleAnimatorEvent() {
    // The lambdas look the action up at call time, so a role can set or replace its actions after
    // construction. They capture this, so they must not outlive the relay.
    BindInt("LockDirectionEvent", [this](int lock) { LockDirectionEvent(lock); });
    BindInt("AttackEvent", [this](int index) { AttackEvent(index); });
    BindInt("ForwardForceEvent", [this](int index) { ForwardForceEvent(index); });
    BindVoid("DieEvent", [this] { DieEvent(); });
    BindInt("PlayEffect", [this](int index) { PlayEffect(index); });
    BindInt("PlayLoopEffect", [this](int index) { PlayLoopEffect(index); });
    BindInt("StopLoopEffect", [this](int index) { StopLoopEffect(index); });
    BindText("CameraShack", [this](const std::string& text) { CameraShack(text); });
    BindFloat("AniSubHealthy", [this](float value) { AniSubHealthy(value); });
}

// Writing by key overwrites an entry of the same name, so a derived relay that adds its events
// afterwards can change an argument kind.
void RoleAnimatorEvent::AddEvents(std::map<std::string, engine::EventArgument>& events) {
    using engine::EventArgument;
    events["LockDirectionEvent"] = EventArgument::Int;
    events["AttackEvent"] = EventArgument::Int;
    events["ForwardForceEvent"] = EventArgument::Int;
    events["DieEvent"] = EventArgument::None;
    events["PlayEffect"] = EventArgument::Int;
    events["PlayLoopEffect"] = EventArgument::Int;
    events["StopLoopEffect"] = EventArgument::Int;
    events["CameraShack"] = EventArgument::Text;
    events["AniSubHealthy"] = EventArgument::Float;
}

void RoleAnimatorEvent::LockDirectionEvent(int lock) {
    if (LockDirectionEventAction) LockDirectionEventAction(lock);
}
void RoleAnimatorEvent::AttackEvent(int index) {
    if (AttackEventAction) AttackEventAction(index);
}
void RoleAnimatorEvent::ForwardForceEvent(int index) {
    if (ForwardForceEventAction) ForwardForceEventAction(index);
}
void RoleAnimatorEvent::DieEvent() {
    if (DieEventAction) DieEventAction();
}
void RoleAnimatorEvent::PlayEffect(int index) {
    if (PlayEffectAction) PlayEffectAction(index);
}
void RoleAnimatorEvent::PlayLoopEffect(int index) {
    if (PlayLoopEffectAction) PlayLoopEffectAction(index);
}
void RoleAnimatorEvent::StopLoopEffect(int index) {
    if (StopLoopEffectAction) StopLoopEffectAction(index);
}

void RoleAnimatorEvent::CameraShack(const std::string& typeAndTimes) {
    // Without a listener the text is not even parsed, so a faulty one is not logged.
    if (!CameraShackAction) return;
    const std::vector<int> values = StringHelper::ToIntArr(typeAndTimes, ':');
    if (values.size() < 2) {
        LogHelper::LogError("CameraShack needs \"type:times\", the clip sent \"" + typeAndTimes + "\"");
        return;
    }
    // "2:3" calls the action with type 2 and times 3; items after the second are ignored.
    CameraShackAction(values[0], values[1]);
}

void RoleAnimatorEvent::AniSubHealthy(float value) {
    if (AniSubHealthyAction) AniSubHealthyAction(value);
}

}  // namespace game
