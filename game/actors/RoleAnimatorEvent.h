#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/animation/AnimationEventRelay.h"

namespace game {

/// The relay on a role's model: animation clips call its events by name at marked frames, and each event
/// calls the action the role bound to it, so the role's code runs at the right frame of the clip.
///
/// Lives on the model's animated object and dies with it; the hero's and the monster's relays derive from
/// it and add their own events. An event whose action is empty is ignored. The role binds actions that
/// hold it weakly, since a pooled model may outlive the role that last used it.
class RoleAnimatorEvent : public engine::AnimationEventRelay {
public:
    RoleAnimatorEvent();

    std::function<void(int)> LockDirectionEventAction;
    std::function<void(int)> AttackEventAction;
    std::function<void(int)> ForwardForceEventAction;
    std::function<void()> DieEventAction;
    std::function<void(int)> PlayEffectAction;
    std::function<void(int)> PlayLoopEffectAction;
    std::function<void(int)> StopLoopEffectAction;
    std::function<void(int, int)> CameraShackAction;
    std::function<void(float)> AniSubHealthyAction;

    void LockDirectionEvent(int lock);
    void AttackEvent(int index);
    void ForwardForceEvent(int index);
    void DieEvent();
    void PlayEffect(int index);
    void PlayLoopEffect(int index);
    void StopLoopEffect(int index);
    /// "type:times"; an empty item counts as 0. A text with fewer than two items is a faulty clip: logged
    /// and ignored.
    void CameraShack(const std::string& typeAndTimes);
    void AniSubHealthy(float value);

    /// The events this relay answers and the argument each carries, for the content checks of clips;
    /// derived relays add theirs after these.
    static void AddEvents(std::map<std::string, engine::EventArgument>& events);
};

}  // namespace game
