/*
 * Fills the registries that the cook consults: component and record classes, animation events by
 * relay, table rules and the children that UI windows bind. All of it is process-wide state, so
 * RegisterContentClasses has to run before the first cook and its results serve every later one. A
 * class, event or window missing here is unknown to the checks, even if the game has it.
 */
#include "tools/cook/ContentClasses.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/behavior/BehaviorTreeHost.h"
#include "engine/navigation/Navigation.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Camera.h"
#include "game/actors/RoleAnimatorEvent.h"
#include "game/actors/monster/MonsterEventNames.h"
#include "game/config/ConfigTables.h"
#include "game/screens/UIBattleController.h"
#include "game/screens/UIEquipIntensifyController.h"
#include "game/screens/UIEquipInfoController.h"
#include "game/screens/UIHeroController.h"
#include "game/screens/element/UIElementController.h"
#include "game/screens/element/UISkillCombRuleController.h"
#include "game/screens/element/UISkillIntensifyController.h"
#include "game/ui/UIUpGradeController.h"
#include "game/start/GameStart.h"
#include "game/ui/UIResurgenceController.h"
#include "game/ui/UIVictoryController.h"
#include "tools/cook/AnimationCooker.h"
#include "tools/cook/ConfigRules.h"
#include "tools/cook/UiPackageCooker.h"

namespace cook {

namespace {

using engine::EventArgument;

/// The hero's own events, on top of those every role answers.
const std::map<std::string, EventArgument> HeroEvents{
    {"HeroEvent", EventArgument::None},   {"SkillEvent", EventArgument::Int},
    {"PlayAudio", EventArgument::Int},    {"PlayerMove", EventArgument::None},
    {"PlayerRoll", EventArgument::None},  {"AttackFLyEnd", EventArgument::None},
    {"TurnToTarget", EventArgument::None}};

/// The relays of the game's models, so that clips and animators are checked against what each answers.
void RegisterAnimationRelays() {
    // The catalog is keyed by the relay's class name as content writes it, and operator[] creates
    // the entry on first use.
    game::RoleAnimatorEvent::AddEvents(EventCatalog()["RoleAnimatorEvent"]);
    auto& hero = EventCatalog()["HeroAnimatorEvent"];
    game::RoleAnimatorEvent::AddEvents(hero);
    // Added after the shared events, which insert leaves as they are if a name occurs in both.
    hero.insert(HeroEvents.begin(), HeroEvents.end());
}

}  // namespace

// Every class content may name must be known to the cook, so that it can check classes and fields.
void RegisterContentClasses() {
    // The engine's modules come first, then the game's tables and components, which are registered
    // by the same kind of call.
    engine::RegisterSceneComponents();
    engine::RegisterParticleComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterNavigationComponents();
    engine::RegisterAudioComponents();
    engine::RegisterAnimationComponents();
    engine::RegisterBehaviorComponents();
    game::RegisterConfigTables();
    game::RegisterGameComponents();
    // Monster events come as a complete set and are assigned, so a repeated call replaces the
    // entry instead of adding to it.
    EventCatalog()[game::MonsterRelayClass] = game::MonsterAnimationEvents();
    RegisterConfigRules();
    RegisterAnimationRelays();
    // Keyed by UI package, then by panel. The names come from the controller itself, so a child
    // added to its BoundChildren is covered here without a change; a new window needs its own
    // line.
    UiPackageCooker::WindowBindings()["Battle"]["Panel_Battle"] = game::UIBattleController::BoundChildren();
    UiPackageCooker::WindowBindings()["Battle"]["Panel_UpGrade"] = game::UIUpGradeController::BoundChildren();
    UiPackageCooker::WindowBindings()["Battle"]["Panel_Resurgence"] =
        game::UIResurgenceController::BoundChildren();
    UiPackageCooker::WindowBindings()["Battle"]["Panel_Victory"] = game::UIVictoryController::BoundChildren();
    UiPackageCooker::WindowBindings()["Main"]["Panel_EquipIntensify"] =
        game::UIEquipIntensifyController::BoundChildren();
    UiPackageCooker::WindowBindings()["Main"]["Panel_Hero"] = game::UIHeroController::BoundChildren();
    UiPackageCooker::WindowBindings()["Main"]["Panel_EquipInfo"] = game::UIEquipInfoController::BoundChildren();
    UiPackageCooker::WindowBindings()["Main"]["Panel_AttributeInfo"] = game::UIAttributeInfoController::BoundChildren();
    UiPackageCooker::WindowBindings()["Main"]["Panel_Element"] = game::UIElementController::BoundChildren();
    UiPackageCooker::WindowBindings()["Main"]["Panel_SkillIntensify"] =
        game::UISkillIntensifyController::BoundChildren();
    UiPackageCooker::WindowBindings()["Main"]["Panel_SkillCombRule"] =
        game::UISkillCombRuleController::BoundChildren();
}

}  // namespace cook
