/*
 * Keeps the running battle's heroes in one list and the player's hero in a separate reference, and
 * passes each battle step, pause and recycle on to the listed heroes. CreateHeroAi fills the list
 * and RecycleAll empties it, while the player's hero and its cached animator stay set until
 * CreateMyHero replaces them. Distance queries walk the same list and compare squared distances,
 * so callers pass a squared radius. A fall starts a timer that ends in the revive window or the
 * lost level, and ResurgenceMyHero puts the battle back into the fight.
 */
#include "game/actors/hero/HeroServices.h"

#include <limits>

#include "engine/core/Transform.h"
#include "game/actors/ControlState.h"
#include "game/actors/hero/HeroAnimatorBase.h"
#include "game/battle/BattleMapServices.h"
#include "game/battle/BattleServices.h"
#include "game/battle/MapAI.h"
#include "game/battle/PlayerDataServices.h"
#include "game/combat/camera/CameraController.h"
#include "game/frame/EventServices.h"
#include "game/frame/TimerService.h"
#include "game/frame/media/AudioServices.h"

namespace game {
namespace {

float SqrDistance(const HeroAi& hero, engine::Vec3 pos) {
    const engine::Vec3 offset = hero.Position() - pos;
    return glm::dot(offset, offset);
}

}  // namespace

// Listed only after Active returns, so a hero whose activation throws never enters the list.
std::shared_ptr<HeroAi> HeroServices::CreateHeroAi() {
    auto hero = std::make_shared<HeroAi>();
    hero->Active(HeroAi::HeroId);
    _heroAis.push_back(hero);
    return hero;
}

void HeroServices::CreateMyHero() {
    _myHero = CreateHeroAi();
    _myHero->AddInputControl();
    _myHeroAnimator = _myHero->Animator();
}

void HeroServices::StartCreateHero() {
    CreateMyHero();
    if (CameraController* camera = CameraController::Instance())
        camera->SetTarget(_myHero->Transform, _myHero->GetStartPos());
}

// The new start is stored before InitPos runs, and the camera is moved last, once the heroes are
// placed. Without a current map the centre falls back to the origin.
void HeroServices::SetStartPos() {
    const std::shared_ptr<MapAI>& map = BattleMapServices::Instance().CurMap;
    const engine::Vec3 centre = map ? map->CenterPos : engine::Vec3(0);
    for (size_t i = 0; i < _heroAis.size(); ++i) {
        std::shared_ptr<HeroAi> hero = _heroAis[i];
        hero->SetStartPos(centre);
        hero->InitPos();
    }
    if (CameraController* camera = CameraController::Instance()) camera->UpdatePos();
}

// The pointer leads into the hero itself, so it is good only while that hero lives; fetch it again
// after a new hero is made.
const std::vector<std::shared_ptr<HeroSkill>>* HeroServices::GetHeroEquipSkills() const {
    return _myHero ? &_myHero->EquipedSkills : nullptr;
}

void HeroServices::Update() {
    // Goes by index and reads the size again each round, because a step that changes the list
    // would invalidate an iterator.
    for (size_t i = 0; i < _heroAis.size(); ++i) {
        std::shared_ptr<HeroAi> hero = _heroAis[i];  // held: its step may recycle it
        hero->Update();
    }
}

void HeroServices::Pause() {
    for (size_t i = 0; i < _heroAis.size(); ++i)
        _heroAis[i]->Pause();
}

void HeroServices::Resume() {
    for (size_t i = 0; i < _heroAis.size(); ++i)
        _heroAis[i]->Resume();
}

void HeroServices::ResetAutoSkillInterval() {
    for (size_t i = 0; i < _heroAis.size(); ++i)
        _heroAis[i]->ResetSkillInterval();
}

void HeroServices::RecycleAll() {
    // The list is emptied before the first Recycle, so code reached from there sees no
    // half-recycled heroes. The local vector keeps them alive until the loop ends.
    std::vector<std::shared_ptr<HeroAi>> heroes = std::move(_heroAis);
    _heroAis.clear();
    for (const std::shared_ptr<HeroAi>& hero : heroes)
        hero->Recycle();
}

game::HeroControlState HeroServices::GetHeroControlState() const {
    if (BattleServices::Instance().IsInIdle()) return HeroControlState::Auto;
    // A saved 0 means Auto and any other number means Input.
    return PlayerDataServices::Instance().CurHeroControlState.Value() == 0 ? HeroControlState::Auto
                                                                           : HeroControlState::Input;
}

void HeroServices::SetHeroControlState(game::HeroControlState value) {
    PlayerDataServices::Instance().CurHeroControlState.SetValue(static_cast<int>(value));
    if (_myHero) _myHero->ChangeControlState(value);
}

void HeroServices::RecoverMpByKill(int identify, float mp) {
    for (const std::shared_ptr<HeroAi>& hero : _heroAis) {
        if (hero->Identify != identify) continue;
        hero->RecoverMp(mp);
        return;
    }
}

// Answers the first active hero in creation order, not the nearest. The limit is squared and
// exclusive: for a radius of 5 pass 25, and a hero exactly 5 away is not found.
std::shared_ptr<HeroAi> HeroServices::FindHero(engine::Vec3 pos, float disSqr) const {
    for (const std::shared_ptr<HeroAi>& hero : _heroAis)
        if (hero->IsActive() && SqrDistance(*hero, pos) < disSqr) return hero;
    return nullptr;
}

std::shared_ptr<HeroAi> HeroServices::FindClosestHeroByDisSqr(engine::Vec3 pos, float disSqr) const {
    std::shared_ptr<HeroAi> best;
    // Starting from the limit makes one comparison serve as both range check and nearest check. On
    // a tie the earlier hero stays. Whether a hero is active is not asked here.
    float bestDis = disSqr;
    for (const std::shared_ptr<HeroAi>& hero : _heroAis) {
        const float dis = SqrDistance(*hero, pos);
        if (dis < bestDis) {
            best = hero;
            bestDis = dis;
        }
    }
    return best;
}

std::shared_ptr<HeroAi> HeroServices::FindClosestHero(engine::Vec3 pos) const {
    return FindClosestHeroByDisSqr(pos, std::numeric_limits<float>::infinity());
}

std::shared_ptr<HeroAi> HeroServices::FindClosestHeroWithOut(engine::Vec3 pos, int identify) const {
    std::shared_ptr<HeroAi> best;
    float bestDis = std::numeric_limits<float>::infinity();
    for (const std::shared_ptr<HeroAi>& hero : _heroAis) {
        if (hero->Identify == identify) continue;
        const float dis = SqrDistance(*hero, pos);
        // The first hero that is not excluded is taken whatever its distance, so null means that
        // no other hero is listed.
        if (!best || dis < bestDis) {
            best = hero;
            bestDis = dis;
        }
    }
    return best;
}

// Both lists carry over between calls: `identifys` holds the heroes to skip and grows with each
// find. The answer is the full length of `roleAiBases`, not the number added; with two listed
// before and one found, it is 3.
int HeroServices::FindThunderHeros(engine::Vec3 pos, float disSqr,
                                   std::vector<std::shared_ptr<RoleAiBase>>& roleAiBases,
                                   std::vector<int>& identifys) const {
    for (const std::shared_ptr<HeroAi>& hero : _heroAis) {
        if (std::find(identifys.begin(), identifys.end(), hero->Identify) != identifys.end()) continue;
        if (!hero->IsActive() || !hero->ControlState || !hero->ControlState->IsThunder()) continue;
        if (SqrDistance(*hero, pos) >= disSqr) continue;
        roleAiBases.push_back(hero);
        identifys.push_back(hero->Identify);
    }
    return static_cast<int>(roleAiBases.size());
}

void HeroServices::MyHeroDie(const std::shared_ptr<HeroAi>& heroAi) {
    BattleServices::Instance().IsInFight = false;
    // The timer may fire after the hero is gone, so it holds the hero weakly and then does
    // nothing.
    std::weak_ptr<HeroAi> weak = heroAi;
    TimerService::Instance().Decrease(FallDelay, [weak] {
        auto hero = weak.lock();
        if (!hero) return;
        if (!hero->IsCanResurgence()) {
            if (HeroAi::Flow.LevelFail) HeroAi::Flow.LevelFail();
            return;
        }
        if (Flow.OpenResurgence) Flow.OpenResurgence();
        hero->ChangeResurgenceNumber(1);
    });
}

void HeroServices::ResurgenceMyHero() {
    // The fight resumes even when there is no hero to revive.
    BattleServices::Instance().IsInFight = true;
    if (!_myHero) return;
    AudioServices::Instance().PlaySound(ReviveSound, _myHero->Position());
    // A hero that still has health only gets the sound; the revival and the clearing of the
    // low-health warning are for one at zero or below.
    if (_myHero->HP.CurrentVal <= 0) {
        _myHero->Resurgence();
        EventServices::Broadcast<int>(CustomEventType::ShowLowHpWarn, 0);
    }
}

}  // namespace game
