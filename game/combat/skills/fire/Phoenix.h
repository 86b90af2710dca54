#pragma once

#include <vector>

#include "engine/scene/Renderers.h"
#include "game/combat/skills/IntervalTimeSkill.h"

namespace game {

/// The phoenix: a fire bird that flies straight ahead from the hero at its row's speed (raw frame time)
/// for its duration, strikes each role in its path once in the whole flight (at most the hurt row's
/// `HitNum`), and in every interval drops a pair of fire wall pieces beside its path when the player owns
/// the fire wall, at that skill's saved level. Then it fades: a second of dissolving in which it still
/// flies but neither strikes, meets skills nor drops pieces, half a second holding still, and it is
/// recycled. The freezing field makes it blow up and fade at once.
///
/// The model's first child holds "Fenix5", whose renderers get materials of their own with the float
/// "_threshold" (1 whole, 0 gone).
class Phoenix final : public IntervalTimeSkill {
public:
    /// The material property of the body's dissolve.
    static const int Threshold;
    static constexpr const char* BodyName = "Fenix5";
    /// The skill whose pieces drop beside the path, and the piece it raises.
    static constexpr int FireWallSkillId = 10032;
    static constexpr int PieceId = 100321;
    /// Units from the path to each side piece.
    static constexpr float SidePieceOffset = 1.1f;
    /// Seconds of battle time of the fade, and of the hold after it.
    static constexpr float FadeTime = 1;
    static constexpr float HoldTime = 0.5f;

    enum HideState { Flying = 0, Fading = 1, Holding = 2 };

    void Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel, int elementType,
              const game::AttackConfig& attackConfig, const std::string& modelName,
              const std::string& modelAb, const SkillStartValue& skillStartValue, int index) override;
    /// A unit ahead of the caster along the aim, at the row's effect height.
    engine::Vec3 GetStartPos(const SkillStartValue& skillStartValue) override;
    void Update() override;
    void Move() override;
    bool IsCheckHit() override;
    bool IsCheckOtherSkill() override;
    bool IsClearHitOnce() override { return false; }
    void CheckEnd() override;
    void HitOtherSkill(SkillAiBase& otherSkill) override;
    /// Re-arms the interval and drops the side pieces, while flying.
    void ResetInterval() override;

    int IsInHide() const { return _isInHide; }
    /// The body's renderers, found at the start.
    const std::vector<engine::Handle<engine::Renderer>>& Renderers() const { return _renderers; }

private:
    void SetThreshold(float value);

    float _moveSpeed = 0;  ///< units per second
    std::vector<engine::Handle<engine::Renderer>> _renderers;
    int _isInHide = Flying;
};

}  // namespace game
