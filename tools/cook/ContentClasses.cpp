#include "tools/cook/ContentClasses.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/behavior/BehaviorTreeHost.h"
#include "engine/navigation/Navigation.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Camera.h"
#include "game/actors/RoleAnimatorEvent.h"
#include "game/config/ConfigTables.h"
#include "game/start/GameStart.h"
#include "tools/cook/AnimationCooker.h"
#include "tools/cook/ConfigRules.h"

namespace cook {

// Every class content may name must be known to the cook, so that it can check classes and fields.
void RegisterContentClasses() {
    engine::RegisterSceneComponents();
    engine::RegisterParticleComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterNavigationComponents();
    engine::RegisterAudioComponents();
    engine::RegisterAnimationComponents();
    engine::RegisterBehaviorComponents();
    game::RegisterConfigTables();
    game::RegisterGameComponents();
    RegisterConfigRules();
    game::RoleAnimatorEvent::AddEvents(EventCatalog()["RoleAnimatorEvent"]);
}

}  // namespace cook
