#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/combat/indicators/IndicatorBase.h"
#include "game/combat/indicators/SkillIndicator.h"
#include "game/combat/indicators/StateIndicator.h"
#include "game/combat/indicators/WarningIndicator.h"
#include "game/frame/Singleton.h"

namespace engine {
class GameObject;
}

namespace game {

class AiBase;
class HeroSkill;
class RoleAiBase;
struct AttackConfig;
struct ColliderFindConfig;

/// The tint of the hero's indicators: white, or the danger red while the skill stick is in its cancel
/// zone.
enum class IndicatorClolr { Default = 0, Red = 1 };

/// What the indicators need of the hero and of the skill being aimed, filled by those services; an
/// empty hook answers "none".
struct IndicatorFlow {
    /// The player's hero, or null.
    std::function<std::shared_ptr<RoleAiBase>()> MyHero;
    /// Makes the skill the one being aimed, with its attack row; null clears both.
    std::function<void(const std::shared_ptr<HeroSkill>&)> SetCurrentSkill;
    /// The attack row of the skill being aimed, or null.
    std::function<const AttackConfig*()> CurrentAttackConfig;
};

/// Owns every indicator laid on the battle ground: the hero's reach circle and aim while a skill button
/// is held, with their cancel tint; the warning areas monsters lay where their blows will land, some
/// with a bar that fills until the blow; and pooled plain and state indicators. Steps the hero's two and
/// the update list once a battle step.
///
/// A service for the whole run. Every indicator object lives under the persistent root "[INDICATOR]";
/// hidden ones are parked at DefaultPos, far outside the map, never deactivated. Pools and lists survive
/// from battle to battle until ClearAllIndicator destroys their objects. Main thread only.
class IndicatorServices final : public Singleton<IndicatorServices> {
public:
    static inline IndicatorFlow Flow;

    /// Height of an indicator's picture above its object, so that the ground's paving and inlays (a few
    /// tenths of a unit high) never show through it.
    static constexpr float GroundLift = 0.25f;
    /// Height of a warning's bar above its area.
    static constexpr float BarLift = 0.02f;

    std::shared_ptr<SkillIndicator> PlayerSkillRange;      ///< the hero's reach circle
    std::shared_ptr<SkillIndicator> PlayerSkillIndicator;  ///< the hero's aim
    engine::Vec3 DefaultPos{1000, 0.1f, 0};                ///< where hidden indicators are parked
    int indicatorsCount = 0;                               ///< pooled objects made, for their names

    // The hero's skill indicators -------------------------------------------------------------------

    /// Makes the reach circle and the aim, each only when absent; the battle window calls it on show.
    void InitMyHeroIndicator();
    std::shared_ptr<SkillIndicator> CreatSkillIndicator();
    /// The skill becomes the one aimed and its reach and aim show (a lock-on skill: an invisible aim).
    void ShowSkillIndicator(const std::shared_ptr<HeroSkill>& heroSkill);
    /// Parks both and clears the skill being aimed.
    void HideSkillIndicator();
    void ChangeMyIndicatorColor(IndicatorClolr colorType);
    std::string GetHexadecimalClolor(IndicatorClolr type) const;
    /// Runs the move actions of the hero's indicators with the hero's position; nothing without a hero.
    void SetMyHeroIndicatorPos();
    static IndicatorSizeType GetSizeType(int areaType);
    static IndicatorActionType GetActionType(int areaType, int isLockTarget);
    /// The aim row, or null (logged) when the table lacks it.
    const ColliderFindConfig* CheckConfigs(int configId) const;
    void ReleaseMyHeroIndicator();

    // Warning areas ----------------------------------------------------------------------------------

    /// Lays the attack's area; the hit-area row decides whether it has a bar (`isShowProgress` is not
    /// read). Without a bar the area stays until HideWarningIndicator with its identity.
    std::shared_ptr<WarningIndicator> ShowWarningIndicator(const WarningAttack& attackBase,
                                                           bool isShowProgress);
    std::shared_ptr<WarningIndicator> GetWarningIndicator();
    /// Hides the first shown area of that owner; none, nothing.
    void HideWarningIndicator(int identify);
    /// The area shown for a shot now belongs to its bullet.
    void BulletChangeIdentify(int identify, const AiBase& skillAiBase);
    /// The last shown area of that owner, or null.
    std::shared_ptr<WarningIndicator> FindWarningIndicator(int identify) const;
    void ReturnToWarningPool(const std::shared_ptr<WarningIndicator>& warningIndicator);
    void AddToUpdateList(const std::shared_ptr<IndicatorBase>& indicatorBase);

    // Plain and state indicators -----------------------------------------------------------------------

    std::shared_ptr<IndicatorBase> ShowIndicator(int id, engine::Vec3 pos, float size, float width);
    std::shared_ptr<IndicatorBase> ShowIndicator(const std::string& name, engine::Vec3 pos, float size,
                                                 float width);
    std::shared_ptr<StateIndicator> ShowStateIndicator(const std::string& name, float size, engine::Vec3 pos);
    void HideStateIndicator(const std::shared_ptr<StateIndicator>& indicator);
    void ReturnToPool(const std::shared_ptr<IndicatorBase>& indicator);

    // Objects and pools --------------------------------------------------------------------------------

    /// A parked object "Indicator<n>" under the root, with its flat "Renderer" child.
    engine::GameObject& CreatIndicatorObj();
    /// A new object "Renderer" with a sprite renderer under `parent`, turned to lie flat on the ground.
    static engine::GameObject& CreatSpriteRenderer(engine::GameObject& parent);
    void SetDefaultPos(IndicatorBase& indicator);
    /// The tear-down: every indicator object destroyed, each once, and every list emptied.
    void ClearAllIndicator();
    void ClearPool();

    /// One battle step: the hero's indicators, then the update list.
    void Update();

    /// The hooks' answers.
    std::shared_ptr<RoleAiBase> MyHero() const;
    const AttackConfig* CurrentAttackConfig() const;

    const std::vector<std::shared_ptr<IndicatorBase>>& IndicatorPool() const { return _indicatorPool; }
    const std::vector<std::shared_ptr<WarningIndicator>>& WarningPool() const {
        return _warningIndicatorsPool;
    }
    const std::vector<std::shared_ptr<WarningIndicator>>& ShowWarnings() const { return _showWarnings; }
    const std::vector<std::shared_ptr<IndicatorBase>>& UpdateList() const { return _updateList; }
    engine::Vec3 MyHeroPos() const { return _myHeroPos; }

    /// Binds the battle step, the pause and the tear-down to this service; start-up calls it.
    static void InstallBattleFlow();

private:
    friend class Singleton<IndicatorServices>;
    IndicatorServices() = default;

    /// The first pooled plain indicator, or a new one.
    std::shared_ptr<IndicatorBase> TakePlainIndicator();
    template <typename T>
    static void DestroyPoolObj(std::vector<std::shared_ptr<T>>& indicators,
                               std::set<const IndicatorBase*>& done);

    std::vector<std::shared_ptr<IndicatorBase>> _indicatorPool;
    std::vector<std::shared_ptr<WarningIndicator>> _warningIndicatorsPool;
    std::vector<std::shared_ptr<WarningIndicator>> _showWarnings;
    std::vector<std::shared_ptr<IndicatorBase>> _updateList;
    /// Aim rows looked up first; nothing fills it, so every look-up reaches the table.
    std::vector<const ColliderFindConfig*> _colliderFindConfigs;
    static constexpr const char* _circle = "gongjifanwei";  // the reach circle's sprite
    std::string _defaultClolor = "#FFFFFF";
    std::string _red = "#EF5353";
    engine::Vec3 _myHeroPos{0};
    const ColliderFindConfig* _tempConfig = nullptr;  // the aim row of the skill being aimed
};

}  // namespace game
