/*
 * Passes animation events from the hero's model on to whatever actions are bound. The constructor
 * registers each event name with a small forwarding method, which calls the matching std::function
 * if one is set. Gameplay stays outside, in the code that fills the actions.
 */
#include "game/actors/hero/HeroAnimatorEvent.h"

namespace game {
namespace {

void Call(const std::function<void()>& action) {
    // Calling an empty std::function throws, so an unbound action has to be tested first.
    if (action) action();
}
void Call(const std::function<void(int)>& action, int value) {
    if (action) action(value);
}

}  // namespace

HeroAnimatorEvent::HeroAnimatorEvent() {
    // These strings are the keys events arrive under, so their spelling, "AttackFLyEnd" included,
    // has to match the clips.
    BindVoid("HeroEvent", [this] { HeroEvent(); });
    BindInt("SkillEvent", [this](int index) { SkillEvent(index); });
    BindInt("PlayAudio", [this](int id) { PlayAudio(id); });
    BindVoid("PlayerMove", [this] { PlayerMove(); });
    BindVoid("PlayerRoll", [this] { PlayerRoll(); });
    BindVoid("AttackFLyEnd", [this] { AttackFLyEnd(); });
    BindVoid("TurnToTarget", [this] { TurnToTarget(); });
}

void HeroAnimatorEvent::HeroEvent() {
    Call(HeroEventAction);
}
void HeroAnimatorEvent::SkillEvent(int index) {
    Call(SkillEventAction, index);
}
void HeroAnimatorEvent::PlayAudio(int id) {
    Call(PlayAudioAction, id);
}
void HeroAnimatorEvent::PlayerMove() {
    Call(PlayerMoveAction);
}
void HeroAnimatorEvent::PlayerRoll() {
    Call(PlayerRollAction);
}
void HeroAnimatorEvent::AttackFLyEnd() {
    Call(AttackFlyEndAction);
}
void HeroAnimatorEvent::TurnToTarget() {
    Call(TurnToTargetAction);
}

}  // namespace game
