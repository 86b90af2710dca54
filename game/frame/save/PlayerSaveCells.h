#pragma once

#include <string>
#include <vector>

#include "game/frame/Dictionary.h"
#include "game/frame/save/EquipSaveData.h"
#include "game/frame/save/GuideType.h"
#include "game/frame/save/HeroSkillSaveData.h"
#include "game/frame/save/HideLocalData.h"
#include "game/frame/save/LevelSaveData.h"
#include "game/frame/save/LocalDataGroup.h"
#include "game/frame/save/PlayerDataKey.h"

namespace game {

/// Defaults that come from the running build and device rather than from the rules.
struct PlayerSaveDefaults {
    std::string GameVersion = "0.0";  ///< the running application's version text
};

/// Every save cell of the player, each on its key with its default. Owned by the player data service
/// for the whole run. The text language ("108") is the language helper's own cell.
///
/// Counts that cannot be negative (currencies, levels, experience, energy, times) read a negative
/// stored number as their default, as they would any damaged member. The new-player flag is only read
/// here; the service clears it once it has given a new player the starting values.
struct PlayerSaveCells {
    explicit PlayerSaveCells(const PlayerSaveDefaults& defaults = {});

    LocalDataBool IsNewPlayer{std::string(PlayerDataKey::IsNewPlayer), true};
    LocalDataDic<int, int> UnlockChapter{std::string(PlayerDataKey::UnlockChapter), {}};
    LocalDataDic<int, EquipSaveData> EquipSaveDatas{std::string(PlayerDataKey::Equip), {}};
    LocalDataDic<int, Dictionary<int, int>> _quipedIdentify{std::string(PlayerDataKey::EquipedIdentify), {}};
    LocalDataInt CurrentEquipGroupIndex{std::string(PlayerDataKey::EquipGroupIndex), 0, 0};
    LocalDataDic<int, HeroSkillSaveData> HeroSkillSaveDatas{std::string(PlayerDataKey::HeroSkill), {}};
    LocalDataDic<int, int> CurChapterId{std::string(PlayerDataKey::CurChapterId), {{0, 10000}}};
    LocalDataInt SelectHardType{std::string(PlayerDataKey::SelectHardType), 0, 0};
    LocalDataString LastLoadDataGameVersion;
    LocalDataInt FirstLoginDay{std::string(PlayerDataKey::FirstLoginDay), 0, 0};
    HideLocalDataInt PlayerLastLevel{std::string(PlayerDataKey::PlayerLastLevel), 0, 0};
    LocalDataInt MaxChapterId{std::string(PlayerDataKey::MaxChapterId), 10000, 0};
    LocalDataInt CurHeroControlState{std::string(PlayerDataKey::CurHeroControlState), 1, 0, 1};
    LocalDataInt LastPlayGameDay{std::string(PlayerDataKey::LastPlayGameDay), 0, 0};
    HideLocalDataDouble Gold{std::string(PlayerDataKey::Gold), 0, 0};
    HideLocalDataInt Energy{std::string(PlayerDataKey::Energy), 0, 0};
    HideLocalDataInt Diamond{std::string(PlayerDataKey::Diamond), 100, 0};
    LocalDataString PlayerName{std::string(PlayerDataKey::PlayerName), ""};
    HideLocalDataInt PlayerLevel{std::string(PlayerDataKey::PlayerLevel), 0, 0};
    LocalDataDouble PlayerFight{std::string(PlayerDataKey::PlayerFight), 0, 0};
    LocalDataLong RecoverEnergyFullTime{std::string(PlayerDataKey::RecoverEnergyFullTime), 0, 0};  ///< Unix s
    LocalDataInt OffLineUsePower{std::string(PlayerDataKey::OffLineUseEnergy), 0};
    LocalDataString PlayerIcon{std::string(PlayerDataKey::PlayerIcon), ""};
    HideLocalDataInt CrystalElement{std::string(PlayerDataKey::CrystalElement), 0, 0};
    LocalDataDic<int, std::vector<int>> PlayerCurrentSkill{std::string(PlayerDataKey::PlayerCureentSkill),
                                                           {{0, {}}}};
    LocalDataInt CurrentUseHeroId{std::string(PlayerDataKey::CurrentUseHeroId), 1000};
    LocalDataInt CurrentSkillSort{std::string(PlayerDataKey::CurrentSkillSort), 0, 0, 2};
    HideLocalDataInt PlayerExp{std::string(PlayerDataKey::PlayerExp), 0, 0};
    LocalDataCus<game::LevelSaveData> LevelSaveData{std::string(PlayerDataKey::LevelSaveData)};
    LocalDataInt LevelState{std::string(PlayerDataKey::LevelState), 0};
    LocalDataInt IsOpenSpatialBlend{std::string(PlayerDataKey::IsOpenSpatialBlend), 0};
    LocalDataInt CurrentVolume{std::string(PlayerDataKey::CurrentVolume), 0};
    LocalDataInt IsEffectMute{std::string(PlayerDataKey::IsMute), 0};
    LocalDataInt IsBGMMute{std::string(PlayerDataKey::IsBGMMute), 0};
    LocalDataDic<GuideType, int> GuideRate{std::string(PlayerDataKey::GuideRate), {}};

    /// The forge coins are plain members read once into fields (keys "311" to "313"); see ForgeCoin().
    int ForgeCoin(int which) const;
    void SetForgeCoin(int which, int value);

private:
    int _forgeCoins[3];
};

}  // namespace game
