#include "game/battle/BattleServices.h"

#include "engine/core/Runtime.h"
#include "engine/scene/Camera.h"
#include "game/actors/hero/HeroServices.h"
#include "game/actors/monster/MonsterServices.h"
#include "game/battle/BattleMapServices.h"
#include "game/battle/DropItemServices.h"
#include "game/battle/HeroSkillServices.h"
#include "game/battle/LevelServices.h"
#include "game/frame/Define.h"
#include "game/frame/assets/ResourcesService.h"
#include "game/frame/media/ParticleService.h"

namespace game {

StateCheck& StateCheck::Add(int state) {
    CurrentState |= state;
    return *this;
}

StateCheck& StateCheck::Remove(int state) {
    if ((state & CurrentState) > 0) CurrentState -= state;
    return *this;
}

engine::Camera* BattleServices::MainCamera() const {
    return engine::Camera::Main();
}

void BattleServices::Update() {
    if (_pauseState.IsHaveAnyState()) return;
    // The battle's own services step here, in this order: heroes, monsters with the timed-wave count-down,
    // live skills and bullets, indicators, drops. The ones not built yet join as they come.
    HeroServices::Instance().Update();
    MonsterServices::Instance().Update();
    HeroSkillServices::Instance().Update();
    if (Flow.UpdateIndicators) Flow.UpdateIndicators();
    DropItemServices::Instance().Update();
}

void BattleServices::GamePause() {
    DoPause();
    _pauseState.Add(static_cast<int>(PauseState::GamePause));
}

void BattleServices::GameResume() {
    _pauseState.Remove(static_cast<int>(PauseState::GamePause));
    DoResume();
}

void BattleServices::SysPause() {
    DoPause();
    DoSysPause();
    _pauseState.Add(static_cast<int>(PauseState::SysPause));
}

void BattleServices::SysResume() {
    _pauseState.Remove(static_cast<int>(PauseState::SysPause));
    DoSysResume();
    DoResume();
}

// Only the first pause stops the actors and effects, and only the resume that clears the last bit starts
// them again: DoPause runs before its bit is added and DoResume after its bit is removed.
void BattleServices::DoPause() {
    if (_pauseState.IsHaveAnyState()) return;
    ++_pauseCount;
    HeroServices::Instance().Pause();
    MonsterServices::Instance().Pause();
    ParticleService::Instance().Pause();
    if (Flow.HideSkillIndicator) Flow.HideSkillIndicator();
}

void BattleServices::DoResume() {
    if (_pauseState.IsHaveAnyState()) return;
    ++_resumeCount;
    HeroServices::Instance().Resume();
    MonsterServices::Instance().Resume();
    ParticleService::Instance().Resume();
}

void BattleServices::DoSysPause() {
    engine::Time::SetTimeScale(0);
}

void BattleServices::DoSysResume() {
    engine::Time::SetTimeScale(1);
}

void BattleServices::RecycleAll() {
    // Nothing of the level left behind runs on: its start, fight, success and victory clocks end here.
    LevelServices::Instance().EndBattle();
    // A battle left from the pause window stays paused through the switch home; nothing of it runs
    // again, so its pause ends here and the next battle starts unpaused at the normal time scale.
    if (_pauseState.IsHaveAnyState()) {
        _pauseState.CurrentState = 0;
        DoSysResume();
        DoResume();
    }
    // Heroes, monsters, map tiles, drops and indicators are torn down here, in that order; the ones the
    // battle does not build yet join as they come. The live skills go too: a bullet or a burning field
    // left in the list would go on striking and drawing in the home scene.
    HeroServices::Instance().RecycleAll();
    MonsterServices::Instance().RecycleAll();
    HeroSkillServices::Instance().RecycleAll();
    BattleMapServices::Instance().RecycleAll();
    DropItemServices::Instance().ClearDropItems();
    if (Flow.ClearAllIndicator) Flow.ClearAllIndicator();
}

void BattleServices::StartLoadSkill(bool isAsync) {
    auto* resources = ResourcesService::Instance();
    for (const std::string& name : NeedPreLoadAsset) {
        if (resources == nullptr) break;
        if (isAsync && !Define::IsEditorMode)
            resources->LoadBundleAsync(name);
        else
            resources->LoadBundle(name);
    }
    NeedPreLoadAsset.clear();
}

}  // namespace game
