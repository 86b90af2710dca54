#pragma once

#include "game/frame/Dictionary.h"
#include "game/frame/save/EquipSaveData.h"

namespace game {

struct EquipConfig;
struct EquipDataConfig;

/// One owned equipment item at run time: its saved record, its table rows, its attribute additions
/// and its power score. The equipment service makes one per owned item and keeps it for the run;
/// screens and the stat model share it (`std::shared_ptr`).
///
/// The saved record belongs to the player's save: `EquipSaveData()` answers the save's own entry while
/// the save holds the item's identity, so an enhancement made through it is what `SaveEquip` writes.
/// An item made from a record the save does not hold (or no longer holds) works on its own copy. Rows
/// are looked up on each use, and the power score follows the item's current level.
class Equip {
public:
    /// Attribute additions: key = stat kind + element (20000 + 1001 is thunder attack), value = a
    /// percentage of the item's level stat of that kind.
    Dictionary<int, float> Addition;

    /// Binds the record and reads the additions from the item's row ("key:percent" entries; a first
    /// entry "0" means none; a part that does not read as a number counts as 0).
    explicit Equip(const game::EquipSaveData& equipSaveData);

    game::EquipSaveData& EquipSaveData();
    const game::EquipSaveData& EquipSaveData() const;
    int Identify() const { return _record.Identify; }
    /// The item's row, or null when the table lacks its id.
    const game::EquipConfig* EquipConfig() const;
    /// The attribute-table row of the item's configuration id, or null.
    const game::EquipDataConfig* EquipDataConfig() const;
    /// The item's power score at its current level.
    float FightingCapacity() const;

    /// Rebinds the record (and so the rows); the additions stay as they were.
    void ChangeData(const game::EquipSaveData& equipSaveData);

private:
    game::EquipSaveData _record;  // the record as last seen; served while the save does not hold it
};

}  // namespace game
