/*
 * Passes the events of animation clips on to whatever the monster has bound. The constructor ties
 * each event name to the method of the same name, and that method invokes its matching action
 * through Call. Arguments go through unchanged, and an event whose action is unbound does nothing.
 */
#include "game/actors/monster/MonsterAnimatorEvent.h"

namespace game {

namespace {
template <typename F, typename... A>
void Call(const F& action, A&&... args) {
    // Calling an empty std::function throws, so an unbound action is skipped here.
    if (action) action(std::forward<A>(args)...);
}
}  // namespace

// The texts must match the names written in the clips, so correcting an odd spelling here alone
// would cut those clips off. Each binding also fixes the kind of argument: none, a whole number, a
// float or text. The handlers capture this, so they must not be used after the component is gone.
MonsterAnimatorEvent::MonsterAnimatorEvent() {
    BindVoid("MonsterEvent", [this] { MonsterEvent(); });
    BindVoid("OnAttackEnd", [this] { OnAttackEnd(); });
    BindFloat("InitJumpToTargetData", [this](float time) { InitJumpToTargetData(time); });
    BindFloat("JumpToTarget", [this](float time) { JumpToTarget(time); });
    BindVoid("JumpTpTargetBySkillSpeed", [this] { JumpTpTargetBySkillSpeed(); });
    BindVoid("JumpToTargetEnd", [this] { JumpToTargetEnd(); });
    BindInt("ChangeAttackMove", [this](int state) { ChangeAttackMove(state); });
    BindInt("ChangeFlyState", [this](int state) { ChangeFlyState(state); });
    // The one event that takes text, since it carries two values; taking them apart is left to the
    // bound action.
    BindText("AddVelocity", [this](const std::string& text) { AddVelocity(text); });
    BindVoid("ShootEvent", [this] { ShootEvent(); });
    BindInt("PlayAudio", [this](int id) { PlayAudio(id); });
    BindVoid("ShowWarningIndicator", [this] { ShowWarningIndicator(); });
    BindVoid("HideWarningIndicator", [this] { HideWarningIndicator(); });
    BindInt("ChangeLookTarget", [this](int value) { ChangeLookTarget(value); });
    BindInt("ChangHandBullet", [this](int state) { ChangHandBullet(state); });
}

void MonsterAnimatorEvent::MonsterEvent() {
    Call(MonsterEventAction);
}
void MonsterAnimatorEvent::OnAttackEnd() {
    Call(OnAttackEndAction);
}
void MonsterAnimatorEvent::InitJumpToTargetData(float time) {
    Call(InitJumpToTargetDataAction, time);
}
void MonsterAnimatorEvent::JumpToTarget(float time) {
    Call(JumpToTargetAction, time);
}
void MonsterAnimatorEvent::JumpTpTargetBySkillSpeed() {
    Call(JumpTpTargetBySkillSpeedAction);
}
void MonsterAnimatorEvent::JumpToTargetEnd() {
    Call(JumpToTargetEndAction);
}
void MonsterAnimatorEvent::ChangeAttackMove(int state) {
    Call(ChangeAttackMoveAction, state);
}
void MonsterAnimatorEvent::ChangeFlyState(int state) {
    Call(ChangeFlyStateAction, state);
}
void MonsterAnimatorEvent::AddVelocity(const std::string& text) {
    Call(AddVelocityAction, text);
}
void MonsterAnimatorEvent::ShootEvent() {
    Call(ShootEventAction);
}
void MonsterAnimatorEvent::PlayAudio(int id) {
    Call(PlayAudioAction, id);
}
void MonsterAnimatorEvent::ShowWarningIndicator() {
    Call(ShowWarningIndicatorAction);
}
void MonsterAnimatorEvent::HideWarningIndicator() {
    Call(HideWarningIndicatorAction);
}
void MonsterAnimatorEvent::ChangeLookTarget(int value) {
    Call(ChangeLookTargetAction, value);
}
void MonsterAnimatorEvent::ChangHandBullet(int state) {
    Call(ChangHandBulletAction, state);
}

}  // namespace game
