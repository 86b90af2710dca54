#include "game/actors/monster/MonsterEventNames.h"

#include "game/actors/RoleAnimatorEvent.h"

namespace game {

const std::map<std::string, engine::EventArgument>& MonsterAnimationEvents() {
    using A = engine::EventArgument;
    static const std::map<std::string, A> events = [] {
        std::map<std::string, A> all;
        RoleAnimatorEvent::AddEvents(all);  // every role's
        all.insert({
            {"MonsterEvent", A::None},
            {"OnAttackEnd", A::None},
            {"InitJumpToTargetData", A::Float},  // seconds in the air
            {"JumpToTarget", A::Float},
            {"JumpTpTargetBySkillSpeed", A::None},
            {"JumpToTargetEnd", A::None},
            {"ChangeAttackMove", A::Int},  // 0 pushes forward, anything else stops
            {"ChangeFlyState", A::Int},    // 1 up, 0 landed
            {"AddVelocity", A::Text},      // "backwards:tenths of units a second", "1:50" back at 5
            {"ShootEvent", A::None},
            {"PlayAudio", A::Int},  // a sound id
            {"ShowWarningIndicator", A::None},
            {"HideWarningIndicator", A::None},
            {"ChangeLookTarget", A::Int},  // -1 none, 0 once, 1 at turn speed, 2 every frame
            {"ChangHandBullet", A::Int},   // 1 shows the held bullet
        });
        return all;
    }();
    return events;
}

}  // namespace game
