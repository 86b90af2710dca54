#pragma once

#include <string_view>

namespace game {

/// The save keys: each persistent value of the player is the member of the save object named by its
/// key. There is no "303"; "105" is kept for old saves and read by nothing.
struct PlayerDataKey {
    static constexpr std::string_view IsNewPlayer = "100";
    static constexpr std::string_view UnlockChapter = "101";
    static constexpr std::string_view Equip = "102";
    static constexpr std::string_view EquipedIdentify = "103";
    static constexpr std::string_view EquipGroupIndex = "104";
    static constexpr std::string_view EquipmentBar = "105";
    static constexpr std::string_view HeroSkill = "106";
    static constexpr std::string_view CurChapterId = "107";
    static constexpr std::string_view SystemLanguage = "108";
    static constexpr std::string_view SelectHardType = "109";
    static constexpr std::string_view LastLoadDataGameVersion = "110";
    static constexpr std::string_view IntHideKey = "112";
    static constexpr std::string_view FirstLoginDay = "113";
    static constexpr std::string_view PlayerLastLevel = "114";
    static constexpr std::string_view MaxChapterId = "115";
    static constexpr std::string_view CurHeroControlState = "116";
    static constexpr std::string_view LastPlayGameDay = "117";
    static constexpr std::string_view Gold = "300";
    static constexpr std::string_view Energy = "301";
    static constexpr std::string_view Diamond = "302";
    static constexpr std::string_view PlayerName = "304";
    static constexpr std::string_view PlayerLevel = "305";
    static constexpr std::string_view PlayerFight = "306";
    static constexpr std::string_view RecoverEnergyFullTime = "307";
    static constexpr std::string_view OffLineUseEnergy = "308";
    static constexpr std::string_view PlayerIcon = "309";
    static constexpr std::string_view CrystalElement = "310";
    static constexpr std::string_view ForgeCoin = "311";
    static constexpr std::string_view ForgeCoin1 = "312";
    static constexpr std::string_view ForgeCoin2 = "313";
    static constexpr std::string_view PlayerCureentSkill = "800";
    static constexpr std::string_view CurrentUseHeroId = "801";
    static constexpr std::string_view CurrentSkillSort = "802";
    static constexpr std::string_view PlayerExp = "803";
    static constexpr std::string_view LevelSaveData = "804";
    static constexpr std::string_view LevelState = "805";
    static constexpr std::string_view IsOpenSpatialBlend = "806";
    static constexpr std::string_view CurrentVolume = "807";
    static constexpr std::string_view IsMute = "808";
    static constexpr std::string_view IsBGMMute = "809";
    static constexpr std::string_view GuideRate = "810";
};

}  // namespace game
