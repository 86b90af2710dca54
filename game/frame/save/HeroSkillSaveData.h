#pragma once

#include <nlohmann/json_fwd.hpp>

namespace game {

/// One owned hero skill as the save keeps it, under its skill id in the player's dictionary.
struct HeroSkillSaveData {
    int Id = 0;           ///< hero skill id
    int UnlockState = 0;  ///< how the skill is held, as the caller unlocked it; negative means locked
    int Level = 1;        ///< from 1

    void Init(int id, int unlockState);

    bool operator==(const HeroSkillSaveData&) const = default;
};

void WriteSaveJson(nlohmann::ordered_json& json, const HeroSkillSaveData& record);
/// Missing or damaged fields get their defaults; a level below 1 reads as 1. False when not an object.
bool ReadSaveJson(const nlohmann::ordered_json& json, HeroSkillSaveData& out);

}  // namespace game
