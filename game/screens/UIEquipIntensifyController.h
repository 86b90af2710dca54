#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "game/config/EquipTables.h"
#include "game/config/ProgressTables.h"
#include "game/frame/save/EquipSaveData.h"
#include "game/frame/save/GameItem.h"
#include "game/ui/BaseUi.h"

namespace game {

class Equip;

/// The equipment enhancement window: the worn item of one part is fed forge coins and spare items, and
/// a preview of its level, experience and gold cost follows every material picked.
///
/// Made once by the window manager and kept for the run. The preview lives in the fields below, rebuilt
/// from the worn item's save record whenever the window opens or the part changes; only the commit
/// writes it back. Experience counts in the item's own units (a level's bar is the factor of the item's
/// quality times the level row's UpgradeExp); gold is in coins. The preview may run below 0 gold while
/// spare items worth more than the levels they buy are picked.
class UIEquipIntensifyController final : public BaseUi {
public:
    /// UpLoad's answers: stopped below the player level, an impossible remainder, stopped at the player
    /// level inside the bar, stopped at the player level with the bar overfilled.
    static constexpr int UpLoadBelowCap = 1;
    static constexpr int UpLoadWrong = 0;
    static constexpr int UpLoadAtCap = 3;
    static constexpr int UpLoadOverCap = 4;
    /// An equipment material above level 1 gives back this share of the gold its levels cost.
    static constexpr float InvestedGoldShare = 0.8f;
    /// A bar with no more than this left counts as empty when a level is gained.
    static constexpr float EmptyBar = 0.01f;
    /// The RangeCoin kinds: the gold of the levels, or their experience.
    static constexpr int RangeGold = 1;
    static constexpr int RangeExp = 2;
    /// Entry of an item's numbers in its ItemConfig row that holds one unit's experience.
    static constexpr int ItemExpEntry = 2;

    // The preview (see the class comment).
    std::map<int, int> selectItems;        ///< material id (GameItem::Id) to the units taken
    int selectIndex = 0;                   ///< part 0 to 5 whose worn item is enhanced
    float CurrentUpGradeConsume = 1;       ///< factor of the enhanced item's quality
    double ComsumeGold = 0;                ///< running gold of the selection
    float ComsumeExp = 0;                  ///< factor of the last equipment material valued
    double CurrentExp = 0;                 ///< experience inside the preview level
    EquipDataConfig _tempEquipDataConfig;  ///< the level row the last level step looked up
    ItemConfig _tempItemConfig;
    EquipConfig _tempEquipConfig;  ///< the row of the last equipment material valued
    std::vector<GameItem> items;   ///< the offered materials
    int _curLevel = 1;             ///< preview level

    /// Experience and invested gold of one unit of a material.
    std::pair<double, double> GetMaterialAddition(const GameItem& item);
    /// Adds experience to the preview, gaining levels up to the player's level and pricing what it
    /// fills. Answers the new CurrentExp and one of the UpLoad codes.
    std::pair<double, int> UpLoad(double exp);
    /// Takes experience back out from `level` down, refunding the gold it had cost; `gold` is not used.
    /// Answers the new CurrentExp and level (also kept in _curLevel).
    std::pair<double, int> DownLoad(double exp, double gold, int level);
    /// The preview from the worn item's save record, then the bar.
    void InitProgress();
    /// Sizes the bar for `curLevel` and fills it with `curExp`.
    void InitProgress(double curExp, int curLevel);
    /// A saved item whose bar is exactly full rises a level at once (below the player's level only).
    void CheckIsCanUp();
    /// Sum over the levels from the worn item's saved level up to maxLevel - 1 of the scaled gold
    /// (RangeGold) or experience (RangeExp); 0 for another kind, no worn item or no record.
    double RangeCoin(int maxLevel, int type);
    float CalculateRatioConsume(float value) const { return CurrentUpGradeConsume * value; }
    double CalculateRatioConsume(double value) const { return CurrentUpGradeConsume * value; }
    /// Takes the share curExp / maxExp of maxGold from the running gold.
    void SubGold(double curExp, float maxExp, float maxGold);
    double GetItemBeUseGold() const { return 0; }
    double CalculateEquipUpgradeGold(const Equip& equip) const;
    std::vector<GameItem> Sort(std::vector<GameItem> gameItems) const { return gameItems; }

    /// The enhancement factor of a quality grade. A grade outside the factor table takes the nearest
    /// grade the table has, so an item of an unexpected quality is never priced from past its end.
    static float UpGradeConsumeOf(int quality);
    /// What an accepted enhancement stores as the item's experience: the overflow above a full bar, or
    /// the bar's value while below it.
    static float StoredExp(float barValue, float barMax);

    /// Where the preview's bar lives; bound with the window's children.
    engine::Handle<engine::ProgressBar> Pro_IntensifyExp;

    void GetAllComponent() override;

private:
    /// The worn item of part selectIndex and its save record, or null.
    std::shared_ptr<Equip> WornItem() const;
    EquipSaveData* WornRecord() const;
    /// The level row, kept in _tempEquipDataConfig (an empty row for a level the table lacks).
    const EquipDataConfig& LookUpLevel(int level);
    float BarOf(const EquipDataConfig& row) const {
        return CurrentUpGradeConsume * static_cast<float>(row.UpgradeExp);
    }
    float GoldOf(const EquipDataConfig& row) const {
        return CurrentUpGradeConsume * static_cast<float>(row.UpgradeCoin);
    }
    int PlayerLevel() const;
};

}  // namespace game
