#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/battle/AttributeIcon.h"
#include "game/battle/Equip.h"
#include "game/frame/Dictionary.h"
#include "game/frame/Singleton.h"

namespace game {

struct EquipConfig;
struct RoleBaseAttr;

/// The player's equipment at run time: every owned item and the items worn in the current equipment
/// group. It adds items granted by rewards, removes items spent as enhancement material, equips and
/// unequips, and answers the hero model, the screens and the stat model.
///
/// A service for the whole run, built from the save once at start-up (`InitEquipsdata`) and kept in
/// step with the save by every operation. The save side of each rule lives in `PlayerDataServices`.
/// Main thread only.
class EquipServices final : public Singleton<EquipServices> {
public:
    static constexpr int QualityCount = 5;
    static constexpr int RealEquipIdAbove = 10000;  ///< rows up to this id are default looks
    static constexpr int DefaultLookId = 101;       ///< the default look of part 0; part p is 101 + p

    std::vector<std::shared_ptr<game::Equip>> MyEquips;       ///< every owned item
    Dictionary<int, std::shared_ptr<game::Equip>> Equippeds;  ///< part to the item worn in the current group
    /// Enhancement factor per quality grade 0 to 4 (row 101's SupplyMoney / 100).
    std::array<float, QualityCount> UpGradeConsume{};

    /// Start-up, after the save is loaded: the enhancement factors, then (once) the owned items from
    /// the save and the worn ones from the current group.
    void InitEquipsdata();

    /// A new owned item of that row, with its own identity and element, saved at once.
    std::shared_ptr<game::Equip> AddEquip(int id);
    /// Wraps a record as a new owned item. A record without an element gets the row's (Random draws
    /// one of the five), written back to the save when the save holds the record.
    std::shared_ptr<game::Equip> AddEquip(game::EquipSaveData data);
    /// Forgets an owned item (and its save record); nothing for an identity not owned.
    void RemoveEquip(int identify);
    std::shared_ptr<game::Equip> GetEquip(int identify) const;
    const game::EquipConfig* GetEquipById(int id) const;

    /// Wears an owned item on a part of a group, then raises UpGradeFight. An identity not owned is
    /// refused (logged): a worn part always has its item.
    void Equip(int groupIndex, int part, int identify);
    /// Takes the item off a part of a group; when one was worn, the stats and the power display hear of
    /// it (RefreshRoleEquippedData, then UpGradeFight). A part not worn changes nothing.
    void UnEquip(int groupIndex, int part);

    /// Owned real items (row id above 10000) of that part, in owned order.
    std::vector<std::shared_ptr<game::Equip>> GetEquipsByPart(int part) const;
    /// Configuration ids worn on parts 1 to 5 of the current group; a bare part gives its default look.
    std::vector<int> GetAllEquipedIds() const;
    /// Configuration id of the current group's weapon, or the default look 101.
    int GetEquippedWeapon() const;
    /// The rows a screen shows for a stat row, in display order.
    Dictionary<AttributeIcon, float> GetAttribute(const RoleBaseAttr& attr) const;
    /// Rebuilds the worn items from the owned ones and the current group's table.
    void RefreshEquippeds();

private:
    friend class Singleton<EquipServices>;
    EquipServices() = default;
};

}  // namespace game
