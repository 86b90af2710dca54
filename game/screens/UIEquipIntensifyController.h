#pragma once

#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ListView.h"
#include "engine/ui/UiRenderer.h"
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

    // The window.
    static constexpr int QuickFillTitle = 2000409;
    static constexpr int EquipUpTitle = 2000404;
    static constexpr int EquipIntensityTitle = 2000413;
    static constexpr int BarHintText = 2000417;
    static constexpr int WornDes = 2000414;
    static constexpr int BareDes = 2000412;
    static constexpr int WornTitle = 3001011;
    static constexpr int BareTitle = 2000410;
    static constexpr int StackUsedUpToast = 1010012;
    static constexpr int CapToast = 2000418;
    static constexpr int NoMaterialToast = 4002101;  ///< "请选择材料"
    static constexpr int NoGoldToast = 3001013;
    static constexpr int DoneToast = 2000415;
    static constexpr int ComingSoonToast = 1002009;
    static constexpr const char* EffectBundle = "UIPrefab";
    static constexpr const char* GlowEffect = "UI_EquipUp";
    static constexpr const char* LineEffect = "UI_EquipUpLine";
    static constexpr float GlowScale = 50;   ///< UI units one unit of the glow spans
    static constexpr float LineScale = 100;  ///< the same for the flying line
    static constexpr float FlightSeconds = 0.5f;
    static constexpr float FlightSpread = 50;  ///< sideways bow of a flight per selected stack
    static constexpr float ScreenMiddle = 375;

    engine::Handle<engine::Container> Com_EquipPart;
    engine::Handle<engine::Container> Com_Equip;
    engine::Handle<engine::Container> Com_Material;
    engine::Handle<engine::ListView> List_Item;
    engine::Handle<engine::Label> Text_Des;
    engine::Handle<engine::Button> Btn_QuickFill;
    engine::Handle<engine::Button> Btn_Intensify;
    engine::Handle<engine::Button> Btn_Back;
    engine::Handle<engine::ListView> List_Attribute;
    engine::Handle<engine::ProgressBar> Pro_IntensifyExp;
    engine::Handle<engine::Button> Btn_EquipUp;
    engine::Handle<engine::Button> Btn_EquipIntensity;
    engine::Handle<engine::Container> Com_Effect;

    /// Every child, controller and transition the window binds, as paths below its content pane.
    static std::vector<std::string> BoundChildren();

    void GetAllComponent() override;
    void SetText() override;
    void AddEvent() override;
    void DelEvent() override;
    void OpenPanel() override;

    /// After a part tab has set selectIndex, CurrentExp and the factor.
    void PartClickRefresh();
    void ItemClick(engine::Widget& cell);
    void ReduceClick(engine::Widget& cell);
    void ShowTip(engine::Widget& cell);
    void OnClickBtn_QuickFill();
    void OnClickBtn_Intensify();
    void OnClickBtn_Back();
    void EquipUpClick();
    void EquipIntensityClick();
    /// The Number of the first offered material with that id, or 0.
    int GetNum(int id) const;
    /// The running cost as the commit button shows it: never below nothing.
    std::string CostText() const;

protected:
    void OnInit() override;
    void OnHide() override;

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

    void InitEquipEffect();
    void InitData();
    void InitAttribute(bool isInit);
    void RefreshMaterial();
    void InitMaterial(int index, engine::Widget& cell);
    void AutoSelectAllItems();
    void RemoveForge();
    void RemoveEquip();
    void InitEffect();
    void RefreshPreview();
    void ShowCost(const std::string& text);
    void Toast(int textId);
    void SetPanelState(int page);
    const GameItem* MaterialOf(const engine::Widget& cell) const;
    int LevelOf(const GameItem& item) const;
    engine::Controller* Select(engine::Widget& cell) const;
    void StoreCommit();
    /// The hero screen shows the worn items and the hero's stats; they follow an enhancement.
    void RefreshHeroScreen();

    engine::Handle<engine::Container> OutPool();
    void EnterPool(engine::Handle<engine::Container> card);
    std::unique_ptr<engine::Wrapper3D> WrapperOut();
    void WrapperEnter(std::unique_ptr<engine::Wrapper3D> wrapper);

    std::deque<engine::Handle<engine::Container>> _effects;
    std::deque<std::unique_ptr<engine::Wrapper3D>> _wrappers;
    engine::Handle<engine::GameObject> _equip;
    engine::Handle<engine::Wrapper3D> _glowWrapper;
    engine::Controller* _panelState = nullptr;  // the window's own controller; lives as long as the pane
};

}  // namespace game
