#pragma once

#include <map>
#include <string>

#include "engine/animation/AnimationClip.h"

namespace game {

/// The relay class on a monster model's animator object, as animators name it in content.
inline constexpr const char* MonsterRelayClass = "MonsterAnimatorEvent";

/// Every clip event a monster model's relay answers, with the one argument form each takes: the events
/// every role answers (the blow, the facing lock, effects, the camera shake, death) and the monster's own
/// (jumps, pushes, flight, shots, sounds, warnings, the hand bullet). The relay binds these names; the cook
/// checks monster clips against them, so the two never drift apart.
const std::map<std::string, engine::EventArgument>& MonsterAnimationEvents();

}  // namespace game
