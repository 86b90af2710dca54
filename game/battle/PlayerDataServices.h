#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/frame/Singleton.h"
#include "game/frame/save/GameItem.h"
#include "game/frame/save/PlayerSaveCells.h"

namespace game {

class Equip;
struct HeroLevelData;

/// Every persistent value of the player, with the currency, energy-cap and experience rules and the
/// change events the information bar and the stat model hear.
///
/// A service for the whole run. Each value is a save cell of `PlayerSaveCells`, reached under its own
/// name (`PlayerDataServices::Instance().Gold`); a cell writes through to the save object on
/// assignment, and containers changed in place are written back by the Save... operations. The store
/// never writes the file itself: the game frame does, at its fixed moments. Main thread only.
class PlayerDataServices final : public Singleton<PlayerDataServices>, public PlayerSaveCells {
public:
    static constexpr int MaxPlayerLevel = 100;
    static constexpr int maxEnergy = 20;  ///< cap of recovery and of ordinary grants
    static constexpr int _equipmentBarCount = 6;
    static constexpr int _equipGroupCount = 3;

    /// Where the information bar's graph places the home screen's difficulty effect; not saved.
    engine::Vec2 ScreenEffectSize{0, 0};
    engine::Vec2 ScreenEffectPos{0, 0};

    // Currencies. Every add and use refuses a negative amount (false, or nothing for the void ones);
    // every use tests the balance first and changes nothing when it is short.
    void AddGold(double gold);
    bool UseGold(double gold);
    void AddDiamond(int diamond);
    bool UseDiamond(int diamond);
    /// At or above the cap only `allowExcced` grants (rewards) go through; there is no upper clamp.
    bool AddEnergy(int energy, bool allowExcced);
    bool UseEnergy(int energy);
    void AddCrystalElement(int num);
    bool UseCrystalElement(int num);

    int ForgeCoinBlue() { return ForgeCoin(0); }
    void SetForgeCoinBlue(int value) { SetForgeCoin(0, value); }
    int ForgeCoinPurple() { return ForgeCoin(1); }
    void SetForgeCoinPurple(int value) { SetForgeCoin(1, value); }
    int ForgeCoinOrange() { return ForgeCoin(2); }
    void SetForgeCoinOrange(int value) { SetForgeCoin(2, value); }
    void AddBlueForgeCoin(int num);
    void AddPurpleForgeCoin(int num);
    void AddOrangeForgeCoin(int num);
    bool UseBlueForgeCoin(int num);
    bool UsePurpleForgeCoin(int num);
    bool UseOrangeForgeCoin(int num);
    /// Spends the forge coin that `goodsId` names; false for any other goods or a short balance.
    bool UseForgeCoin(GoodsId goodsId, int num);

    void AddFight(double fight);
    void CutFight(double fight);

    // Level and experience.
    /// Caches the level row of `PlayerLevel`; runs after the save is loaded and before the first AddExp.
    void InitData();
    void AddExp(int value);
    void UpGrade(int level);
    bool IsHaveLevelReward();
    /// The row of the current level (its NeedExp is what the next level needs), or null when the
    /// table has none. Looked up on each call, so a reloaded table is never read through a stale row.
    const HeroLevelData* LevelDataConfig();

    /// Marks the save as no longer fresh, once the new player has been given the starting values. The
    /// flag itself (`IsNewPlayer`) can be read any number of times.
    void ClearNewPlayer();

    // Chapters, the level snapshot, version and settings.
    /// Installed by the chapter service: the first main chapter of a difficulty when it is unlocked
    /// (the test may record a newly unlocked chapter), else -1. Absent, a difficulty without a
    /// selection reads as locked.
    static inline std::function<int(int hardType)> FirstOpenMainChapter;
    int GetCurChapterIdByHard(int hardType);
    void ChangeSelectChapterId(int hardType, int chapterId);
    void SaveChapter();
    void SaveLevelSaveData();
    void ReSetLevelSaveData();
    static bool CheckVersion(const std::string& oldVersion, const std::string& newVersion);
    void InitDefaultConfig();
    void SavePlayerKillData();
    void UpdateDay();

    // Equipment, the save side.
    void AddEquip(EquipSaveData data);
    void RemoveEquip(int identify);
    void SaveEquip();
    /// Group index to (part to identity), padded to every group first.
    Dictionary<int, Dictionary<int, int>>& EquipedIdentify();
    void InitEquipGroupData();
    void SaveEquipedData();
    void Equip(int groupIndex, int part, int identify);
    void UnEquip(int groupIndex, int part);
    void RefreshEquipGroupData(int identify);
    /// Forge coins first (blue, purple, orange, when held), then the spare items best first.
    std::vector<GameItem> GetIntensifyMaterial();
    /// Higher level first; at equal level lower quality first.
    static void SortEquip(std::vector<std::shared_ptr<game::Equip>>& list);

    // Hero skills, the save side.
    void AddNewSkill(int skillId, HeroSkillSaveData data);
    void SaveHeroSkill();

private:
    friend class Singleton<PlayerDataServices>;
    PlayerDataServices();

    bool UseForgeCoinOf(int which, int num);
    void AddForgeCoinOf(int which, int num);

    int _levelDataConfig = 0;  // id of the current level's row; 0 until InitData
};

}  // namespace game
