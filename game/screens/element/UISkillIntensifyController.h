#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Widgets.h"
#include "game/ui/BaseUi.h"

namespace game {

class HeroSkill;

/// The pop-up that upgrades one owned skill with gold and element crystals: its name, icon and
/// description, its attack figures, its level and power now and after the next level, the cost of one
/// level against the balances, and two buttons: one level, or as many as the balances pay for.
///
/// Made once by the window manager; the element screen opens it with the touched cell (a
/// Handle<SkillCom>) and it shows that cell's skill slot, which it upgrades in place. Every paid upgrade
/// writes the skill's record to the save at once. Closing refreshes the cell that opened it.
class UISkillIntensifyController final : public BaseUi {
public:
    static constexpr int MaxLevel = 100;
    static constexpr int AttackTypeLabel = 3001002;
    static constexpr int SingleTargetText = 3001003;
    static constexpr int AreaText = 3001004;
    static constexpr int CooldownLabel = 3001005;
    static constexpr int ManaLabel = 3001007;
    static constexpr int RangeLabel = 3001008;
    static constexpr int UpgradeTitle = 3001011;
    static constexpr int QuickUpgradeTitle = 3001012;
    /// Toasts whose Chinese texts are the literals "钻石或金币不足！！！" and "已达最大等级".
    static constexpr int NotEnoughText = 3001017;
    static constexpr int MaxLevelText = 3001014;
    static constexpr const char* CrystalIcon = "icons/yuansujiejing";
    static constexpr const char* ShortColor = "[color=#DA4445]";
    static constexpr int GoldKind = 1;
    static constexpr int CrystalKind = 2;

    void AddEvent() override;
    void SetText() override;
    void GetAllComponent() override;
    void SetValues(const UiValues& values) override;
    void ClosePanel() override;

    void InitData(HeroSkill& heroSkill);
    /// Element skills and skills unlocked by another skill's level show no attack rows.
    static bool Check(const HeroSkill& heroSkill);
    void HideSkillDes(bool state);
    void SetDes(HeroSkill& heroSkill);
    static std::string SetMaterialIcon(const HeroSkill& heroSkill);
    /// Refreshes the element screen's cells for the skill's element.
    void UpLoadElementData();
    void OnClickBtn_Back();
    void OnClickBtn_UpLoad();
    void OnClickBtn_QuickUplLoad();

    /// "have  /  need", red when the balance does not exceed the cost.
    static std::string Proportion(const std::string& have, bool enough, int need);
    /// A float as the game's general text: at most 7 significant digits, no trailing zeros.
    static std::string GeneralText(float value);

    const std::shared_ptr<HeroSkill>& Skill() const { return _heroSkill; }
    int Index() const { return _index; }

    /// The names this window binds in its package, for the cook's check.
    static std::vector<std::string> BoundChildren();

    engine::Handle<engine::Loader> Loader_Skill;
    engine::Handle<engine::Label> Text_SkillName;
    engine::Handle<engine::Label> Text_SkillDes;
    std::array<engine::Handle<engine::Container>, 4> Com_SkillDes;
    engine::Handle<engine::Container> Com_UpLoadLeft;
    engine::Handle<engine::Container> Com_UpLoadRight;
    engine::Handle<engine::Container> Com_MaterialNeed0;
    engine::Handle<engine::Container> Com_MaterialNeed1;
    engine::Handle<engine::Button> Btn_Back;
    engine::Handle<engine::Button> Btn_UpLoad;
    engine::Handle<engine::Button> Btn_QuickUplLoad;

private:
    /// Pays `gold` and `crystals` and sets the level, when the save holds the skill; then refreshes.
    void Pay(int gold, int crystals, int newLevel);
    void Refresh();
    static void SetChildText(const engine::Handle<engine::Container>& com, const char* child,
                             const std::string& text);
    void Toast(int text) const;

    std::shared_ptr<HeroSkill> _heroSkill;
    int _index = 0;
};

}  // namespace game
