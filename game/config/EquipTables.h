#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/ACategory.h"
#include "game/frame/save/ElementType.h"

namespace game {

/// One equipment item, or the default look of a part (101 to 106).
struct EquipConfig final : ConfigRecord<EquipConfig> {
    static constexpr std::string_view RecordClass = "EquipConfig";
    static constexpr std::array<int, 0> UnreadCells{};
    static constexpr bool ExportEndsWithTab = true;

    int Type = 0;                     ///< unused
    int Quality = 0;                  ///< quality grade, 0 to 4
    std::string Icon;                 ///< icon in the UI package "Public"
    int Name = 0;                     ///< text of the name
    int Des = 0;                      ///< text of a description
    int Part = 0;                     ///< 0 weapon, 1 to 5 the other parts
    std::string ABName;               ///< bundle of the model piece
    std::string ModelName;            ///< model piece combined into the hero
    game::ElementType ElementType{};  ///< element; Random gives each item one of the five
    int AdvancedId = 0;               ///< unused
    int SupplyExp = 0;                ///< enhancement experience the item gives as material
    std::vector<int> SupplyMoney;     ///< row 101 only: experience factor in percent per quality grade
    std::vector<std::string> EquipAttributes;  ///< "attribute key:percent"; a first entry "0" means none

    void Fields(engine::FieldVisitor& visitor) override;
};

class Equip;

class EquipConfigCategory final : public ACategoryOf<EquipConfig> {
public:
    /// The enhancement experience the items give as material: the sum of their rows' SupplyExp. An
    /// item whose row is missing gives none.
    static int GetIntensifyExp(const std::vector<std::shared_ptr<Equip>>& equips);
};

/// Equipment stats and upgrade costs at one equipment level.
struct EquipDataConfig final : ConfigRecord<EquipDataConfig> {
    static constexpr std::string_view RecordClass = "EquipDataConfig";
    static constexpr std::array<int, 0> UnreadCells{};
    static constexpr bool ExportEndsWithTab = false;

    float Attack = 0;
    float LeiAtk = 0;
    float BingAtk = 0;
    float HuoAtk = 0;
    float TuAtk = 0;
    float FengAtk = 0;
    float Defense = 0;
    float LeiDef = 0;
    float BingDef = 0;
    float HuoDef = 0;
    float TuDef = 0;
    float FengDef = 0;
    float Crit = 0;
    float CritDamage = 0;
    float Hp = 0;
    float Tenacity = 0;
    float HitRatio = 0;
    float Dodge = 0;
    int UpgradeExp = 0;   ///< experience from this level to the next
    int UpgradeCoin = 0;  ///< gold for filling this level's experience

    void Fields(engine::FieldVisitor& visitor) override;
};

class EquipDataConfigCategory final : public ACategoryOf<EquipDataConfig> {};

/// An equipment suit; the game does not read it.
struct EquipSuitConfig final : ConfigRecord<EquipSuitConfig> {
    static constexpr std::string_view RecordClass = "EquipSuitConfig";
    static constexpr std::array<int, 0> UnreadCells{};
    static constexpr bool ExportEndsWithTab = true;

    std::vector<int> Equips;
    std::vector<int> Addition;
    int Quality = 0;
    int Name = 0;

    void Fields(engine::FieldVisitor& visitor) override;
};

class EquipSuitConfigCategory final : public ACategoryOf<EquipSuitConfig> {};

/// Equipment-slot upgrades; the game does not read them.
struct UpgradeEquipmentBarConfig final : ConfigRecord<UpgradeEquipmentBarConfig> {
    static constexpr std::string_view RecordClass = "UpgradeEquipmentBarConfig";
    static constexpr std::array<int, 0> UnreadCells{};
    static constexpr bool ExportEndsWithTab = false;

    std::vector<int> Index;
    std::vector<float> Hp;
    std::vector<float> Attack;
    std::vector<float> Defense;
    std::vector<float> CritDamage;
    std::vector<float> Crit;
    std::vector<float> Tenacity;
    std::vector<float> HitRatio;
    std::vector<float> Dodge;
    std::vector<float> NeedExp;
    std::vector<float> NeedMoney;

    void Fields(engine::FieldVisitor& visitor) override;
};

class UpgradeEquipmentBarConfigCategory final : public ACategoryOf<UpgradeEquipmentBarConfig> {};

}  // namespace game
