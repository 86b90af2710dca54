#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "game/actors/hero/HeroAi.h"
#include "game/frame/Singleton.h"

namespace game {

class HeroAnimatorBase;
class HeroEquipController;
class RoleAiBase;

/// What the hero service asks of the level flow and the windows, which sit above it. Installed at
/// start-up; an empty step is skipped.
struct HeroServiceFlow {
    /// Opens the revive window over the battle.
    std::function<void()> OpenResurgence;
};

/// The battle's heroes: makes the player's hero, steps every hero each battle frame, answers distance
/// queries about heroes, gives kill mana, handles the player's hero's fall and revival, pauses, resumes and
/// recycles the heroes, keeps the player's control mode and the windows' preview hero.
///
/// A service for the run. The list holds the heroes of the running battle in creation order; the player's
/// hero stays known until the next one is made. Main thread only.
class HeroServices final : public Singleton<HeroServices> {
public:
    /// Seconds from the fall to the revive window (or the lost level).
    static constexpr float FallDelay = 1.2f;
    static constexpr int ReviveSound = 30016;

    static inline HeroServiceFlow Flow;

    /// The windows' preview hero, made on first use and kept for the run.
    std::shared_ptr<HeroEquipController> PreLoadHero;

    std::shared_ptr<HeroAi> CreateHeroAi();
    void CreateMyHero();
    /// The player's hero, with the camera following it from its start.
    void StartCreateHero();
    /// Every hero back to the centre of the current tile, and the camera with it.
    void SetStartPos();

    std::shared_ptr<HeroAi> GetMyHero() const { return _myHero; }
    std::shared_ptr<HeroAnimatorBase> GetMyHeroAnimator() const { return _myHeroAnimator; }
    const std::vector<std::shared_ptr<HeroSkill>>* GetHeroEquipSkills() const;
    bool isMyHero(int identify) const { return _myHero && _myHero->Identify == identify; }
    const std::vector<std::shared_ptr<HeroAi>>& Heroes() const { return _heroAis; }

    void Update();
    void Pause();
    void Resume();
    void ResetAutoSkillInterval();
    void RecycleAll();

    /// The idle battle always fights on its own; a chapter follows the saved choice.
    game::HeroControlState GetHeroControlState() const;
    /// Saves the choice and applies it to the player's hero, when there is one.
    void SetHeroControlState(game::HeroControlState value);

    void RecoverMpByKill(int identify, float mp);

    std::shared_ptr<HeroAi> FindHero(engine::Vec3 pos, float disSqr) const;
    std::shared_ptr<HeroAi> FindClosestHeroByDisSqr(engine::Vec3 pos, float disSqr) const;
    std::shared_ptr<HeroAi> FindClosestHero(engine::Vec3 pos) const;
    std::shared_ptr<HeroAi> FindClosestHeroWithOut(engine::Vec3 pos, int identify) const;
    /// Appends the live, thunder-marked heroes near `pos` not yet chained; answers how many are listed.
    int FindThunderHeros(engine::Vec3 pos, float disSqr,
                         std::vector<std::shared_ptr<RoleAiBase>>& roleAiBases,
                         std::vector<int>& identifys) const;

    void MyHeroDie(const std::shared_ptr<HeroAi>& heroAi);
    void ResurgenceMyHero();

private:
    friend class Singleton<HeroServices>;
    HeroServices() = default;

    std::shared_ptr<HeroAi> _myHero;
    std::vector<std::shared_ptr<HeroAi>> _heroAis;
    std::shared_ptr<HeroAnimatorBase> _myHeroAnimator;
};

}  // namespace game
