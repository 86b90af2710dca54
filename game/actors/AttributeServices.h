#pragma once

#include <memory>
#include <vector>

#include "game/actors/PropertyData.h"
#include "game/actors/RoleBaseAttr.h"
#include "game/frame/Dictionary.h"
#include "game/frame/EventCallBack.h"
#include "game/frame/Singleton.h"
#include "game/frame/save/HeroSkillSaveData.h"

namespace game {

class Equip;

/// The player's current stats and power scores: the hero's level row and the stats of every worn item
/// combined into one stat set, kept until the level, the equipment or the element skills change, and
/// the power score of a stat set or of one item. The equipment stat rows by level live here too.
///
/// A service for the whole run. `EquipDatas` is built once at start-up (`InitData`). The player's stat
/// set is built on the first `GetPlayerData` and rebuilt lazily after the refresh events; until then
/// every caller shares the one answer. Main thread only.
class AttributeServices final : public Singleton<AttributeServices> {
public:
    /// Equipment stats by level: entry 0 all zeros, entry L the table's L-th row (in table order).
    std::vector<Dictionary<PropertyType, float>> EquipDatas;
    bool Refreshbase = false;         ///< the level row is outdated
    bool RefreshEquipped = false;     ///< the equipment row is outdated
    bool RefreshElementData = false;  ///< the element row is outdated

    /// Builds EquipDatas from the equipment stat table; start-up, after the tables are loaded.
    void InitData();

    /// The player's stats, shared: the same object until an event outdates it.
    std::shared_ptr<PropertyData> GetPlayerData();
    /// Forgets the stats and stops listening; the next GetPlayerData starts over.
    void ClearPlayerData();

    /// The stat row of a player level (the hero id does not matter).
    RoleBaseAttr GetBaseData(int id, int level) const;
    /// One item's stat row at its saved level, or at `level`.
    RoleBaseAttr GetEquipData(const Equip& equip) const;
    RoleBaseAttr GetEquipData(const Equip& equip, int level) const;
    /// The items' rows summed, attack and defence per element.
    RoleBaseAttr GetEquipsData(const std::vector<std::shared_ptr<Equip>>& equips) const;
    /// Attack factors of the element skills the save holds (under their element ids).
    RoleBaseAttr GetElementSkillData(const Dictionary<int, HeroSkillSaveData>& heroSkillSaveDatas) const;
    /// Grows each saved element's attack by the plain attack base times (its factor + 1).
    void CountElementAtk(ElementValue& attack,
                         const Dictionary<int, HeroSkillSaveData>& heroSkillSaveDatas) const;
    std::vector<RoleBaseAttr> GetAdditionAttrs() const { return {_equipRow}; }

    static void SetElementValue(Dictionary<ElementType, float>& baseData, ElementType type, float value);
    static void AddElementValue(ElementValue& elementValue, const Dictionary<ElementType, float>& baseData);

    /// Base rows as base values, bonus rows as flat bonuses; every current value at its maximum.
    PropertyData Integrate(const std::vector<RoleBaseAttr>& baseDatas,
                           const std::vector<RoleBaseAttr>& additionDatas) const;
    /// The level row and the equipment row, both as base values.
    PropertyData IntegratePlayerData() const;
    /// A level row as base with those items as bonus.
    PropertyData IntegrateData(int id, int level, const std::vector<std::shared_ptr<Equip>>& equips) const;
    /// `baseData` as base; the other two as flat bonuses; mana 1.
    PropertyData Integrate(const RoleBaseAttr& baseData, const RoleBaseAttr& equipData,
                           const RoleBaseAttr& equipmentBar) const;

    float GetFightingCapacity(const PropertyData& data) const;
    float GetEquipFightingCapacity(const Equip& equip) const;
    /// The power score: attack of every element, 5 x plain defence, health / 10, a third of crit,
    /// tenacity, dodge and hit, 1000 x crit damage, and the other elements' defence.
    static float CalculateFightingCapacity(float allAttack, float plainDefense, float otherDefense, float hp,
                                           float crit, float tenacity, float dodge, float hit,
                                           float critValue);
    /// The stat kind of a bonus key (the key without its element).
    static int GetPropertyType(int type) { return type / 10000 * 10000; }

    void RefreshBaseDataEvent();
    void RefreshEquippedDataEvent();
    void RefreshRoleElementData();

private:
    friend class Singleton<AttributeServices>;
    AttributeServices();

    void Listen(bool on);

    RoleBaseAttr _baseRow;
    RoleBaseAttr _equipRow;
    RoleBaseAttr _elementRow;
    bool _outdated = false;
    std::shared_ptr<PropertyData> _playerData;
    ListenerToken _levelToken;
    ListenerToken _equipToken;
    ListenerToken _elementToken;
};

}  // namespace game
